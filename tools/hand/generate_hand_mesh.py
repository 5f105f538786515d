#!/usr/bin/python3
"""Generates src/hand/hand_mesh_data.cpp, the built-in rest hand.

    /usr/bin/python3 tools/hand/generate_hand_mesh.py [--views DIR] [--out FILE]
    /usr/bin/python3 tools/hand/generate_hand_mesh.py --check FILE
    /usr/bin/python3 tools/hand/generate_hand_mesh.py --arm [--check FILE]

--arm makes src/hand/hand_arm_data.cpp instead, the arm behind the hand
(arm.py): a forearm and a sleeve, closed and wound as the hand is.

Needs numpy (Debian's python3 has it). --views renders the result with
render_views.py.

The hand is built from loops of vertices (shape.py gives their positions):
the palm body is a tube from the wrist end up to the finger roots, closed at
the wrist by a rounded cap round a small opening (a loop of 10 edges, the
only open edges); its top loop is shared by the four finger tubes and three
webs between them; the thumb is a tube set into a hole on the palm's radial
side. With 552 vertices and 1092 triangles a surface of one piece without
handles has exactly 10 open edges, so the opening can be no larger.
Fingertips and the thumb tip end in an apex. Every region and band that the
pose fitting selects by rest coordinates is counted here, and the generator
stops with a message when a count, a bound or a fixed row is off.
"""
import argparse
import math
import os
import sys
from collections import Counter

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import arm  # noqa: E402
import generated_table  # noqa: E402
import shape  # noqa: E402

OUT_FILE = os.path.join(HERE, "..", "..", "src", "hand", "hand_mesh_data.cpp")
ARM_FILE = os.path.join(HERE, "..", "..", "src", "hand", "hand_arm_data.cpp")
HEADER = os.path.join(HERE, "..", "..", "src", "hand", "hand_mesh.h")

VERTEX_COUNT = 552
TRIANGLE_COUNT = 1092
WRIST_EDGES = 10
TWO_PI = 2 * math.pi

# Palm body loops below the finger roots: (y, vertex count). The first is the
# open wrist end, the last lies on the knuckle line.
PALM_RINGS = [(-0.992, 10), (-0.9993467, 18), (-0.964659, 24), (-0.86, 28), (-0.72, 30),
              (-0.55, 30), (-0.38, 30), (-0.23, 30), (-0.02, 31)]
# The first loop is the opening, drawn in towards the middle of the wrist
# end; the second is the rim round the end, with the wrist corner on it.
WRIST_OPENING = 0.4
THUMB_HOLE_STRIP = 7       # the thumb sits in the strip from loop 7 to loop 8
THUMB_HOLE_ANGLE = math.radians(112)
THUMB_HOLE_TRIANGLES = 8   # removed from that strip: a hole of 10 vertices

# Half widths of the finger roots where they meet the palm and each other.
ROOT_WIDTHS = [0.071, 0.076, 0.078, 0.078]

# The thumb: its rings (position along the centre line, vertex count, the
# two radii) and the turn of its rings about the centre line. About as thick
# as the index finger up to its last ring, which with the apex closes a
# rounded end: the pad. The ring
# positions and the turn are found by --tune-thumb so that the thumb's joint
# and pad bands get their counts and the apex stays the farthest point.
THUMB_RADII = [(0.082, 0.106), (0.075, 0.092), (0.069, 0.083), (0.064, 0.078), (0.058, 0.072), (0.048, 0.060)]
THUMB_COUNTS = [10, 10, 10, 10, 10, 8]
THUMB_RING_S = [0.0, 0.1741, 0.3769, 0.5591, 0.8289, 1.0]
THUMB_PHASE = -0.1699
THUMB_TIP_LEN = 0.045


# The direction of the thumb's end, along which its apex is the farthest point.
THUMB_END_DIR = np.array([0.6, 0.3, -0.74]) / np.linalg.norm([0.6, 0.3, -0.74])


def make_thumb(ring_s=None, phase=None, tip_len=None):
    ring_s = THUMB_RING_S if ring_s is None else ring_s
    thumb = shape.Thumb(root=(0.318, -0.09, 0.02), start_dir=(0.42, 0.85, -0.3), start_len=0.2,
                        end_dir=tuple(THUMB_END_DIR), end_len=0.16,
                        tip_len=THUMB_TIP_LEN if tip_len is None else tip_len,
                        rings=list(zip(ring_s, THUMB_COUNTS, THUMB_RADII)))
    return thumb, THUMB_PHASE if phase is None else phase


# Fixed rows of the table: index -> (what it is, coordinates).
FIXED_ROWS = {
    0: ("wrist corner", shape.WRIST_CORNER),
    296: ("back of the wrist", shape.WRIST_BACK),
    298: ("middle fingertip", shape.MIDDLE_TIP),
    547: ("thumb tip", shape.THUMB_TIP),
}
FIRST_TRIANGLES = [(431, 355, 432), (431, 432, 433), (433, 432, 434)]
LAST_TRIANGLE = (115, 119, 171)

BOUNDS = {"x": (-0.3775851, 0.5501366), "y": (-0.9993467, 1.1001936), "z": (-0.1759514, 0.2287123)}

# Region and band counts the pose fitting relies on.
EXPECTED_COUNTS = {
    "thumb": 59, "not a finger": 322, "finger 0": 46, "finger 1": 59, "finger 2": 57, "finger 3": 68,
    "tip 0": 8, "tip 1": 19, "tip 2": 22, "tip 3": 16, "thumb joint": 22, "thumb pad": 15, "wrist": 170,
}
EXPECTED_TIP_Y = [0.867, 1.020, 1.100, 1.004]


class Builder:
    def __init__(self):
        self.verts = []
        self.tris = []  # counter-clockwise seen from outside while building

    def add(self, p):
        self.verts.append(np.asarray(p, dtype=float))
        return len(self.verts) - 1

    def stitch(self, lower, lower_angles, upper, upper_angles):
        """Joins two loops that run the same way round their common axis,
        with len(lower) + len(upper) triangles."""
        a, b = len(lower), len(upper)
        start = lower_angles[0]
        rel_a = [(t - start) % TWO_PI for t in lower_angles] + [TWO_PI]
        rel_b = [((t - start + math.pi) % TWO_PI) - math.pi for t in upper_angles]
        j0 = min(range(b), key=lambda j: abs(rel_b[j]))
        ub = [rel_b[j0]]
        for k in range(1, b + 1):
            j = (j0 + k) % b
            step = (rel_b[j] - rel_b[(j - 1) % b]) % TWO_PI
            ub.append(ub[-1] + step)
        i = j = 0
        while i < a or j < b:
            advance_lower = j == b or (i < a and rel_a[i + 1] <= ub[j + 1])
            if advance_lower:
                self.tris.append((lower[i], lower[(i + 1) % a], upper[(j0 + j) % b]))
                i += 1
            else:
                self.tris.append((lower[i % a], upper[(j0 + j + 1) % b], upper[(j0 + j) % b]))
                j += 1

    def fan(self, loop, apex):
        for k in range(len(loop)):
            self.tris.append((loop[k], loop[(k + 1) % len(loop)], apex))


def resample_loop(fn, count, start_phi):
    """count points of the closed curve fn(phi) at equal arc length, the
    first at start_phi; returns (points, phis)."""
    fine = 720
    phis = start_phi + np.arange(fine + 1) * TWO_PI / fine
    pts = np.array([fn(p) for p in phis])
    seg = np.linalg.norm(np.diff(pts, axis=0), axis=1)
    arc = np.concatenate([[0.0], np.cumsum(seg)])
    targets = np.arange(count) * arc[-1] / count
    out_phi = np.interp(targets, arc, phis)
    return [fn(p) for p in out_phi], [p % TWO_PI for p in out_phi]


def loop_angles(points):
    """Angles for joining palm loops: the arc length along the loop, as a
    fraction of its whole length times 2 pi, counted from where the loop
    crosses the middle of the palm on the back of the hand."""
    pts = np.asarray(points)
    n = len(pts)
    centre, _, _ = shape.palm_centre(pts[0][1])
    seg = np.linalg.norm(np.roll(pts, -1, axis=0) - pts, axis=1)
    cum = np.concatenate([[0.0], np.cumsum(seg)[:-1]])
    total = seg.sum()
    start = None
    for k in range(n):
        a, b = pts[k], pts[(k + 1) % n]
        if a[0] <= centre[0] < b[0] and a[2] + b[2] > 2 * centre[2]:
            start = cum[k] + seg[k] * (centre[0] - a[0]) / (b[0] - a[0])
    assert start is not None, "loop does not cross the middle of the back"
    return [((c - start) / total % 1.0) * TWO_PI for c in cum]


def finger_ring_phis(n):
    return [TWO_PI * (k + 0.5) / n for k in range(n)]


def build(thumb=None):
    thumb, thumb_phase = thumb or make_thumb()
    b = Builder()
    info = {}
    # Palm body.
    loops = []
    for k, (y, n) in enumerate(PALM_RINGS):
        start = 1.5 * math.pi if k == 1 else 0.0
        pts, phis = resample_loop(lambda p, y=y: shape.palm_point(y, p), n, start)
        if k == 0:
            centre, _, _ = shape.palm_centre(y)
            pts = [centre + (q - centre) * WRIST_OPENING for q in pts]
        if k == 1:
            pts[0] = shape.WRIST_CORNER.copy()
            # The rest of the rim sits a hair above the corner.
            for q in pts[1:]:
                q[1] = -0.9985
        idx = [b.add(p) for p in pts]
        loops.append((idx, loop_angles([b.verts[i] for i in idx])))
    info["wrist_loop"] = loops[0][0]
    # Row 296 is the top of the loop behind the rim.
    second = loops[2][0]
    top = min(second, key=lambda i: np.linalg.norm(b.verts[i][[0, 2]] - shape.WRIST_BACK[[0, 2]]))
    b.verts[top] = shape.WRIST_BACK.copy()
    info["wrist_back"] = top
    info["wrist_corner"] = loops[1][0][0]
    for k in range(len(loops) - 1):
        first = len(b.tris)
        b.stitch(loops[k][0], loops[k][1], loops[k + 1][0], loops[k + 1][1])
        if k == THUMB_HOLE_STRIP:
            strip = list(range(first, len(b.tris)))
            info["hole_strip"] = strip
    # The finger roots: one loop made of the four finger root loops.
    finger_roots = []
    for f, width in zip(shape.FINGERS, ROOT_WIDTHS):
        phis = finger_ring_phis(8)
        order = [6, 7, 0, 1, 2, 3, 4, 5]
        idx = {k: b.add(f.root_point(phis[k], width)) for k in order}
        finger_roots.append(idx)
    dorsal = [r[k] for r in finger_roots for k in (6, 7, 0, 1)]
    palmar = [r[k] for r in reversed(finger_roots) for k in (2, 3, 4, 5)]
    top_loop = dorsal + palmar
    b.stitch(loops[-1][0], loops[-1][1], top_loop, loop_angles([b.verts[i] for i in top_loop]))
    # Webs between neighbouring fingers.
    for r0, r1 in zip(finger_roots, finger_roots[1:]):
        b.tris.append((r0[1], r1[6], r1[5]))
        b.tris.append((r0[1], r1[5], r0[2]))
    # Finger tubes.
    info["finger_apex"] = []
    for f, root in zip(shape.FINGERS, finger_roots):
        phis = finger_ring_phis(8)
        prev = [root[k] for k in range(8)]
        prev_phi = phis
        for y, n in f.rings + f.tip_rings:
            ph = finger_ring_phis(n)
            idx = [b.add(f.point(y, p)) for p in ph]
            b.stitch(prev, prev_phi, idx, ph)
            prev, prev_phi = idx, ph
        apex = b.add(f.apex())
        b.fan(prev, apex)
        info["finger_apex"].append(apex)
    b.verts[info["finger_apex"][2]] = shape.MIDDLE_TIP.copy()
    # Thumb hole: the triangles of the strip nearest the hole's angle.
    strip = info["hole_strip"]

    def centroid_angle(t):
        c = sum(b.verts[i] for i in b.tris[t]) / 3
        return shape.palm_angle(c)
    best = min(range(len(strip)), key=lambda k: abs(((centroid_angle(strip[k]) - THUMB_HOLE_ANGLE + math.pi)
                                                    % TWO_PI) - math.pi))
    half = THUMB_HOLE_TRIANGLES // 2
    removed = {strip[(best + k) % len(strip)] for k in range(-half, THUMB_HOLE_TRIANGLES - half)}
    b.tris = [t for k, t in enumerate(b.tris) if k not in removed]
    hole = boundary_loops(b.tris)
    hole = [loop for loop in hole if set(loop) != set(info["wrist_loop"])]
    assert len(hole) == 1, "expected one hole for the thumb"
    hole = hole[0][::-1]  # the thumb's triangles run the hole's edges the other way
    p0, n0, e1, e2 = thumb.frame(0.0)
    hole_phi = [math.atan2(np.dot(b.verts[i] - p0, e2), np.dot(b.verts[i] - p0, e1)) for i in hole]
    prev, prev_phi = hole, hole_phi
    for s, n, radius in thumb.rings:
        ph = [TWO_PI * (k + 0.5) / n + thumb_phase for k in range(n)]
        idx = [b.add(thumb.ring_point(s, p, radius)) for p in ph]
        b.stitch(prev, prev_phi, idx, ph)
        prev, prev_phi = idx, ph
    apex = b.add(shape.THUMB_TIP)
    b.fan(prev, apex)
    info["thumb_apex"] = apex
    return np.array(b.verts), [tuple(t) for t in b.tris], info


def boundary_loops(tris):
    """Loops of edges used by one triangle, each walked along its triangles'
    own direction."""
    directed = {}
    for t in tris:
        for k in range(3):
            directed[(t[k], t[(k + 1) % 3])] = True
    nxt = {}
    for (u, v) in directed:
        if (v, u) not in directed:
            assert u not in nxt, "boundary passes a vertex twice"
            nxt[u] = v
    loops = []
    seen = set()
    for u in nxt:
        if u in seen:
            continue
        loop = [u]
        seen.add(u)
        w = nxt[u]
        while w != u:
            loop.append(w)
            seen.add(w)
            w = nxt[w]
        loops.append(loop)
    return loops


# --- Regions and bands, exactly as the pose fitting tests them -------------

def is_thumb(p):
    return p[0] > 0.28 and -0.22 < p[1] < 0.6


def finger_of(p):
    if p[1] < 0.18 or is_thumb(p):
        return -1
    if p[0] < -0.21:
        return 0
    if p[0] < -0.055:
        return 1
    if p[0] < 0.11:
        return 2
    return 3


def region_counts(v):
    c = Counter()
    for p in v:
        f = finger_of(p)
        if is_thumb(p):
            c["thumb"] += 1
            if 0.3 <= p[0] <= 0.39:
                c["thumb joint"] += 1
            if p[0] >= 0.48:
                c["thumb pad"] += 1
        if f < 0:
            c["not a finger"] += 1
        else:
            c[f"finger {f}"] += 1
            if p[1] >= 0.78:
                c[f"tip {f}"] += 1
            if 0.38 <= p[1] <= 0.46:
                c[f"joint1 {f}"] += 1
            if 0.67 <= p[1] <= 0.74:
                c[f"joint2 {f}"] += 1
        if p[1] < -0.25:
            c["wrist"] += 1
    return c


def tip_heights(v):
    tips = [-1e9] * 4
    for p in v:
        f = finger_of(p)
        if f >= 0:
            tips[f] = max(tips[f], p[1])
    return tips


# --- Order of the table ----------------------------------------------------

def relabel(v, tris, info):
    """Puts the fixed rows at their indices and the fixed triangles first and
    last; the other rows keep the order in which they were built."""
    wanted = {info["wrist_corner"]: 0, info["wrist_back"]: 296, info["finger_apex"][2]: 298,
              info["thumb_apex"]: 547}
    fixed = set(wanted)
    # Stored winding: the face normal points into the solid.
    tris = [(a, c, b) for a, b, c in tris]
    # First three triangles: a triangle on the back of the palm and its two
    # neighbours across its first two edges.
    owner = {}
    for k, t in enumerate(tris):
        for j in range(3):
            owner[(t[j], t[(j + 1) % 3])] = k
    first = None
    for k, t in enumerate(tris):
        c = sum(v[i] for i in t) / 3
        if c[2] < 0.1 or not (-0.45 < c[1] < -0.3) or abs(c[0]) > 0.1:
            continue
        for rot in range(3):
            a, bb, cc = t[rot], t[(rot + 1) % 3], t[(rot + 2) % 3]
            t1 = tris[owner[(bb, a)]]
            t3 = tris[owner[(cc, bb)]]
            x = [i for i in t1 if i not in (a, bb)][0]
            d = [i for i in t3 if i not in (bb, cc)][0]
            if x != d and not ({a, bb, cc, x, d} & fixed):
                first = (owner[(bb, a)], k, owner[(cc, bb)], {a: 431, bb: 432, cc: 433, x: 355, d: 434})
                break
        if first:
            break
    assert first, "no place for the first triangles"
    wanted.update(first[3])
    fixed = set(wanted)
    # Last triangle: one on the palm side near the wrist.
    last = None
    for k, t in enumerate(tris):
        c = sum(v[i] for i in t) / 3
        if k in first[:3] or set(t) & fixed or c[2] > 0.0 or not (-0.8 < c[1] < -0.6):
            continue
        last = k
        break
    assert last is not None
    for i, label in zip(tris[last], LAST_TRIANGLE):
        wanted[i] = label
    labels = [None] * len(v)
    for i, label in wanted.items():
        labels[i] = label
    free = iter(sorted(set(range(len(v))) - set(wanted.values())))
    for i in range(len(v)):
        if labels[i] is None:
            labels[i] = next(free)
    nv = np.zeros_like(v)
    for i, label in enumerate(labels):
        nv[label] = v[i]
    order = list(first[:3]) + [k for k in range(len(tris)) if k not in first[:3] and k != last] + [last]
    nt = []
    for k in order:
        nt.append(tuple(labels[i] for i in tris[k]))
    # Rotate the fixed triangles so that they read as listed.
    def rotate_to(t, lead):
        while t[0] != lead:
            t = (t[1], t[2], t[0])
        return t
    for k, want in enumerate(FIRST_TRIANGLES):
        nt[k] = rotate_to(nt[k], want[0])
    nt[-1] = rotate_to(nt[-1], LAST_TRIANGLE[0])
    return nv, nt


# --- Checks ----------------------------------------------------------------

def validate(v, t):
    problems = []
    if len(v) != VERTEX_COUNT:
        problems.append(f"{len(v)} vertices, not {VERTEX_COUNT}")
    if len(t) != TRIANGLE_COUNT:
        problems.append(f"{len(t)} triangles, not {TRIANGLE_COUNT}")
    used = set(i for tri in t for i in tri)
    if used != set(range(len(v))):
        problems.append(f"{len(v) - len(used)} vertices unused")
    keys = Counter(tuple(sorted(tri)) for tri in t)
    if any(n > 1 for n in keys.values()):
        problems.append("repeated triangles")
    for k, tri in enumerate(t):
        a, b, c = (v[i] for i in tri)
        if len(set(tri)) < 3 or np.linalg.norm(np.cross(b - a, c - a)) < 1e-9:
            problems.append(f"degenerate triangle {k}")
    directed = Counter((tri[k], tri[(k + 1) % 3]) for tri in t for k in range(3))
    if any(n > 1 for n in directed.values()):
        problems.append("inconsistent winding or an edge used more than twice")
    loops = boundary_loops(t)
    if len(loops) != 1 or len(loops[0]) != WRIST_EDGES:
        problems.append(f"open loops {[len(loop) for loop in loops]}, expected only the wrist of {WRIST_EDGES}")
    elif max(v[i][1] for i in loops[0]) > -0.99:
        problems.append("the open loop is not the wrist end")
    # Stored winding: normals into the solid, so the signed volume is negative.
    vol = sum(np.dot(v[a], np.cross(v[b], v[c])) for a, b, c in t) / 6
    if vol >= 0:
        problems.append(f"signed volume {vol:.4f}: normals do not point inwards")
    for axis, (lo, hi) in zip("xyz", BOUNDS.values()):
        k = "xyz".index(axis)
        if abs(v[:, k].min() - lo) > 5e-8 or abs(v[:, k].max() - hi) > 5e-8:
            problems.append(f"{axis} bounds {v[:, k].min():.7f}..{v[:, k].max():.7f}, want {lo}..{hi}")
    for i, (what, p) in FIXED_ROWS.items():
        if np.linalg.norm(v[i] - p) > 5e-8:
            problems.append(f"row {i} ({what}) is {v[i]}")
    if int(np.argmin(v[:, 0])) != 0 or int(np.argmin(v[:, 1])) != 0:
        problems.append("row 0 is not the lowest x and y")
    if int(np.argmax(v[:, 2])) != 296 or int(np.argmax(v @ THUMB_END_DIR)) != 547:
        problems.append("rows 296 / 547 are not the extremes")
    if list(t[:3]) != FIRST_TRIANGLES or tuple(t[-1]) != LAST_TRIANGLE:
        problems.append(f"first {t[:3]} last {t[-1]}")
    c = region_counts(v)
    for name, want in EXPECTED_COUNTS.items():
        if c[name] != want:
            problems.append(f"{name}: {c[name]} vertices, want {want}")
    for f in range(4):
        if c[f"joint1 {f}"] == 0 or c[f"joint2 {f}"] == 0:
            problems.append(f"finger {f} has an empty joint band")
    for f, (got, want) in enumerate(zip(tip_heights(v), EXPECTED_TIP_Y)):
        if abs(got - want) > 5e-4:
            problems.append(f"finger {f} tip at y {got:.4f}, want {want}")
    return problems


def thumb_problems(v, info):
    """How far the thumb is from its counts, and whether its apex is the
    farthest point along the end's direction (with a margin)."""
    c = region_counts(v)
    apex = info["thumb_apex"]
    others = np.delete(v, apex, axis=0)
    margin = v[apex] @ THUMB_END_DIR - (others @ THUMB_END_DIR).max()
    miss = abs(c["thumb"] - 59) + abs(c["thumb joint"] - 22) + abs(c["thumb pad"] - 15)
    return miss, margin


def tune_thumb(seed, tries):
    """Random search over the thumb's ring positions, turn and tip length;
    prints the best setting that meets the counts."""
    rng = np.random.default_rng(seed)
    best = None
    for _ in range(tries):
        gaps = 0.12 + rng.dirichlet(np.ones(5)) * 0.4
        gaps /= gaps.sum()
        ring_s = [0.0] + list(np.cumsum(gaps)[:-1]) + [1.0]
        phase = rng.uniform(-0.4, 0.4)
        tip_len = rng.uniform(0.04, 0.065)
        v, _, info = build(make_thumb(ring_s, phase, tip_len))
        miss, margin = thumb_problems(v, info)
        if miss or margin < 0.003:
            continue
        score = -gaps.std() - 0.05 * abs(phase) - 0.5 * tip_len
        if best is None or score > best[0]:
            best = (score, ring_s, phase, tip_len)
            print(f"THUMB_RING_S = {[round(x, 4) for x in ring_s]}\nTHUMB_PHASE = {phase:.4f}\n"
                  f"THUMB_TIP_LEN = {tip_len:.4f}\n  (margin {margin:.4f})", flush=True)
    return best


def report(v, t):
    c = region_counts(v)
    print("vertices", len(v), "triangles", len(t))
    print("  ".join(f"{k} {c[k]}" for k in sorted(c)))
    print("tips", " ".join(f"{y:.4f}" for y in tip_heights(v)))


def fmt(x):
    s = f"{x:.7f}"
    return "0.0000000" if s == "-0.0000000" else s


def cpp_table(v, t):
    out = ["// Generated by tools/hand/generate_hand_mesh.py; do not edit by hand.",
           "// The rest hand: thumb on +X, fingers towards +Y, palm facing -Z; open at",
           "// the wrist end, triangles wound with their normals into the solid.",
           '#include "hand/hand_mesh.h"', "",
           "const Vec3 handMeshVertices[kHandMeshVertexCount] = {"]
    out += [f"    {{{fmt(p[0])}, {fmt(p[1])}, {fmt(p[2])}}}," for p in v]
    out += ["};", "", "const int64_t handMeshTriangles[kHandMeshTriangleCount][3] = {"]
    out += [f"    {{{a}, {b}, {c}}}," for a, b, c in t]
    out += ["};", ""]
    return "\n".join(out)


def make_table(force):
    """The table's text, its rows and its triangles; stops on a failed check
    unless force."""
    v, t, info = build()
    report(v, t)
    v, t = relabel(v, t, info)
    # Round as the table stores the rows, and check what is stored.
    v = np.array([[float(fmt(x)) for x in p] for p in v])
    problems = validate(v, t)
    for p in problems:
        print("PROBLEM:", p)
    if problems and not force:
        sys.exit(1)
    return cpp_table(v, t), v, t


def header_count(name):
    import re
    with open(HEADER) as fh:
        m = re.search(r"constexpr int %s = (\d+);" % name, fh.read())
    return int(m.group(1)) if m else None


def make_arm_table(force):
    """The arm's table text; stops on a failed check unless force."""
    v, t, skin = arm.build()
    v = np.array([[float(fmt(x)) for x in p] for p in v])
    problems = arm.validate(v, t)
    for name, got in (("kHandArmVertexCount", len(v)), ("kHandArmTriangleCount", len(t))):
        if header_count(name) != got:
            problems.append(f"src/hand/hand_mesh.h: {name} is {header_count(name)}, the arm has {got}")
    print("arm: vertices", len(v), "triangles", len(t), "skin", skin)
    for p in problems:
        print("PROBLEM:", p)
    if problems and not force:
        sys.exit(1)
    return arm.cpp_table(v, t, skin, fmt), v, t


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=OUT_FILE)
    ap.add_argument("--views")
    ap.add_argument("--force", action="store_true", help="write the table even when a check fails")
    ap.add_argument("--arm", action="store_true", help="make the arm's table (src/hand/hand_arm_data.cpp)")
    ap.add_argument("--tune-thumb", type=int, metavar="TRIES", help="search the thumb's ring layout")
    ap.add_argument("--check", metavar="FILE",
                    help="write nothing; exit 1 when FILE is not the table this generator makes")
    args = ap.parse_args()
    if args.tune_thumb:
        if tune_thumb(1, args.tune_thumb) is None:
            sys.exit("no thumb layout meets the counts")
        return
    if args.arm:
        if args.check:
            sys.exit(generated_table.check(args.check, lambda: make_arm_table(args.force)[0]))
        text, v, t = make_arm_table(args.force)
        out = ARM_FILE if args.out == OUT_FILE else args.out
        with open(out, "w") as fh:
            fh.write(text)
        print("wrote", os.path.normpath(out))
        if args.views:
            import render_views
            for p in render_views.render_all(v, t, args.views):
                print(p)
        return
    if args.check:
        sys.exit(generated_table.check(args.check, lambda: make_table(args.force)[0]))
    text, v, t = make_table(args.force)
    with open(args.out, "w") as fh:
        fh.write(text)
    print("wrote", os.path.normpath(args.out))
    if args.views:
        import render_views
        for p in render_views.render_all(v, t, args.views):
            print(p)


if __name__ == "__main__":
    main()
