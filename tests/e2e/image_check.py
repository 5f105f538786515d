#!/usr/bin/python3
"""Pixel measurements on screenshots for the end-to-end checks.

    image_check.py IMAGE QUERY [ARGS...] [-- QUERY [ARGS...]]...

Reads IMAGE once and answers each query on one line of output, in order
(a "--" after the last query is allowed, for lists built in a loop).
REGION is WxH+X+Y (clipped to the image) or "all". COND is a condition on
the 8-bit channels r, g, b of a pixel, as in awk or Python:
'r > 120 && g < 0.45 * r', 'r == g == b and 12 < r < 243'.

    count REGION COND         pixels that meet COND
    colour REGION RRGGBB      pixels of exactly that colour
    distinct REGION COND      distinct colours among the pixels that meet COND
    pixel X Y                 the colour of one pixel, RRGGBB
    extent REGION COND        "W H X Y" of the box around the pixels that
                              meet COND, relative to REGION ("0 0 0 0": none)
    differ REGION OTHER FUZZ  pixels whose colour differs from OTHER (an image
                              of the same size) by more than FUZZ percent:
                              root mean square over r, g, b, of 255
    lighter REGION OTHER      pixels lighter than in OTHER (an image of the
                              same size) in some channel
    darker REGION OTHER       pixels darker than in OTHER in some channel and
                              lighter in none
    row-shares REGION COND F...  the share of each row that meets COND, at the
                              fractions F (0 to 1) of the way from the first to
                              the last row whose share is above 0.02; prints
                              the shares in thousandths ("0 ..." when no row)
    longest-thin REGION COND  the longest side of the box around the largest
                              8-connected run of pixels that meet COND and lie
                              in no 3x3 square of such pixels (thin lines);
                              runs under 20 pixels do not count
    bands REGION              the bands of rows that hold something brighter
                              than black (brightest channel above 40, at least
                              2 such pixels in the row), split by at least 6
                              black rows; one line each: first and last row,
                              leftmost and rightmost column, pixels of white
                              (neutral, >= 235), of mid grey (neutral, 100 to
                              145), partly lit (41 to 234), fully lit (>= 235)

Exits 2 on a malformed query or an image that cannot be read.
"""
import ast
import re
import sys

import numpy as np
from PIL import Image


class QueryError(Exception):
    pass


def load(path):
    try:
        with Image.open(path) as im:
            return np.asarray(im.convert("RGB"), dtype=np.int32)
    except (OSError, ValueError) as e:
        raise QueryError(f"cannot read {path}: {e}")


def region(pixels, text):
    """The part of the image inside REGION, and its origin."""
    if text == "all":
        return pixels, 0, 0
    m = re.fullmatch(r"(\d+)x(\d+)([+-]-?\d+)([+-]-?\d+)", text)
    if not m:
        raise QueryError(f"region '{text}' is not WxH+X+Y or all")
    w, h, x, y = (int(v.replace("+-", "-")) for v in m.groups())
    x0, y0 = max(x, 0), max(y, 0)
    return pixels[y0:max(y + h, y0), x0:max(x + w, x0)], x0, y0


_ALLOWED = (ast.Expression, ast.BoolOp, ast.And, ast.Or, ast.UnaryOp, ast.Not, ast.USub, ast.UAdd,
            ast.BinOp, ast.Add, ast.Sub, ast.Mult, ast.Div, ast.Mod, ast.Compare, ast.Eq, ast.NotEq,
            ast.Lt, ast.LtE, ast.Gt, ast.GtE, ast.Name, ast.Load, ast.Constant)


def condition(text):
    """Parses COND into a tree that evaluate() applies to whole arrays."""
    py = text.replace("&&", " and ").replace("||", " or ")
    py = re.sub(r"!(?!=)", " not ", py).strip()
    try:
        tree = ast.parse(py, mode="eval")
    except SyntaxError:
        raise QueryError(f"condition '{text}' does not parse")
    for node in ast.walk(tree):
        if not isinstance(node, _ALLOWED) or (isinstance(node, ast.Name) and node.id not in "rgb"):
            raise QueryError(f"condition '{text}' may use only r, g, b, numbers, arithmetic and comparisons")
    return tree.body


_BINARY = {ast.Add: np.add, ast.Sub: np.subtract, ast.Mult: np.multiply, ast.Div: np.true_divide, ast.Mod: np.mod}
_COMPARE = {ast.Eq: np.equal, ast.NotEq: np.not_equal, ast.Lt: np.less, ast.LtE: np.less_equal,
            ast.Gt: np.greater, ast.GtE: np.greater_equal}


def evaluate(node, chans):
    if isinstance(node, ast.Constant):
        return node.value
    if isinstance(node, ast.Name):
        return chans[node.id]
    if isinstance(node, ast.BoolOp):
        join = np.logical_and if isinstance(node.op, ast.And) else np.logical_or
        result = evaluate(node.values[0], chans) != 0
        for v in node.values[1:]:
            result = join(result, evaluate(v, chans) != 0)
        return result
    if isinstance(node, ast.UnaryOp):
        v = evaluate(node.operand, chans)
        if isinstance(node.op, ast.Not):
            return np.logical_not(v != 0)
        return -v if isinstance(node.op, ast.USub) else v
    if isinstance(node, ast.BinOp):
        return _BINARY[type(node.op)](evaluate(node.left, chans), evaluate(node.right, chans))
    # A chain such as 12 < r < 243.
    left = evaluate(node.left, chans)
    result = True
    for op, right_node in zip(node.ops, node.comparators):
        right = evaluate(right_node, chans)
        result = np.logical_and(result, _COMPARE[type(op)](left, right))
        left = right
    return result


def mask(part, cond):
    chans = {"r": part[..., 0], "g": part[..., 1], "b": part[..., 2]}
    return np.broadcast_to(np.asarray(evaluate(condition(cond), chans), dtype=bool), part.shape[:2])


def colour_value(text):
    if not re.fullmatch(r"#?[0-9A-Fa-f]{6}", text):
        raise QueryError(f"colour '{text}' is not RRGGBB")
    v = int(text.lstrip("#"), 16)
    return v >> 16, (v >> 8) & 255, v & 255


def q_count(px, reg, cond):
    part, _, _ = region(px, reg)
    return str(int(mask(part, cond).sum()))


def q_distinct(px, reg, cond):
    part, _, _ = region(px, reg)
    chosen = part[mask(part, cond)]
    if chosen.size == 0:
        return "0"
    return str(len(np.unique(chosen[:, 0] * 65536 + chosen[:, 1] * 256 + chosen[:, 2])))


def q_colour(px, reg, rgb):
    part, _, _ = region(px, reg)
    return str(int(np.all(part == colour_value(rgb), axis=-1).sum()))


def q_pixel(px, x, y):
    x, y = int(x), int(y)
    if not (0 <= y < px.shape[0] and 0 <= x < px.shape[1]):
        raise QueryError(f"pixel {x},{y} lies outside the {px.shape[1]}x{px.shape[0]} image")
    return "%02X%02X%02X" % tuple(int(c) for c in px[y, x])


def box(m):
    ys, xs = np.nonzero(m)
    if len(xs) == 0:
        return 0, 0, 0, 0
    return xs.max() - xs.min() + 1, ys.max() - ys.min() + 1, xs.min(), ys.min()


def q_extent(px, reg, cond):
    part, _, _ = region(px, reg)
    return "%d %d %d %d" % box(mask(part, cond))


def q_differ(px, reg, other, fuzz):
    part, x0, y0 = region(px, reg)
    o = load(other)
    if o.shape != px.shape:
        raise QueryError(f"{other} is not the size of the image")
    o = o[y0:y0 + part.shape[0], x0:x0 + part.shape[1]]
    rms = np.sqrt(((part - o) ** 2).sum(axis=-1) / 3.0)
    return str(int((rms > float(fuzz) / 100 * 255).sum()))


def same_part(px, reg, other):
    part, x0, y0 = region(px, reg)
    o = load(other)
    if o.shape != px.shape:
        raise QueryError(f"{other} is not the size of the image")
    return part, o[y0:y0 + part.shape[0], x0:x0 + part.shape[1]]


def q_lighter(px, reg, other):
    part, o = same_part(px, reg, other)
    return str(int((part > o).any(axis=-1).sum()))


def q_darker(px, reg, other):
    part, o = same_part(px, reg, other)
    return str(int(((part < o).any(axis=-1) & ~(part > o).any(axis=-1)).sum()))


def q_row_shares(px, reg, cond, *fractions):
    part, _, _ = region(px, reg)
    shares = mask(part, cond).mean(axis=1)
    rows = np.nonzero(shares > 0.02)[0]
    if len(rows) == 0:
        return " ".join("0" for _ in fractions)
    first, last = rows[0], rows[-1]
    return " ".join(str(int(round(1000 * shares[int(first + (last - first) * float(f))]))) for f in fractions)


def q_longest_thin(px, reg, cond):
    part, _, _ = region(px, reg)
    m = mask(part, cond)
    h, w = m.shape
    # Opening with a 3x3 square keeps what lies in some 3x3 square of the
    # mask; the rest is thinner than 3 pixels.
    pad = np.pad(m, 1)
    core = np.ones_like(m)
    for dy in range(3):
        for dx in range(3):
            core &= pad[dy:dy + h, dx:dx + w]
    pad = np.pad(core, 1)
    opened = np.zeros_like(m)
    for dy in range(3):
        for dx in range(3):
            opened |= pad[dy:dy + h, dx:dx + w]
    thin = m & ~opened
    left = set(zip(*(a.tolist() for a in np.nonzero(thin))))
    best = 0
    while left:
        stack = [left.pop()]
        ys, xs = [], []
        while stack:
            y, x = stack.pop()
            ys.append(y)
            xs.append(x)
            for n in ((y - 1, x - 1), (y - 1, x), (y - 1, x + 1), (y, x - 1), (y, x + 1),
                      (y + 1, x - 1), (y + 1, x), (y + 1, x + 1)):
                if n in left:
                    left.remove(n)
                    stack.append(n)
        if len(ys) >= 20:
            best = max(best, max(ys) - min(ys) + 1, max(xs) - min(xs) + 1)
    return str(best)


def q_bands(px, reg):
    part, _, _ = region(px, reg)
    r, g, b = part[..., 0], part[..., 1], part[..., 2]
    m = np.maximum(np.maximum(r, g), b)
    lit = m > 40
    neutral = (np.abs(r - g) < 8) & (np.abs(r - b) < 8)
    counts = lit.sum(axis=1)
    white = (lit & neutral & (m >= 235)).sum(axis=1)
    grey = (lit & neutral & (m >= 100) & (m <= 145)).sum(axis=1)
    part_lit = (lit & (m < 235)).sum(axis=1)
    full = (lit & (m >= 235)).sum(axis=1)
    lines = []
    band = None
    gap = 0
    for y in range(part.shape[0]):
        if counts[y] >= 2:
            xs = np.nonzero(lit[y])[0]
            if band is None:
                band = [y, y, xs[0], xs[-1], 0, 0, 0, 0]
            band[1] = y
            band[2] = min(band[2], xs[0])
            band[3] = max(band[3], xs[-1])
            band[4] += white[y]
            band[5] += grey[y]
            band[6] += part_lit[y]
            band[7] += full[y]
            gap = 0
        elif band is not None:
            gap += 1
            if gap >= 6:
                lines.append(band)
                band = None
    if band is not None:
        lines.append(band)
    return "\n".join(" ".join(str(int(v)) for v in band) for band in lines)


QUERIES = {"count": (q_count, 2), "colour": (q_colour, 2), "pixel": (q_pixel, 2), "extent": (q_extent, 2),
           "distinct": (q_distinct, 2),
           "differ": (q_differ, 3), "lighter": (q_lighter, 2), "darker": (q_darker, 2), "row-shares": (q_row_shares, None), "longest-thin": (q_longest_thin, 2),
           "bands": (q_bands, 1)}


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    queries = [[]]
    for a in argv[2:]:
        if a == "--":
            queries.append([])
        else:
            queries[-1].append(a)
    if len(queries) > 1 and not queries[-1]:
        queries.pop()
    try:
        px = load(argv[1])
        answers = []
        for q in queries:
            if not q or q[0] not in QUERIES:
                raise QueryError(f"unknown query {' '.join(q)!r}")
            fn, n = QUERIES[q[0]]
            if (n is not None and len(q) - 1 != n) or (n is None and len(q) < 3):
                raise QueryError(f"wrong number of arguments: {' '.join(q)}")
            answers.append(fn(px, *q[1:]))
    except QueryError as e:
        print(f"image_check: {e}", file=sys.stderr)
        return 2
    for a in answers:
        print(a)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
