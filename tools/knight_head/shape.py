"""The knight's horse head as a sampled implicit solid (inside where f < 0).

The head is carved the way a turner's knight is: a side silhouette (the
midline outline in the y-z plane, muzzle to +Y) is given a thickness that
varies over the head, with rounded edges; the mane is a narrower crest along
the back, and ears, eyes and nostrils are added or cut as small
solids.
"""
import numpy as np

# Midline outline, (y, z), walked round; smoothed by a Catmull-Rom spline.
# The bottom runs far below the cut plane so it never narrows the neck where
# it enters the pedestal. Named points are used to place the mane.
PROFILE = [
    ("", 0.285, -0.40),
    ("", 0.285, 0.16),
    ("", 0.285, 0.24),
    ("", 0.282, 0.32),
    ("", 0.245, 0.40),
    ("", 0.185, 0.475),
    ("", 0.125, 0.535),
    ("throat", 0.085, 0.590),
    ("", 0.085, 0.625),
    ("", 0.115, 0.650),
    ("", 0.175, 0.662),
    ("", 0.240, 0.670),
    ("chin", 0.300, 0.680),
    ("", 0.340, 0.697),
    ("", 0.362, 0.722),
    ("mouth", 0.360, 0.748),
    ("", 0.383, 0.768),
    ("", 0.396, 0.800),
    ("", 0.396, 0.845),
    ("", 0.386, 0.885),
    ("", 0.360, 0.925),
    ("", 0.315, 0.975),
    ("", 0.265, 1.030),
    ("", 0.210, 1.085),
    ("", 0.150, 1.130),
    ("", 0.095, 1.155),
    ("poll", 0.035, 1.168),
    ("", -0.030, 1.160),
    ("mane_top", -0.090, 1.135),
    ("", -0.170, 1.090),
    ("", -0.255, 1.020),
    ("", -0.325, 0.925),
    ("", -0.372, 0.820),
    ("", -0.391, 0.740),
    ("", -0.397, 0.660),
    ("", -0.391, 0.575),
    ("", -0.373, 0.490),
    ("", -0.350, 0.400),
    ("", -0.332, 0.320),
    ("", -0.322, 0.240),
    ("mane_low", -0.335, 0.16),
    ("", -0.335, -0.40),
]
SPAN_SAMPLES = 12


def named(name):
    return [i for i, p in enumerate(PROFILE) if p[0] == name][0]


def catmull_rom_closed(points, samples_per_span=SPAN_SAMPLES):
    pts = np.array(points, dtype=float)
    n = len(pts)
    out = []
    for i in range(n):
        p0, p1, p2, p3 = pts[(i - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        for s in range(samples_per_span):
            t = s / samples_per_span
            t2, t3 = t * t, t * t * t
            out.append(0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2
                              + (-p0 + 3 * p1 - 3 * p2 + p3) * t3))
    return np.array(out)


def polygon_distance(poly, py, pz):
    """Signed distance to a closed polygon (positive inside) and the outline
    parameter of the nearest point, in control-point units."""
    q = np.stack([py.ravel(), pz.ravel()], axis=1)
    a = poly
    b = np.roll(poly, -1, axis=0)
    best = np.full(len(q), np.inf)
    param = np.zeros(len(q))
    inside = np.zeros(len(q), dtype=bool)
    for s in range(len(a)):
        pa, pb = a[s], b[s]
        e = pb - pa
        w = q - pa
        t = np.clip((w @ e) / max(e @ e, 1e-18), 0, 1)
        d = np.sum((w - t[:, None] * e) ** 2, axis=1)
        closer = d < best
        best = np.where(closer, d, best)
        param = np.where(closer, (s + t) / SPAN_SAMPLES, param)
        cond = (pa[1] > q[:, 1]) != (pb[1] > q[:, 1])
        xint = pa[0] + (q[:, 1] - pa[1]) * (pb[0] - pa[0]) / np.where(pb[1] != pa[1], pb[1] - pa[1], 1)
        inside ^= cond & (q[:, 0] < xint)
    d = np.sqrt(best)
    return np.where(inside, d, -d).reshape(py.shape), param.reshape(py.shape)


def smooth_table(x, xp, fp):
    """Monotone cubic interpolation of a table (flat beyond its ends)."""
    xp = np.asarray(xp, dtype=float)
    fp = np.asarray(fp, dtype=float)
    h = np.diff(xp)
    d = np.diff(fp) / h
    m = np.zeros_like(fp)
    m[1:-1] = np.where(d[:-1] * d[1:] > 0, 2 / (1 / np.where(d[:-1] == 0, 1, d[:-1]) + 1 / np.where(d[1:] == 0, 1, d[1:])), 0)
    x = np.clip(x, xp[0], xp[-1])
    k = np.clip(np.searchsorted(xp, x) - 1, 0, len(xp) - 2)
    t = (x - xp[k]) / h[k]
    h00 = (1 + 2 * t) * (1 - t) ** 2
    h10 = t * (1 - t) ** 2
    h01 = t * t * (3 - 2 * t)
    h11 = t * t * (t - 1)
    return h00 * fp[k] + h10 * h[k] * m[k] + h01 * fp[k + 1] + h11 * h[k] * m[k + 1]


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


def gauss(y, z, cy, cz, sy, sz):
    return np.exp(-((y - cy) / sy) ** 2 - ((z - cz) / sz) ** 2)


# The back edge of the lower jaw, from the throat up to below the ears, and
# the line under the jaw from the throat to the chin: the head is carved as a
# plate standing slightly proud of the neck behind the first.
JAW_CENTRE, JAW_RADIUS = (0.55, 0.92), 0.573
JAW_UNDER = ((0.085, 0.585), (0.300, 0.665))
EYE = (0.118, 0.185, 0.990)
EYE_BROW = (0.105, 0.160, 1.040)


def line_distance(y, z, line):
    """Signed distance to a line, positive on the left of its direction."""
    (y0, z0), (y1, z1) = line
    dy, dz = y1 - y0, z1 - z0
    L = np.hypot(dy, dz)
    return ((y - y0) * -dz + (z - z0) * dy) / L * -1.0


def jaw_distance(y, z):
    """Signed distance to the back edge of the jaw, positive on the head."""
    return JAW_RADIUS - np.hypot(y - JAW_CENTRE[0], z - JAW_CENTRE[1])


def head_weight(y, z):
    """0 on the neck, 1 on the head."""
    return smoothstep(-0.03, 0.03, jaw_distance(y, z))


def face_param(y, z):
    """Along the face, from the poll (0) to the muzzle (1)."""
    return ((y - 0.04) * 0.74 + (z - 1.14) * -0.67) / 0.50


def neck_width(z):
    return smooth_table(z, [0.1, 0.205, 0.25, 0.32, 0.42, 0.55, 0.70, 0.95, 1.2],
                        [0.34, 0.32, 0.265, 0.21, 0.17, 0.145, 0.128, 0.122, 0.12])


def neck_rounding(z):
    return smooth_table(z, [0.1, 0.205, 0.28, 0.40, 0.7, 1.2], [0.32, 0.30, 0.20, 0.13, 0.10, 0.09])


def head_width(y, z):
    u = face_param(y, z)
    w = smooth_table(u, [-0.2, 0.1, 0.35, 0.6, 0.85, 1.0, 1.2], [0.125, 0.13, 0.13, 0.11, 0.095, 0.10, 0.10])
    # The jowl: the round cheek at the back of the lower jaw.
    return w + 0.035 * gauss(y, z, 0.12, 0.78, 0.10, 0.09)


def relief(x, t, W, R):
    """Rounded thickened outline: zero where |x| = W sqrt(1 - (1 - t/R)^2)."""
    g = np.maximum(0.0, 1.0 - t / R)
    return (x / W) ** 2 + g ** 2 - 1.0


def sd_ellipsoid(x, y, z, c, r):
    k0 = np.sqrt(((x - c[0]) / r[0]) ** 2 + ((y - c[1]) / r[1]) ** 2 + ((z - c[2]) / r[2]) ** 2)
    k1 = np.sqrt(((x - c[0]) / r[0] ** 2) ** 2 + ((y - c[1]) / r[1] ** 2) ** 2 + ((z - c[2]) / r[2] ** 2) ** 2)
    return k0 * (k0 - 1.0) / np.maximum(k1, 1e-12)


def sd_leaf(x, y, z, base, tip, half_w, half_t, front):
    """A pointed leaf (ear): elliptic section half_w across 'front'-perpendicular,
    half_t along 'front', shrinking to nothing at the tip."""
    base = np.array(base, dtype=float)
    tip = np.array(tip, dtype=float)
    axis = tip - base
    L = np.linalg.norm(axis)
    axis /= L
    fr = np.array(front, dtype=float)
    fr -= axis * (fr @ axis)
    fr /= np.linalg.norm(fr)
    side = np.cross(axis, fr)
    p = np.stack([x - base[0], y - base[1], z - base[2]], axis=-1)
    h = p @ axis / L
    a = p @ side
    b = p @ fr
    # profile of the leaf along its length: swelling to its widest a third of
    # the way up, then running to a point
    s = np.clip(h, 0, 1)
    k = np.where(s < 0.3, 0.8 + 0.2 * np.sin(s / 0.3 * np.pi / 2), np.cos((s - 0.3) / 0.7 * np.pi / 2) ** 0.8)
    k = np.maximum(k, 1e-3)
    e = np.sqrt((a / (half_w * k)) ** 2 + (b / (half_t * k)) ** 2)
    d = (e - 1.0) * np.minimum(half_w, half_t) * k
    d = np.maximum(d, np.maximum(-h * L, (h - 1) * L))
    return d


def smin(a, b, k):
    h = np.clip(0.5 + 0.5 * (b - a) / k, 0, 1)
    return b + (a - b) * h - k * h * (1 - h)


def smax(a, b, k):
    return -smin(-a, -b, k)


def to_distance(f, h):
    gx, gy, gz = np.gradient(f, h)
    gn = np.sqrt(gx * gx + gy * gy + gz * gz)
    return np.clip(f / np.maximum(gn, 1e-6), -0.2, 0.2)


def field(xs, ys, zs):
    h = xs[1] - xs[0]
    poly = catmull_rom_closed([(p[1], p[2]) for p in PROFILE])
    Y2, Z2 = np.meshgrid(ys, zs, indexing="ij")
    t, s = polygon_distance(poly, Y2, Z2)
    s1 = jaw_distance(Y2, Z2)
    s2 = -line_distance(Y2, Z2, JAW_UNDER)
    # The mane runs along the back from behind the ears to low on the neck.
    i0, i1 = named("mane_top"), named("mane_low")
    mz = smoothstep(i0 - 1.0, i0 + 0.5, s) * (1 - smoothstep(i1 - 0.5, i1 + 1.0, s))
    X, Y, Z = np.meshgrid(xs, ys, zs, indexing="ij")
    ax = np.abs(X)
    # Neck, reaching a little way under the head plate.
    tn = np.minimum(t - 0.035 * mz, np.maximum(-s1, -s2) + 0.06)
    neck = relief(ax, tn[None], neck_width(Z2)[None], neck_rounding(Z2)[None])
    neck = to_distance(neck, h)
    # Head plate.
    th = np.minimum(t, np.minimum(s1, s2))
    head = relief(ax, th[None], head_width(Y2, Z2)[None], 0.06)
    head = to_distance(head, h)
    # The jaw's edge stands out low on the head and fades out towards the ears.
    d = smin(neck, head, 0.01 + 0.05 * smoothstep(0.92, 1.06, Z2)[None])
    mane = relief(ax, t[None], 0.07, 0.08)
    mane = to_distance(mane, h)
    mane = np.where(mz[None] > 0.02, mane + (1 - mz[None]) * 0.08, 0.2)
    d = smin(d, mane, 0.025)
    # Ears.
    ear = sd_leaf(ax, Y, Z, (0.075, 0.065, 1.10), (0.166, 0.077, 1.327), 0.045, 0.055, (0.3, 1.0, 0.0))
    d = smin(d, ear, 0.025)
    # Eyes under their brows.
    brow = sd_ellipsoid(ax, Y, Z, EYE_BROW, (0.045, 0.070, 0.030))
    d = smin(d, brow, 0.015)
    eye = sd_ellipsoid(ax, Y, Z, EYE, (0.035, 0.045, 0.032))
    d = smin(d, eye, 0.008)
    # Nostrils.
    nostril = sd_ellipsoid(ax, Y, Z, (0.055, 0.405, 0.835), (0.028, 0.03, 0.036))
    d = smax(d, -nostril, 0.012)
    return d
