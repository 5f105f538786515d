#!/usr/bin/python3
"""Renders the hand table from several sides, at rest and bent, as PNG files:

    /usr/bin/python3 tools/hand/render_views.py [out_dir]

Reads src/hand/hand_mesh_data.cpp; out_dir defaults to /tmp/hand-views.
Uses the knight head's small z-buffer rasteriser; faces seen from behind are
drawn red, so a wrongly wound triangle shows at once.

Besides the rest mesh it draws the hand as the program poses it before any
fitting to a piece: the wrist and the fingers shortened (closure 0), and the
fingers curled about their three joint lines with the thumb swung across
(closure 0.5 and 1, bending factors of a pawn).
"""
import math
import os
import runpy
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
# The knight head's viewer, whose rasteriser and table reader are shared.
_knight_views = runpy.run_path(os.path.join(HERE, "..", "knight_head", "render_views.py"))
render = _knight_views["render"]

DATA_FILE = os.path.join(HERE, "..", "..", "src", "hand", "hand_mesh_data.cpp")
SKIN = (0.93, 0.78, 0.66)


def read_table(path=DATA_FILE):
    return _knight_views["read_table"](path, "handMeshVertices", "handMeshTriangles")


def smootherstep(x):
    x = min(1.0, max(0.0, x))
    return x * x * x * (x * (6 * x - 15) + 10)


def rot_x(p, c, a):
    y, z = p[1] - c[1], p[2] - c[2]
    return np.array([p[0], c[1] + math.cos(a) * y - math.sin(a) * z, c[2] + math.sin(a) * y + math.cos(a) * z])


def rot_z(p, c, a):
    x, y = p[0] - c[0], p[1] - c[1]
    return np.array([c[0] + math.cos(a) * x - math.sin(a) * y, c[1] + math.sin(a) * x + math.cos(a) * y, p[2]])


def bend(p, t, m=(1, 1, 0.94, 1, 0.96, 1)):
    """The joint bending of the pose fitting, without seating on a piece."""
    x, y, z = p
    if y < -0.25:
        y = (y + 0.25) * 0.45 - 0.25
    e = smootherstep(t)
    d = math.radians
    if x > 0.28 and -0.22 < y < 0.6:
        c = (0.24, -0.18, 0.05)
        q = rot_z(np.array([x, y, z]), c, d(36) * e * m[3])
        return rot_x(q, c, -d(32) * e * m[4])
    if y <= -0.02:
        return np.array([x, y, z])
    yc = 0.65 * (y + 0.02) - 0.02
    f = min(1.0, max(0.0, (y + 0.02) / 0.35))
    xn = x * (1 - f * 0.1 * e * m[5])
    a1 = -d(28) * e * m[0]
    q = rot_x(np.array([xn, yc, z]), (xn, -0.02, 0.09), a1)
    if y > 0.4:
        a2 = -d(48) * e * m[1]
        j2 = rot_x(np.array([xn, 0.253, 0.09]), (xn, -0.02, 0.09), a1)
        q = rot_x(q, j2, a2)
        if y > 0.72:
            a3 = -d(34) * e * m[2]
            j3 = rot_x(rot_x(np.array([xn, 0.461, 0.08]), (xn, -0.02, 0.09), a1), j2, a2)
            q = rot_x(q, j3, a3)
    return q


VIEWS = [
    ("back", 90, 89.5),            # from +Z: the back of a left hand
    ("palm", -90, -89.5),          # from -Z
    ("thumb_side", 0, 5),          # from +X
    ("little_finger_side", 180, 5),
    ("fingertips", 90, 8),         # from +Y
    ("three_quarter_back", 35, 40),
    ("three_quarter_palm", 30, -35),
    ("wrist_end", -90, 15),
]


# Close-ups of the shortened open hand: (name, azimuth, elevation, centre, extent).
CLOSE_UPS = [
    ("knuckles_back", -90, 55, (0.0, 0.08, 0.1), 0.36),
    ("knuckles_palm", -90, -50, (0.0, 0.08, 0.0), 0.36),
    ("thumb_back", 10, 55, (0.36, 0.15, -0.05), 0.34),
    ("thumb_palm", 10, -50, (0.36, 0.15, -0.05), 0.34),
    ("thumb_front", 70, 5, (0.36, 0.15, -0.05), 0.34),
    ("fingertips_side", 150, 10, (0.0, 0.55, 0.05), 0.3),
    ("little_finger_root", 200, 35, (-0.3, 0.02, 0.08), 0.25),
    ("wrist", -120, 25, (-0.05, -0.5, 0.1), 0.4),
]


def render_set(verts, tris, out_dir, prefix, centre, extent, size=520, views=None):
    outward = tris[:, [0, 2, 1]]
    paths, tiles = [], []
    for view in views or VIEWS:
        name, az, el = view[:3]
        if len(view) > 3:
            centre, extent = view[3], view[4]
        img = render([(verts, outward, SKIN)], az, el, size=size, centre=centre, extent=extent)
        path = os.path.join(out_dir, f"{prefix}{name}.png")
        img.save(path)
        paths.append(path)
        tiles.append(img)
    paths.append(_knight_views["save_sheet"](tiles, size, os.path.join(out_dir, f"{prefix}sheet.png")))
    return paths


def render_all(verts, tris, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    verts, tris = np.asarray(verts, dtype=float), np.asarray(tris, dtype=int)
    paths = render_set(verts, tris, out_dir, "rest_", (0.08, 0.05, 0.03), 1.12)
    for t in (0.0, 0.5, 1.0):
        posed = np.array([bend(p, t) for p in verts])
        paths += render_set(posed, tris, out_dir, f"closure{int(t * 100):03d}_", (0.08, -0.05, 0.0), 0.8)
        if t == 0.0:
            paths += render_set(posed, tris, out_dir, "closeup_", None, None, views=CLOSE_UPS)
    return paths


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "/tmp/hand-views"
    v, t = read_table()
    for p in render_all(v, t, out_dir):
        print(p)


if __name__ == "__main__":
    main()
