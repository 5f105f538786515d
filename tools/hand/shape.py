"""The rest shape of the hand: palm body, four fingers and the thumb.

Frame: X across the hand (thumb on +X), Y along it from the wrist end
(y = -1) to the fingertips, Z the thickness with the palm facing -Z. Seen
from the back (+Z) it is a left hand.

Every cross-section is a rounded loop around an axis, parameterised by an
angle phi measured from the back of the hand (+Z, phi = 0) towards +X; the
topology in generate_hand_mesh.py samples these loops.
"""
import math

import numpy as np


def interp(keys, y):
    """Piecewise linear look-up in a list of (y, value) pairs, clamped."""
    if y <= keys[0][0]:
        return keys[0][1]
    for (y0, v0), (y1, v1) in zip(keys, keys[1:]):
        if y <= y1:
            g = (y - y0) / (y1 - y0)
            g = g * g * (3 - 2 * g)
            return v0 + (v1 - v0) * g
    return keys[-1][1]


def superellipse(phi, power):
    """(s, c): sin and cos of phi bent towards a rounded rectangle."""
    s, c = math.sin(phi), math.cos(phi)
    e = 2.0 / power
    return math.copysign(abs(s) ** e, s), math.copysign(abs(c) ** e, c)


# --- Palm and back of the hand -------------------------------------------

# Ulnar (-X) and radial (+X) edges of the palm body along Y. Between the
# thumb's root and the knuckles the radial edge stays at x <= 0.28, where
# the thumb begins.
ULNAR_EDGE = [(-1.0, -0.3775851), (-0.965, -0.3768), (-0.8, -0.3745), (-0.55, -0.372),
              (-0.3, -0.366), (-0.02, -0.356), (0.15, -0.352)]
RADIAL_EDGE = [(-1.0, 0.13), (-0.965, 0.15), (-0.8, 0.215), (-0.6, 0.27), (-0.45, 0.298),
               (-0.33, 0.302), (-0.25, 0.285), (-0.23, 0.2765), (-0.02, 0.268), (0.15, 0.265)]
# Height of the back at its ridge, and how far it falls to the edges.
BACK_RIDGE = [(-1.0, 0.2155), (-0.965, 0.2287123), (-0.8, 0.2235), (-0.55, 0.207),
              (-0.3, 0.188), (-0.02, 0.160), (0.15, 0.150)]
BACK_FALL = [(-1.0, 0.03), (-0.965, 0.035), (-0.8, 0.05), (-0.55, 0.06), (-0.02, 0.045), (0.15, 0.04)]
RIDGE_X = -0.0309283
# Palm surface: the hollow of the palm and the pads of the thenar (thumb
# side) and hypothenar (little finger side) eminences.
PALM_FLOOR = [(-1.0, -0.010), (-0.965, -0.022), (-0.8, -0.030), (-0.55, -0.030),
              (-0.3, -0.024), (-0.02, -0.006), (0.15, 0.004)]
THENAR = [(-1.0, 0.0), (-0.9, -0.030), (-0.7, -0.060), (-0.45, -0.058), (-0.25, -0.035),
          (-0.1, -0.012), (0.0, 0.0)]
HYPOTHENAR = [(-1.0, 0.0), (-0.9, -0.022), (-0.7, -0.036), (-0.45, -0.032), (-0.2, -0.015),
              (-0.02, -0.004), (0.1, 0.0)]
# Distal palm pads below the finger roots.
DISTAL_PAD = [(-0.3, 0.0), (-0.12, -0.012), (-0.02, -0.016), (0.1, 0.0)]
# Knuckles: bumps on the back over each finger's root.
KNUCKLE_BUMP = [(-0.25, 0.0), (-0.1, 0.012), (-0.02, 0.022), (0.06, 0.012), (0.15, 0.0)]


def palm_top(y, x):
    lo, hi = interp(ULNAR_EDGE, y), interp(RADIAL_EDGE, y)
    u = (x - RIDGE_X) / ((RIDGE_X - lo) if x < RIDGE_X else (hi - RIDGE_X))
    z = interp(BACK_RIDGE, y) - interp(BACK_FALL, y) * u * u
    bump = interp(KNUCKLE_BUMP, y)
    if bump > 0:
        for f in FINGERS:
            z += bump * f.knuckle * math.exp(-((x - f.x_base) / 0.045) ** 2)
    return z


def palm_bottom(y, x):
    lo, hi = interp(ULNAR_EDGE, y), interp(RADIAL_EDGE, y)
    u = (x - lo) / (hi - lo)  # 0 at the ulnar edge, 1 at the radial edge
    z = interp(PALM_FLOOR, y)
    z += interp(THENAR, y) * math.exp(-((u - 0.8) / 0.2) ** 2)
    z += interp(HYPOTHENAR, y) * math.exp(-((u - 0.13) / 0.16) ** 2)
    z += interp(DISTAL_PAD, y) * (0.6 + 0.4 * math.cos(u * 8 * math.pi) ** 2)
    return z


def palm_point(y, phi):
    """The palm body's surface at height y; phi from the back towards +X."""
    lo, hi = interp(ULNAR_EDGE, y), interp(RADIAL_EDGE, y)
    s, c = superellipse(phi, 2.4)
    x = 0.5 * (lo + hi) + 0.5 * (hi - lo) * s
    top, bottom = palm_top(y, x), palm_bottom(y, x)
    mid = 0.5 * (top + bottom)
    z = mid + (top - mid) * c if c >= 0 else mid + (mid - bottom) * c
    return np.array([x, y, z])


def palm_centre(y):
    lo, hi = interp(ULNAR_EDGE, y), interp(RADIAL_EDGE, y)
    return np.array([0.5 * (lo + hi), y, 0.5 * (interp(BACK_RIDGE, y) + interp(PALM_FLOOR, y))]), \
        0.5 * (hi - lo), 0.5 * (interp(BACK_RIDGE, y) - interp(PALM_FLOOR, y))


def palm_angle(p):
    """Angle of a point around the palm axis, for joining loops."""
    centre, half_w, half_t = palm_centre(p[1])
    return math.atan2((p[0] - centre[0]) / half_w, (p[2] - centre[2]) / half_t) % (2 * math.pi)


# --- Fingers ---------------------------------------------------------------

class Finger:
    def __init__(self, name, x_base, x_tip, tip_y, width, web_y, knuckle, rings, tip_rings):
        self.name = name
        self.x_base = x_base      # centre at the knuckle line
        self.x_tip = x_tip        # centre at the tip
        self.tip_y = tip_y        # y of the apex
        self.width = width        # half width at the root
        self.web_y = web_y        # y of the root loop shared with the palm
        self.knuckle = knuckle    # size of the knuckle bump
        self.rings = rings        # (y, vertex count) below the fingertip band
        self.tip_rings = tip_rings  # (y, vertex count) in the fingertip band, apex excluded

    def centre(self, y):
        g = (y + 0.02) / (self.tip_y + 0.02)
        x = self.x_base + (self.x_tip - self.x_base) * g
        z = 0.088 - 0.012 * g
        return x, z

    def dome(self):
        return self.half_width(self.tip_y)

    def half_width(self, y):
        g = max(0.0, (y - self.web_y) / (self.tip_y - self.web_y))
        w = self.width * (1.0 - 0.24 * g)
        # Slight swelling at the two finger joints.
        w += 0.005 * math.exp(-((y - 0.40) / 0.04) ** 2) + 0.004 * math.exp(-((y - 0.72) / 0.035) ** 2)
        return w

    def point(self, y, phi):
        xc, zc = self.centre(y)
        w = self.half_width(y)
        top = 0.84 * w
        bottom = 0.90 * w
        # The finger's root is fuller on the palm side, where it meets the pads.
        bottom *= 1.0 + 0.25 * min(1.0, max(0.0, (0.3 - y) / (0.3 - self.web_y)))
        # A fuller pad under the last phalanx, and a squarer section there.
        nail = min(1.0, max(0.0, (y - 0.74) / 0.08))
        bottom *= 1.0 + 0.08 * math.sin(math.pi * min(1.0, max(0.0, (y - 0.74) / (self.tip_y - 0.74))))
        power = 2.3 + 0.5 * nail
        scale = 1.0
        d = self.dome()
        if y > self.tip_y - d:
            h = (y - (self.tip_y - d)) / d
            scale = math.sqrt(max(0.0, 1.0 - h * h))
        s, c = superellipse(phi, power)
        x = xc + w * s * scale
        z = zc + (top * c if c >= 0 else bottom * c) * scale
        # The back of the distal phalanx is flattened where the nail lies.
        if c > 0 and y > 0.74:
            z -= 0.012 * c * c * nail * scale
        return np.array([x, y, z])

    def root_point(self, phi, root_width):
        """The finger's root loop, shared with the palm: squarer and wider
        than the finger, so that neighbouring roots meet at the webs."""
        xc, zc = self.centre(self.web_y)
        w = self.half_width(self.web_y)
        s, c = superellipse(phi, 3.6)
        x = xc + root_width * s
        z = zc + (0.84 * w * c if c >= 0 else 1.125 * w * c)
        return np.array([x, self.web_y, z])

    def apex(self):
        xc, zc = self.centre(self.tip_y)
        return np.array([xc, self.tip_y, zc - 0.004])


FINGERS = [
    Finger("little", -0.290, -0.284, 0.867, 0.064, 0.06, 0.55,
           [(0.22, 8), (0.31, 8), (0.42, 8), (0.57, 7), (0.70, 7)], [(0.83, 7)]),
    Finger("ring", -0.1325, -0.127, 1.020, 0.0715, 0.10, 0.85,
           [(0.23, 8), (0.40, 8), (0.52, 8), (0.62, 8), (0.72, 8)], [(0.81, 8), (0.905, 6), (0.99, 4)]),
    Finger("middle", 0.026, 0.046, 1.1001936, 0.075, 0.12, 1.0,
           [(0.25, 9), (0.40, 9), (0.56, 9), (0.72, 8)], [(0.82, 8), (0.95, 7), (1.07, 6)]),
    Finger("index", 0.190, 0.184, 1.004, 0.076, 0.10, 0.95,
           [(0.21, 8), (0.31, 9), (0.40, 9), (0.51, 9), (0.62, 9), (0.72, 8)], [(0.82, 8), (0.965, 7)]),
]

MIDDLE_TIP = np.array([0.0511431, 1.1001936, 0.0750487])
THUMB_TIP = np.array([0.53907, 0.4682404, -0.1749434])
WRIST_CORNER = np.array([-0.3775851, -0.9993467, 0.1018349])
WRIST_BACK = np.array([-0.0309283, -0.964659, 0.2287123])


# --- Thumb -----------------------------------------------------------------

class Thumb:
    """A tube along a curved centre line from its root on the palm's radial
    side to the tip; its rings turn from facing +X at the root to facing
    along the centre line. The centre line leaves the palm forwards and
    turns out and down towards the palm side; the tip is the thumb's
    farthest point along the end's direction."""

    def __init__(self, root, start_dir, start_len, end_dir, end_len, tip_len, rings):
        self.root = np.array(root, dtype=float)
        d0 = np.array(start_dir, dtype=float)
        d1 = np.array(end_dir, dtype=float)
        self.end_dir = d1 / np.linalg.norm(d1)
        self.end = THUMB_TIP - self.end_dir * tip_len
        self.c1 = self.root + d0 / np.linalg.norm(d0) * start_len
        self.c2 = self.end - self.end_dir * end_len
        self.rings = rings  # (s along the centre line 0..1, vertex count, (radius to the back, radius across))

    def curve(self, s):
        a, b, c, d = self.root, self.c1, self.c2, self.end
        u = 1 - s
        p = u ** 3 * a + 3 * u * u * s * b + 3 * u * s * s * c + s ** 3 * d
        t = 3 * u * u * (b - a) + 6 * u * s * (c - b) + 3 * s * s * (d - c)
        return p, t / np.linalg.norm(t)

    def frame(self, s):
        p, t = self.curve(s)
        root_normal = np.array([1.0, 0.15, -0.35])
        root_normal /= np.linalg.norm(root_normal)
        g = min(1.0, s / 0.35)
        g = g * g * (3 - 2 * g)
        n = (1 - g) * root_normal + g * t
        n /= np.linalg.norm(n)
        # e1 towards the back of the thumb (the nail side), e2 = n x e1.
        back = np.array([0.55, -0.25, 0.8])
        e1 = back - n * np.dot(back, n)
        e1 /= np.linalg.norm(e1)
        e2 = np.cross(n, e1)
        return p, n, e1, e2

    def ring_point(self, s, phi, radius):
        p, n, e1, e2 = self.frame(s)
        a, b = radius
        return p + e1 * (a * math.cos(phi)) + e2 * (b * math.sin(phi))
