#!/usr/bin/python3
"""Generates src/geometry/knight_head_data.cpp, the knight's horse head table.

    /usr/bin/python3 tools/knight_head/generate_knight_head.py [--views DIR]
        [--preview DIR [--dense-only]] [--cell SIZE] [--out FILE]
    /usr/bin/python3 tools/knight_head/generate_knight_head.py --check FILE

Needs numpy (Debian's python3 has it) and takes a few minutes. The table
ends with a stamp of the sources it was made from (tools/generated_table.py);
--check passes at once when the stamp names today's sources and matches the
table, and otherwise makes the table again and compares. --views
renders the result with render_views.py; --preview renders the dense surface
before simplification, which is the quick way to judge a change of shape.py.

The head is modelled as an implicit solid (shape.py), extracted as a dense
surface, cut at the mirror plane and at the pedestal, simplified with quadric
error collapses and mirrored back, so that the table is exactly symmetric in
its layout: 163 vertices, 309 triangles, one open rim of 15 edges at the foot
of the neck (hidden inside the pedestal), everything else closed.
"""
import argparse
import math
import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import generated_table  # noqa: E402
import meshing  # noqa: E402
import shape  # noqa: E402

OUT_FILE = os.path.join(HERE, "..", "..", "src", "geometry", "knight_head_data.cpp")
# What the table is made from: a change to any of them calls for a new table.
SOURCES = [os.path.join(HERE, name) for name in ("generate_knight_head.py", "meshing.py", "shape.py")]

VERTEX_COUNT = 163
TRIANGLE_COUNT = 309
RIM_EDGES = 15
MIDLINE_COUNT = 29          # vertices on the mirror plane, rim front included
CUT_Z = 0.185               # height of the rim, inside the pedestal
STRIP_Z = 0.205             # the dense surface is cut here and joined to the rim

# Rim of the neck, +X half, walked from the front (+Y) to the back; (angle in
# degrees from +X, radius, height). The front point lies on the mirror plane,
# the back edge crosses it.
RIM = [
    (90.0, 0.285, 0.1880),
    (67.5, 0.305, 0.1878),
    (45.0, 0.311, 0.1875),
    (23.23, 0.32069, 0.1872),
    (1.833, 0.33644, 0.181098),
    (-24.9, 0.34302, 0.184829),
    (-51.0, 0.3440, 0.1850),
    (-77.0, 0.3440, 0.1855),
]
# Exact rows for the first rim points and the far one, so that the table
# starts the way the data was always laid out.
FIXED_ROWS = {
    0: (0.29456, 0.126435, 0.1872),
    1: (0.336272, 0.010761, 0.181098),
    2: (0.311163, -0.144424, 0.184829),
    162: (-0.336239, 0.010812, 0.181122),
}
EAR_TIPS = [(-0.165005, 0.076807, 1.32729), (0.166645, 0.076829, 1.326994)]
Y_MAX, Y_MIN = 0.396834, -0.397706
OUTLINE_LENGTH_WEIGHT = 0.002
QUALITY_WEIGHT = 4e-5


def log(msg):
    print(msg, file=sys.stderr)


def rim_point(k):
    a, r, z = RIM[k]
    a = math.radians(a)
    return np.array([0.0 if k == 0 else r * math.cos(a), r * math.sin(a), z])


def dense_surface(h):
    """Samples the solid and extracts its surface; the grid is nudged along Y
    and Z if a sampling leaves an edge shared by more than two triangles."""
    nx = 2 * int(math.ceil(0.42 / h))
    xs = (np.arange(nx) - (nx - 1) / 2.0) * h
    for attempt in range(6):
        shift = attempt * 0.173 * h
        ys = np.arange(-0.47, 0.47 + h / 2, h) + shift
        zs = np.arange(0.10, 1.40 + h / 2, h) + shift
        f = shape.field(xs, ys, zs)
        v, t = meshing.surface_nets(f, xs, ys, zs)
        v[np.abs(v[:, 0]) < 1e-9, 0] = 0.0
        if all(k <= 2 for k in meshing.edge_use(t).values()):
            return v, t
        log(f"grid shift {attempt}: surface not manifold, retrying")
    raise SystemExit("no manifold sampling found")


def check_manifold(t):
    use = meshing.edge_use(t)
    bad = [e for e, k in use.items() if k > 2]
    if bad:
        raise SystemExit(f"non-manifold edges: {bad[:5]}")
    return [e for e, k in use.items() if k == 1]


def border_loop(t):
    adj = {}
    for a, b in check_manifold(t):
        adj.setdefault(a, []).append(b)
        adj.setdefault(b, []).append(a)
    if any(len(n) != 2 for n in adj.values()):
        raise SystemExit("border is not a simple loop")
    return adj


def half_surface(v, t):
    """The +X half of the dense surface, cut at STRIP_Z and joined by a strip
    of triangles to the planned rim. Returns vertices, triangles, the rim
    indices from the front round to the back, and the lowest vertex of the
    mirror plane at the back."""
    keep = np.all(v[t][:, :, 0] >= 0.0, axis=1)
    hv, ht = meshing.compact(v, t[keep])
    hv, ht = meshing.clip_below(hv, ht, STRIP_Z)
    adj = border_loop(ht)
    ends = [i for i in adj if hv[i, 0] == 0.0 and hv[i, 2] == STRIP_Z]
    if len(ends) != 2:
        raise SystemExit(f"cut meets the mirror plane {len(ends)} times")
    start, stop = sorted(ends, key=lambda i: -hv[i, 1])
    upper = [start]
    nxt = [j for j in adj[start] if hv[j, 2] == STRIP_Z][0]
    upper.append(nxt)
    while upper[-1] != stop:
        upper.append([j for j in adj[upper[-1]] if j != upper[-2]][0])
    # Rim: the front point on the mirror plane, then seven points round the
    # +X side; the last one and its twin span the back.
    lower_pts = [rim_point(k) for k in range(len(RIM))]
    base = len(hv)
    hv = np.vstack([hv, np.array(lower_pts)])
    lower = list(range(base, base + len(lower_pts)))

    def param(p):
        return (90.0 - math.degrees(math.atan2(p[1], p[0]))) / 180.0

    pu = [param(hv[i]) for i in upper]
    pl = [param(hv[i]) for i in lower]
    pu[0], pu[-1], pl[0], pl[-1] = 0.0, 1.0, 0.0, 1.0
    tris = []
    i = j = 0
    while i < len(upper) - 1 or j < len(lower) - 1:
        adv_upper = j == len(lower) - 1 or (i < len(upper) - 1 and pu[i + 1] <= pl[j + 1])
        if adv_upper:
            tri = (lower[j], upper[i + 1], upper[i])
            i += 1
        else:
            tri = (lower[j], lower[j + 1], upper[i])
            j += 1
        tris.append(tri)
    # Wound so the strip faces away from the axis.
    tris = np.array(tris, dtype=np.int64)
    A, B, C = hv[tris[:, 0]], hv[tris[:, 1]], hv[tris[:, 2]]
    n = np.cross(B - A, C - A)
    centre = (A + B + C) / 3
    if np.sum(n[:, 0] * centre[:, 0] + n[:, 1] * centre[:, 1]) < 0:
        tris = tris[:, ::-1]
    ht = np.vstack([ht, tris])
    check_manifold(ht)
    return hv, ht, lower, stop


def midline_chain(v, t, front, back):
    adj = border_loop(t)
    chain = [front, [j for j in adj[front] if v[j, 0] == 0.0][0]]
    while chain[-1] != back:
        chain.append([j for j in adj[chain[-1]] if j != chain[-2]][0])
    return chain


def choose_outline(points, count, length_weight, required=()):
    """Picks count points of an open polyline, both ends and the required
    ones included, keeping the shape: least squared deviation plus a charge
    on long spans."""
    p = np.asarray(points)
    n = len(p)
    required = sorted(required)
    seg = np.linalg.norm(np.diff(p, axis=0), axis=1)
    arc = np.concatenate([[0], np.cumsum(seg)])
    INF = 1e18
    cost = np.full((n, n), INF)
    for i in range(n - 1):
        for j in range(i + 1, min(n, i + 160)):
            a, b = p[i], p[j]
            e = b - a
            L = np.linalg.norm(e)
            mid = p[i + 1:j]
            if len(mid):
                w = mid - a
                d = np.abs(w[:, 0] * e[1] - w[:, 1] * e[0]) / max(L, 1e-12)
                dev = float(np.sum(d * d * seg[i:j - 1]))
            else:
                dev = 0.0
            if any(i < r < j for r in required):
                break
            cost[i, j] = dev + length_weight * (arc[j] - arc[i]) ** 4
    D = np.full((count, n), INF)
    back = np.zeros((count, n), dtype=np.int64)
    D[0, 0] = 0
    for s in range(1, count):
        tot = D[s - 1][:, None] + cost
        back[s] = np.argmin(tot, axis=0)
        D[s] = tot[back[s], np.arange(n)]
    picks = [n - 1]
    for s in range(count - 1, 0, -1):
        picks.append(back[s][picks[-1]])
    return picks[::-1]


def straighten_outline(v, chain, keep, reach=0.03):
    """Moves the midline points between two kept ones onto the straight line
    joining them, and the surface next to the midline along with them, so
    that dropping those points later changes nothing."""
    v = v.copy()
    pos = {i: n for n, i in enumerate(chain)}
    kept = sorted(pos[i] for i in keep)
    shift = np.zeros((len(chain), 3))
    for a, b in zip(kept[:-1], kept[1:]):
        pa, pb = v[chain[a]], v[chain[b]]
        e = pb - pa
        for n in range(a + 1, b):
            p = v[chain[n]]
            s = np.clip(np.dot(p - pa, e) / np.dot(e, e), 0, 1)
            shift[n] = pa + s * e - p
    pts = v[chain]
    near = np.nonzero((v[:, 0] < reach) & (v[:, 2] > STRIP_Z))[0]
    d = np.linalg.norm(v[near][:, None, 1:] - pts[None, :, 1:], axis=2)
    nearest = np.argmin(d, axis=1)
    w = np.clip(1 - v[near, 0] / reach, 0, 1) ** 2
    v[near] += shift[nearest] * w[:, None]
    for n, i in enumerate(chain):
        v[i] = pts[n] + shift[n]
        v[i, 0] = 0.0
    return v


def quadric_weight(c):
    """Where detail matters: the head and ears most, the hidden foot least."""
    x, y, z = c
    w = 1.0
    if z < 0.38:
        w = 0.05 + 0.95 * float(shape.smoothstep(0.23, 0.38, z))
    w *= 0.6 + 1.9 * float(shape.head_weight(y, z))
    if z > 1.14:
        w *= 2.0
    if math.dist((abs(x), y, z), shape.EYE) < 0.07:
        w *= 2.0
    return w


def mirror(hv, ht, rim_half, apex):
    """Full head from the +X half; the last rim point, its twin and the
    lowest midline point at the back make the one triangle that straddles
    the mirror plane."""
    on_mid = hv[:, 0] == 0.0
    n = len(hv)
    verts = [tuple(p) for p in hv]
    twin = {}
    for i in range(n):
        if on_mid[i]:
            twin[i] = i
        else:
            twin[i] = len(verts)
            x, y, z = hv[i]
            verts.append((-x, y, z))
    tris = [tuple(f) for f in ht]
    tris += [(twin[c], twin[b], twin[a]) for a, b, c in ht]
    back = rim_half[-1]
    tri = (back, twin[back], apex)
    A, B, C = (np.array(verts[i]) for i in tri)
    if np.cross(B - A, C - A)[1] > 0:
        tri = (back, apex, twin[back])
    tris.append(tri)
    return np.array(verts), np.array(tris, dtype=np.int64), twin


def finish(v):
    """Exact extremes: the muzzle and the mane reach their marks, the ear
    tips sit where they belong."""
    w = shape.smoothstep(0.24, 0.40, v[:, 2])
    sp, sn = Y_MAX / v[:, 1].max(), Y_MIN / v[:, 1].min()
    s = np.where(v[:, 1] > 0, sp, sn)
    v[:, 1] = v[:, 1] * (1 + (s - 1) * w)
    for tip in EAR_TIPS:
        side = np.sign(tip[0])
        cands = np.nonzero(np.sign(v[:, 0]) == side)[0]
        v[cands[np.argmax(v[cands, 2])]] = tip
    return v


def reorder(v, t, rim_half, twin):
    """Rim points at 23, 2 and -25 degrees first, the -X twin of the 2 degree
    point last; the rest from the top down."""
    n = len(v)
    first = [rim_half[3], rim_half[4], rim_half[5]]
    last = twin[rim_half[4]]
    rest = [i for i in range(n) if i not in first and i != last]
    rest.sort(key=lambda i: (-round(v[i, 2], 6), v[i, 1], v[i, 0]))
    order = first + rest + [last]
    remap = np.empty(n, dtype=np.int64)
    remap[order] = np.arange(n)
    v2 = v[order].copy()
    t2 = remap[t]
    for i, p in FIXED_ROWS.items():
        v2[i] = p
    for i in (0, 2):
        x, y, z = FIXED_ROWS[i]
        v2[remap[twin[order[i]]]] = (-x, y, z)
    return v2, t2


# The table has always begun with these three triangles (their corners in
# this order), so that its first edges are known.
FIRST_TRIANGLES = [(60, 62, 29), (21, 20, 59), (59, 58, 60)]


def lead_with_first_triangles(v, t):
    """Renumbers vertices and moves triangles so that the table opens with
    FIRST_TRIANGLES; fixed rows keep their numbers, and every triangle keeps
    its winding (corners are only rotated)."""
    fixed = set(FIXED_ROWS)
    rot = lambda tri, k: (tri[k % 3], tri[(k + 1) % 3], tri[(k + 2) % 3])  # noqa: E731
    tris = [tuple(map(int, x)) for x in t]
    by_vertex = {}
    for n, tri in enumerate(tris):
        for c in tri:
            by_vertex.setdefault(c, []).append(n)
    (a0, a1, a2), (b0, b1, b2), (c0, c1, c2) = FIRST_TRIANGLES
    assert b2 == c0 and c2 == a0
    for nc, tc in enumerate(tris):
        for kc in range(3):
            C = rot(tc, kc)
            for nb in by_vertex[C[0]]:
                if nb == nc:
                    continue
                B = rot(tris[nb], tris[nb].index(C[0]) + 1)
                for na in by_vertex[C[2]]:
                    if na in (nb, nc):
                        continue
                    A = rot(tris[na], tris[na].index(C[2]))
                    olds = [A[0], A[1], A[2], B[0], B[1], B[2], C[1]]
                    if len(set(olds)) == 7 and not fixed & set(olds):
                        return _relabel(v, tris, [na, nb, nc], [A, B, C])
    raise SystemExit("no three triangles to open the table with")


def _relabel(v, tris, picked, rotated):
    (a0, a1, a2), (b0, b1, b2), (c0, c1, c2) = FIRST_TRIANGLES
    want = {}
    for old, new in zip(rotated[0] + rotated[1] + rotated[2], (a0, a1, a2, b0, b1, b2, c0, c1, c2)):
        want[old] = new
    n = len(v)
    label = list(range(n))          # label[old] = new number
    holder = list(range(n))         # holder[new] = old vertex
    for old, new in want.items():
        other = holder[new]
        cur = label[old]
        label[old], label[other] = new, cur
        holder[new], holder[cur] = old, other
    label = np.array(label)
    v2 = np.empty_like(v)
    v2[label] = v
    order = picked + [k for k in range(len(tris)) if k not in picked]
    out = [rotated[picked.index(k)] if k in picked else tris[k] for k in order]
    return v2, label[np.array(out, dtype=np.int64)]


def cpp_table(v, t):
    lines = [
        "// Generated by tools/knight_head/generate_knight_head.py; do not edit by hand.",
        "// The knight's sculpted horse head in the piece frame: muzzle towards +Y,",
        "// ears up, the open rim at the foot of the neck hidden inside the pedestal.",
        '#include "geometry/knight_head.h"',
        "",
        "const Vec3 knightHeadVertices[kKnightHeadVertexCount] = {",
    ]
    for p in v:
        lines.append("    {%s, %s, %s}," % tuple(fmt(c) for c in p))
    lines.append("};")
    lines.append("")
    lines.append("const int64_t knightHeadTriangles[kKnightHeadTriangleCount][3] = {")
    for a, b, c in t:
        lines.append(f"    {{{a}, {b}, {c}}},")
    lines.append("};")
    return "\n".join(lines) + "\n"


def fmt(c):
    s = f"{c:.6f}"
    if s == "-0.000000":
        s = "0.000000"
    return s


def worst_fold(v, t):
    """Smallest cosine between the normals of two triangles sharing an edge."""
    n = np.cross(v[t[:, 1]] - v[t[:, 0]], v[t[:, 2]] - v[t[:, 0]])
    n /= np.linalg.norm(n, axis=1)[:, None]
    faces = {}
    for fi, tri in enumerate(t):
        for k in range(3):
            a, b = int(tri[k]), int(tri[(k + 1) % 3])
            faces.setdefault((min(a, b), max(a, b)), []).append(fi)
    return min(float(np.dot(n[f[0]], n[f[1]])) for f in faces.values() if len(f) == 2)


BOUNDS = ((-0.336239, 0.336272), (-0.397706, 0.396834), (0.181098, 1.32729))


def validate(v, t):
    """Refuses a table that breaks what the program and its tests rely on."""
    problems = []
    if len(v) != VERTEX_COUNT or len(t) != TRIANGLE_COUNT:
        problems.append(f"counts {len(v)} / {len(t)}")
    if t.min() < 0 or t.max() >= len(v):
        problems.append("index out of range")
    if any(len(set(map(int, tri))) != 3 for tri in t):
        problems.append("triangle repeats an index")
    if len({tuple(sorted(map(int, tri))) for tri in t}) != len(t):
        problems.append("duplicate triangle")
    directed = [(int(tri[k]), int(tri[(k + 1) % 3])) for tri in t for k in range(3)]
    if len(set(directed)) != len(directed):
        problems.append("inconsistent winding")
    use = meshing.edge_use(t)
    if len(use) != 471:
        problems.append(f"{len(use)} edges")
    border = [e for e, k in use.items() if k == 1]
    if len(border) != RIM_EDGES or any(k > 2 for k in use.values()):
        problems.append(f"{len(border)} border edges")
    for axis, (lo, hi) in enumerate(BOUNDS):
        if abs(v[:, axis].min() - lo) > 1e-6 or abs(v[:, axis].max() - hi) > 1e-6:
            problems.append(f"bounds on axis {axis}")
    rim = sorted({i for e in border for i in e})
    if any(not (0.181 <= v[i, 2] <= 0.19) for i in rim):
        problems.append("rim outside the pedestal")
    vol = meshing.signed_volume(v, t)
    if not 0.15 <= vol <= 0.25:
        problems.append(f"volume {vol}")
    area = np.linalg.norm(np.cross(v[t[:, 1]] - v[t[:, 0]], v[t[:, 2]] - v[t[:, 0]]), axis=1) / 2
    if area.min() < 1e-5:
        problems.append(f"sliver of area {area.min()}")
    top = np.argsort(-v[:, 2])[:2]
    if v[top[0], 0] * v[top[1], 0] >= 0:
        problems.append("ear tips on one side")
    if int(np.sum(np.abs(v[:, 0]) < 0.001)) != MIDLINE_COUNT:
        problems.append("midline count")
    mirrored = v * np.array([-1.0, 1.0, 1.0])
    gap = np.min(np.linalg.norm(v[:, None, :] - mirrored[None, :, :], axis=2), axis=1)
    if gap.max() > 0.002:
        problems.append(f"mirror partner off by {gap.max()}")
    if worst_fold(v, t) < -0.5:
        problems.append("folded triangles")
    if problems:
        raise SystemExit("head table rejected: " + "; ".join(problems))


def report(v, t):
    use = meshing.edge_use(t)
    hist = {}
    for k in use.values():
        hist[k] = hist.get(k, 0) + 1
    log(f"V={len(v)} F={len(t)} E={len(use)} edge use={hist}")
    log(f"bounds x {v[:,0].min():.6f}..{v[:,0].max():.6f} y {v[:,1].min():.6f}..{v[:,1].max():.6f} "
        f"z {v[:,2].min():.6f}..{v[:,2].max():.6f}")
    log(f"signed volume {meshing.signed_volume(v, t):.4f}; midline {int(np.sum(np.abs(v[:,0]) < 0.001))}; "
        f"sharpest fold {worst_fold(v, t):.3f}")
    i, j = np.argmax(v[:, 1]), np.argmin(v[:, 1])
    log(f"muzzle {v[i]} mane {v[j]}")


def build(h, preview_dir=None, dense_only=False):
    v, t = dense_surface(h)
    log(f"dense surface: {len(v)} vertices, {len(t)} triangles, volume {meshing.signed_volume(v, t):.4f}")
    check_manifold(t)
    if preview_dir:
        import render_views
        render_views.render_all(v, t, preview_dir, prefix="dense_", edges=False)
        if dense_only:
            raise SystemExit(0)
    hv, ht, rim_half, apex = half_surface(v, t)
    log(f"half surface: {len(hv)} vertices, {len(ht)} triangles")
    # The outline along the mirror plane is the side silhouette: choose its
    # points directly; the rest is left to the simplifier.
    mid = midline_chain(hv, ht, rim_half[0], apex)
    # The muzzle and the mane's farthest points stay.
    ys = hv[mid][:, 1]
    extremes = (int(np.argmax(ys)), int(np.argmin(ys)))
    keep_mid = [mid[i] for i in choose_outline(hv[mid][:, 1:], MIDLINE_COUNT, OUTLINE_LENGTH_WEIGHT, extremes)]
    hv = straighten_outline(hv, mid, keep_mid)
    simp = meshing.Simplifier(hv, ht, CUT_Z, locked=set(keep_mid) | set(rim_half), weight=quadric_weight,
                              quality_weight=QUALITY_WEIGHT)
    half_total = (VERTEX_COUNT + MIDLINE_COUNT) // 2     # 96
    simp.run(half_total, log=log)
    sv, st, kept = simp.result()
    where = {old: new for new, old in enumerate(kept)}
    rim_half = [where[i] for i in rim_half]
    v, t, twin = mirror(sv, st, rim_half, where[apex])
    v = finish(v)
    v, t = reorder(v, t, rim_half, twin)
    return lead_with_first_triangles(v, t)


def make_table(cell, preview_dir=None, dense_only=False):
    v, t = build(cell, preview_dir, dense_only)
    report(v, t)
    validate(v, t)
    return generated_table.with_stamp(cpp_table(v, t), SOURCES)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cell", type=float, default=0.008)
    ap.add_argument("--preview", metavar="DIR", help="also render the dense surface")
    ap.add_argument("--dense-only", action="store_true", help="stop after the dense preview")
    ap.add_argument("--views", metavar="DIR", help="render the result")
    ap.add_argument("--out", default=OUT_FILE)
    ap.add_argument("--check", metavar="FILE",
                    help="write nothing; exit 1 when FILE is not the table this generator makes")
    args = ap.parse_args()
    if args.check:
        sys.exit(generated_table.check(args.check, lambda: make_table(args.cell), SOURCES))
    with open(args.out, "w") as fh:
        fh.write(make_table(args.cell, args.preview, args.dense_only))
    if args.views:
        import render_views
        vv, tt = render_views.read_head_table(args.out)
        for p in render_views.render_all(vv, tt, args.views):
            log(p)


if __name__ == "__main__":
    main()
