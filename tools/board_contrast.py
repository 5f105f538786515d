#!/usr/bin/python3
"""The contrast between a pawn's lit outline and the square under it.

    board_contrast.py OPENING.png BOARD.png SQUARES.txt

OPENING.png is the opening position, BOARD.png the same view with no pieces
(scene_snapshot's "start" and "board"); SQUARES.txt holds the lines
"square NAME X0 Y0 X1 Y1 X2 Y2 X3 Y3" the snapshot printed (the screen
corners of a2, b2, a7 and b7). A pixel belongs to a piece where the two
pictures differ. The outline is the band of piece pixels 2 to 3 pixels from
the square's own uncovered pixels (the ring next to them mixes piece and
square where edges are smoothed); its lit part is the brightest tenth (the
90th percentile of its luminance), the square its uncovered pixels' median.
Luminance is the relative luminance of sRGB and the ratio (L1 + 0.05) /
(L2 + 0.05) with L1 the larger, as WCAG defines contrast. Prints one line per
square: name, piece colour, square colour, both luminances and the ratio.
"""
import sys

import numpy as np
from PIL import Image


def luminance(rgb):
    c = rgb / 255.0
    lin = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return 0.2126 * lin[..., 0] + 0.7152 * lin[..., 1] + 0.0722 * lin[..., 2]


def inside(quad, xs, ys):
    """Pixels inside the convex quad (the corners in order, either way round)."""
    signs = []
    for k in range(4):
        (x0, y0), (x1, y1) = quad[k], quad[(k + 1) % 4]
        signs.append((x1 - x0) * (ys - y0) - (y1 - y0) * (xs - x0))
    signs = np.stack(signs)
    return np.all(signs >= 0, axis=0) | np.all(signs <= 0, axis=0)


def grow(mask, by):
    out = mask.copy()
    for dy in range(-by, by + 1):
        for dx in range(-by, by + 1):
            out |= np.roll(np.roll(mask, dy, axis=0), dx, axis=1)
    return out


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    shot = np.asarray(Image.open(sys.argv[1]).convert("RGB"), dtype=np.float64)
    board = np.asarray(Image.open(sys.argv[2]).convert("RGB"), dtype=np.float64)
    if shot.shape != board.shape:
        print("the two pictures differ in size", file=sys.stderr)
        return 2
    piece = np.abs(shot - board).max(axis=2) > 20
    lum = luminance(shot)
    ys, xs = np.mgrid[0 : shot.shape[0], 0 : shot.shape[1]]
    pieces = {"2": "white", "7": "black"}
    status = 0
    for line in open(sys.argv[3]):
        words = line.split()
        if len(words) != 10 or words[0] != "square":
            continue
        name = words[1]
        n = [int(w) for w in words[2:]]
        quad = [(n[0], n[1]), (n[2], n[3]), (n[4], n[5]), (n[6], n[7])]
        square = inside(quad, xs, ys)
        uncovered = square & ~piece
        band = piece & grow(uncovered, 3) & ~grow(uncovered, 1)
        if uncovered.sum() < 20 or band.sum() < 20:
            print(f"{name}: too few pixels (square {uncovered.sum()}, outline {band.sum()})")
            status = 1
            continue
        lit = float(np.percentile(lum[band], 90))
        ground = float(np.median(lum[uncovered]))
        ratio = (max(lit, ground) + 0.05) / (min(lit, ground) + 0.05)
        light = (ord(name[0]) - ord("a") + int(name[1]) - 1) % 2 == 1
        print(f"{name} {pieces.get(name[1], '?')} piece on {'light' if light else 'dark'} square: "
              f"outline {lit:.3f}, square {ground:.3f}, ratio {ratio:.2f}")
    return status


if __name__ == "__main__":
    sys.exit(main())
