"""The arm behind the hand: a bare forearm leaving the wrist and a sleeve over
it, with a cuff and folds, reaching far back, bending up behind the cuff.

The arm is built in the posed hand frame (the rest frame with the wrist
shortened as the pose fitting shortens it, times the pose scale 1.5), where
the wrist and the back of the palm never move: one arm serves every pose.
Its cross-sections follow the palm body's loop at the wrist (shape.py),
scaled about the wrist's centre line and rounded further back; the forearm's
first loop lies just inside the hand, so the arm comes out of the wrist
without a step. The surface is closed: a fan inside the hand and a fan at the
far end of the sleeve.
"""
import math

import numpy as np

import shape

POSE_SCALE = 1.5
RING_POINTS = 18
TWO_PI = 2 * math.pi
# The palm body's loop the arm follows: the wrist below the rounded end cap.
WRIST_Y = -0.86


def shortened(y):
    """A rest y as the pose fitting shortens the wrist."""
    return (y + 0.25) * 0.45 - 0.25 if y < -0.25 else y


# Loops along the arm, in the shortened rest frame: (y, scale of the wrist
# loop, roundness 0..1, fold depth). The first loops are bare skin, the rest
# sleeve.
FOREARM = [(-0.40, 0.93, 0.0, 0.0), (-0.46, 0.985, 0.0, 0.0), (-0.53, 1.06, 0.05, 0.0),
           (-0.61, 1.08, 0.15, 0.0), (-0.70, 1.09, 0.3, 0.0), (-0.78, 1.10, 0.4, 0.0)]
CUFF = [(-0.783, 1.22, 0.45, 0.0), (-0.80, 1.29, 0.45, 0.0), (-0.84, 1.31, 0.45, 0.0),
        (-0.93, 1.30, 0.5, 0.0), (-0.97, 1.26, 0.5, 0.0), (-1.00, 1.25, 0.5, 0.0)]
SLEEVE_END = -6.0
# Behind the cuff the arm bends (the wrist flexed and turned, as when
# reaching down to a piece), over BEND_LENGTH, by BEND_DEG, towards the back
# of the hand and the little finger's side (BEND_SIDE_DEG from the back): the
# hand lies at 45 degrees, so the sleeve rises steeply and to the side of the
# left hand's own arm, out of the picture above the mover's view of the
# board. The hand comes in and draws back along the far sleeve's line, which
# the table carries as handArmDirection.
BEND_START = -0.95
BEND_LENGTH = 1.6
BEND_DEG = 30.0
BEND_SIDE_DEG = 35.0
# Loop spacing along the sleeve: close where the folds show near the cuff,
# wider far back.
SLEEVE_STEPS = [(-3.2, 0.23), (SLEEVE_END, 0.8)]


def sleeve_loops():
    loops = []
    y = -1.08
    while y > SLEEVE_END:
        g = min(1.0, (-1.0 - y) / 2.0)
        # Folds: the sleeve bunches in soft rings and creases along its length.
        bunch = 0.045 * math.sin((y + 1.0) * 7.3) * (1 - 0.5 * g)
        loops.append((y, 1.27 + 0.08 * g + bunch, 0.55 + 0.3 * g, 0.05 * (1 - 0.4 * g)))
        y -= next(step for until, step in SLEEVE_STEPS if y > until)
    loops.append((SLEEVE_END, 1.36, 0.85, 0.0))
    return loops


def unshortened(y):
    """The rest y that the wrist shortening takes to y."""
    return (y + 0.25) / 0.45 - 0.25 if y < -0.25 else y


def bend_angle(s):
    """The arm's turn at distance s behind the bend's start (shortened rest
    units): smooth from 0 to BEND_DEG."""
    g = min(1.0, max(0.0, s / BEND_LENGTH))
    return math.radians(BEND_DEG) * g * g * (3 - 2 * g)


def bend_axis():
    """The axis the arm turns about: the straight arm's direction (-Y) turns
    towards the back of the hand (+Z), leaning to the little finger's side
    (-X)."""
    side = math.radians(BEND_SIDE_DEG)
    towards = np.array([-math.sin(side), 0.0, math.cos(side)])
    axis = np.cross(np.array([0.0, -1.0, 0.0]), towards)
    return axis / np.linalg.norm(axis)


def turned(v, angle):
    """v turned by angle about bend_axis() (Rodrigues)."""
    u = bend_axis()
    return v * math.cos(angle) + np.cross(u, v) * math.sin(angle) + u * np.dot(u, v) * (1 - math.cos(angle))


def bent_centre(s, steps=200):
    """The bent centre line at distance s behind the bend's start, against
    the start."""
    p = np.zeros(3)
    h = s / steps
    for k in range(steps):
        p += turned(np.array([0.0, -1.0, 0.0]), bend_angle((k + 0.5) * h)) * h
    return p


def direction():
    """The far sleeve's direction, in the posed hand frame."""
    return turned(np.array([0.0, -1.0, 0.0]), math.radians(BEND_DEG))


def bend(p):
    """A point of the straight arm (shortened rest frame, loops across y)
    moved onto the bent arm: its loop turned with the centre line."""
    y = p[1]
    if y >= BEND_START:
        return p
    centre, _, _ = shape.palm_centre(WRIST_Y)
    start = np.array([centre[0], BEND_START, centre[2]])
    s = BEND_START - y
    offset = np.array([p[0] - centre[0], 0.0, p[2] - centre[2]])
    return start + bent_centre(s) + turned(offset, bend_angle(s))


def loop_point(y, scale, round_, fold, phi):
    """The arm's surface at shortened rest height y, angle phi (from the
    back, +Z, towards +X), in the posed hand frame. Inside the hand it
    follows the palm body's loop at its own height; behind the wrist, the
    wrist's loop."""
    base = max(unshortened(y), WRIST_Y)
    centre, half_w, half_t = shape.palm_centre(base)
    p = shape.palm_point(base, phi)
    dx, dz = p[0] - centre[0], p[2] - centre[2]
    # Rounder towards the elbow: blend towards an ellipse less flat than the wrist.
    r_w, r_t = half_w, max(half_t, 0.75 * half_w)
    ex, ez = r_w * math.sin(phi), r_t * math.cos(phi)
    dx, dz = dx + (ex - dx) * round_, dz + (ez - dz) * round_
    k = scale * (1 + fold * math.cos(3 * phi + 2.3 * y) * math.cos(5 * y))
    return bend(np.array([centre[0] + k * dx, y, centre[2] + k * dz])) * POSE_SCALE


def build():
    """Vertices, triangles (normals into the solid, as the hand's) and the
    number of leading triangles that are skin; the rest are sleeve."""
    phis = [TWO_PI * k / RING_POINTS for k in range(RING_POINTS)]
    verts = []
    rings = []
    skin_loops = len(FOREARM)
    for y, scale, round_, fold in FOREARM + CUFF + sleeve_loops():
        rings.append(list(range(len(verts), len(verts) + RING_POINTS)))
        verts += [loop_point(y, scale, round_, fold, phi) for phi in phis]
    start = len(verts)
    verts.append(sum(verts[i] for i in rings[0]) / RING_POINTS)
    end = len(verts)
    verts.append(sum(verts[i] for i in rings[-1]) / RING_POINTS)
    n = RING_POINTS
    skin, sleeve = [], []
    for k in range(n):
        skin.append((start, rings[0][(k + 1) % n], rings[0][k]))
    for r in range(len(rings) - 1):
        a, b = rings[r], rings[r + 1]
        out = skin if r + 1 < skin_loops else sleeve
        for k in range(n):
            k1 = (k + 1) % n
            out.append((a[k], a[k1], b[k1]))
            out.append((a[k], b[k1], b[k]))
    for k in range(n):
        sleeve.append((end, rings[-1][k], rings[-1][(k + 1) % n]))
    tris = skin + sleeve
    v = np.array(verts)
    vol = sum(np.dot(v[a], np.cross(v[b], v[c])) for a, b, c in tris) / 6
    if vol > 0:  # stored winding: normals into the solid
        tris = [(a, c, b) for a, b, c in tris]
    return v, tris, len(skin)


def validate(v, tris):
    from collections import Counter
    problems = []
    directed = Counter((t[k], t[(k + 1) % 3]) for t in tris for k in range(3))
    if any(c > 1 for c in directed.values()):
        problems.append("arm: inconsistent winding or an edge used more than twice")
    if any((b, a) not in directed for (a, b) in directed):
        problems.append("arm: the surface is not closed")
    for k, (a, b, c) in enumerate(tris):
        if np.linalg.norm(np.cross(v[b] - v[a], v[c] - v[a])) < 1e-9:
            problems.append(f"arm: degenerate triangle {k}")
    if len(set(i for t in tris for i in t)) != len(v):
        problems.append("arm: unused vertices")
    vol = sum(np.dot(v[a], np.cross(v[b], v[c])) for a, b, c in tris) / 6
    if vol >= 0:
        problems.append(f"arm: signed volume {vol:.4f}, normals do not point inwards")
    return problems


def cpp_table(v, tris, skin_count, fmt):
    out = ["// Generated by tools/hand/generate_hand_mesh.py --arm; do not edit by hand.",
           "// The arm behind the hand, in the posed hand frame (the same for every",
           "// pose): a bare forearm from inside the wrist, then a sleeve with a cuff",
           "// and folds reaching far back; closed, wound with normals into the solid.",
           '#include "hand/hand_mesh.h"', "",
           f"const int kHandArmSkinTriangleCount = {skin_count};",
           "const Vec3 handArmDirection = {" + ", ".join(fmt(c) for c in direction()) + "};", "",
           "const Vec3 handArmVertices[kHandArmVertexCount] = {"]
    out += [f"    {{{fmt(p[0])}, {fmt(p[1])}, {fmt(p[2])}}}," for p in v]
    out += ["};", "", "const int64_t handArmTriangles[kHandArmTriangleCount][3] = {"]
    out += [f"    {{{a}, {b}, {c}}}," for a, b, c in tris]
    out += ["};", ""]
    return "\n".join(out)
