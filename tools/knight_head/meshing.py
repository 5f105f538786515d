"""Mesh tools for the knight head generator: surface extraction from a sampled
field, plane clipping and quadric-error edge-collapse simplification.

Plain numpy and the standard library, so the generator runs on Debian's python3.
"""
import heapq
import math

import numpy as np


# --------------------------------------------------------------------------
# Surface nets: one vertex per grid cell crossed by the surface, one quad per
# grid edge crossed by it. Inside is f < 0; faces are wound counter-clockwise
# seen from outside.
# --------------------------------------------------------------------------

_CORNERS = [(0, 0, 0), (1, 0, 0), (0, 1, 0), (1, 1, 0), (0, 0, 1), (1, 0, 1), (0, 1, 1), (1, 1, 1)]
_EDGES = [(a, b) for a in range(8) for b in range(a + 1, 8)
          if sum(abs(_CORNERS[a][i] - _CORNERS[b][i]) for i in range(3)) == 1]


def surface_nets(f, xs, ys, zs):
    nx, ny, nz = f.shape
    inside = f < 0
    cx, cy, cz = nx - 1, ny - 1, nz - 1
    acc = np.zeros((cx, cy, cz, 3))
    cnt = np.zeros((cx, cy, cz))
    coords = [xs, ys, zs]
    for a, b in _EDGES:
        ca, cb = _CORNERS[a], _CORNERS[b]
        fa = f[ca[0]:ca[0] + cx, ca[1]:ca[1] + cy, ca[2]:ca[2] + cz]
        fb = f[cb[0]:cb[0] + cx, cb[1]:cb[1] + cy, cb[2]:cb[2] + cz]
        m = (fa < 0) != (fb < 0)
        t = np.where(m, fa / np.where(m, fa - fb, 1.0), 0.0)
        for axis in range(3):
            c = coords[axis]
            lo = c[:-1] if ca[axis] == 0 else c[1:]
            hi = c[:-1] if cb[axis] == 0 else c[1:]
            shape = [1, 1, 1]
            shape[axis] = -1
            lo = lo.reshape(shape)
            hi = hi.reshape(shape)
            p = lo + t * (hi - lo)
            acc[..., axis] += np.where(m, p, 0.0)
        cnt += m
    active = cnt > 0
    index = np.full((cx, cy, cz), -1, dtype=np.int64)
    index[active] = np.arange(active.sum())
    verts = acc[active] / cnt[active][:, None]

    quads = []
    # x edges: (i,j,k)-(i+1,j,k), cells around it in the (y, z) plane.
    e = inside[:-1, 1:-1, 1:-1] != inside[1:, 1:-1, 1:-1]
    for i, j, k in zip(*np.nonzero(e)):
        j, k = j + 1, k + 1
        q = [index[i, j - 1, k - 1], index[i, j, k - 1], index[i, j, k], index[i, j - 1, k]]
        quads.append(q if inside[i, j, k] else q[::-1])
    e = inside[1:-1, :-1, 1:-1] != inside[1:-1, 1:, 1:-1]
    for i, j, k in zip(*np.nonzero(e)):
        i, k = i + 1, k + 1
        q = [index[i - 1, j, k - 1], index[i - 1, j, k], index[i, j, k], index[i, j, k - 1]]
        quads.append(q if inside[i, j, k] else q[::-1])
    e = inside[1:-1, 1:-1, :-1] != inside[1:-1, 1:-1, 1:]
    for i, j, k in zip(*np.nonzero(e)):
        i, j = i + 1, j + 1
        q = [index[i - 1, j - 1, k], index[i, j - 1, k], index[i, j, k], index[i - 1, j, k]]
        quads.append(q if inside[i, j, k] else q[::-1])
    tris = []
    for a, b, c, d in quads:
        if np.sum((verts[a] - verts[c]) ** 2) <= np.sum((verts[b] - verts[d]) ** 2):
            tris.append((a, b, c))
            tris.append((a, c, d))
        else:
            tris.append((a, b, d))
            tris.append((b, c, d))
    return verts, np.array(tris, dtype=np.int64)


def signed_volume(v, t):
    a, b, c = v[t[:, 0]], v[t[:, 1]], v[t[:, 2]]
    return float(np.sum(np.einsum("ij,ij->i", a, np.cross(b, c))) / 6.0)


def edge_use(t):
    use = {}
    for tri in t:
        for k in range(3):
            a, b = int(tri[k]), int(tri[(k + 1) % 3])
            key = (min(a, b), max(a, b))
            use[key] = use.get(key, 0) + 1
    return use


def compact(v, t):
    used = np.unique(t)
    remap = np.full(len(v), -1, dtype=np.int64)
    remap[used] = np.arange(len(used))
    return v[used], remap[t]


# --------------------------------------------------------------------------
# Clipping by the plane z = z0, keeping z >= z0; new vertices are shared
# between the two triangles of a cut edge.
# --------------------------------------------------------------------------

def clip_below(v, t, z0, snap=1e-4):
    v = v.copy()
    near = np.abs(v[:, 2] - z0) < snap
    v[near, 2] = z0
    verts = [tuple(p) for p in v]
    cut = {}

    def cut_vertex(a, b):
        key = (min(a, b), max(a, b))
        if key not in cut:
            pa, pb = v[a], v[b]
            s = (z0 - pa[2]) / (pb[2] - pa[2])
            p = pa + s * (pb - pa)
            p[2] = z0
            cut[key] = len(verts)
            verts.append(tuple(p))
        return cut[key]

    out = []
    for tri in t:
        keep = [v[i, 2] >= z0 for i in tri]
        if all(keep):
            out.append(tuple(tri))
            continue
        if not any(keep):
            continue
        # Rotate so the polygon walk starts anywhere; Sutherland-Hodgman.
        poly = []
        for k in range(3):
            a, b = int(tri[k]), int(tri[(k + 1) % 3])
            ka, kb = v[a, 2] >= z0, v[b, 2] >= z0
            if ka:
                poly.append(a)
            if ka != kb and v[a, 2] != z0 and v[b, 2] != z0:
                poly.append(cut_vertex(a, b))
        # drop repeats
        clean = []
        for p in poly:
            if not clean or clean[-1] != p:
                clean.append(p)
        if len(clean) > 1 and clean[0] == clean[-1]:
            clean.pop()
        for k in range(1, len(clean) - 1):
            out.append((clean[0], clean[k], clean[k + 1]))
    verts = np.array(verts)
    out = np.array(out, dtype=np.int64)
    return compact(verts, out)


# --------------------------------------------------------------------------
# Quadric simplification of an open mesh whose boundary lies on two planes:
# the mirror plane x = 0 ("mid" vertices) and the cut plane z = z0 ("rim"
# vertices). Boundary vertices only slide onto a neighbour along their own
# boundary, so the boundary that is left is a subset of the original one;
# locked vertices never move or go.
# --------------------------------------------------------------------------

INTERIOR, MID, RIM, LOCKED = 0, 1, 2, 3


def _plane_quadric(n, p, w):
    d = -float(np.dot(n, p))
    q = np.array([n[0], n[1], n[2], d])
    return w * np.outer(q, q)


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


class Simplifier:
    def __init__(self, v, t, z0, locked=(), weight=None, boundary_weight=40.0, quality_weight=0.0):
        self.P = [tuple(map(float, p)) for p in v]
        self.F = [list(map(int, f)) for f in t]
        self.alive_f = [True] * len(self.F)
        self.alive_v = [True] * len(self.P)
        self.vf = [set() for _ in self.P]
        for fi, f in enumerate(self.F):
            for i in f:
                self.vf[i].add(fi)
        self.on_mid = [abs(p[0]) < 1e-9 for p in self.P]
        self.on_rim = [abs(p[2] - z0) < 1e-9 for p in self.P]
        locked = set(locked)
        self.kind = []
        for i in range(len(self.P)):
            if i in locked or (self.on_mid[i] and self.on_rim[i]):
                self.kind.append(LOCKED)
            elif self.on_mid[i]:
                self.kind.append(MID)
            elif self.on_rim[i]:
                self.kind.append(RIM)
            else:
                self.kind.append(INTERIOR)
        self.z0 = z0
        self.flip_limit = 0.3
        self.quality_weight = quality_weight
        self.Q = [np.zeros((4, 4)) for _ in self.P]
        # Area-weighted normal of the original surface each vertex stands
        # for; a merged vertex stands for both regions.
        self.N = [np.zeros(3) for _ in self.P]
        for f in self.F:
            a, b, c = (np.array(self.P[i]) for i in f)
            n = np.cross(b - a, c - a)
            area2 = np.linalg.norm(n)
            for i in f:
                self.N[i] = self.N[i] + n
            if area2 < 1e-18:
                continue
            n /= area2
            w = weight((a + b + c) / 3) if weight else 1.0
            K = _plane_quadric(n, a, w * area2 / 2)
            for i in f:
                self.Q[i] += K
        # Boundary edges keep their curve: a plane through the edge, at right
        # angles to the boundary's own plane.
        for (a, b), k in self._edge_counts().items():
            if k != 1:
                continue
            pa, pb = np.array(self.P[a]), np.array(self.P[b])
            e = pb - pa
            axis = np.array([1.0, 0, 0]) if self.on_mid[a] and self.on_mid[b] else np.array([0, 0, 1.0])
            n = np.cross(e, axis)
            ln = np.linalg.norm(n)
            if ln < 1e-15:
                continue
            n /= ln
            K = _plane_quadric(n, pa, boundary_weight * float(np.dot(e, e)))
            self.Q[a] += K
            self.Q[b] += K
        self.version = [0] * len(self.P)
        self.heap = []
        self.count = {k: 0 for k in (INTERIOR, MID, RIM, LOCKED)}
        for k in self.kind:
            self.count[k] += 1

    def _edge_counts(self):
        use = {}
        for fi, f in enumerate(self.F):
            if not self.alive_f[fi]:
                continue
            for k in range(3):
                a, b = f[k], f[(k + 1) % 3]
                key = (min(a, b), max(a, b))
                use[key] = use.get(key, 0) + 1
        return use

    def neighbours(self, i):
        s = set()
        for fi in self.vf[i]:
            s.update(self.F[fi])
        s.discard(i)
        return s

    def edge_faces(self, a, b):
        return [fi for fi in self.vf[a] if b in self.F[fi]]

    def _candidates(self, u, v):
        """Possible collapses of edge (u, v): (cost, removed, kept, position)."""
        ku, kv = self.kind[u], self.kind[v]
        border = len(self.edge_faces(u, v)) == 1
        Q = self.Q[u] + self.Q[v]

        def cost(p):
            h = np.array((p[0], p[1], p[2], 1.0))
            return float(h @ Q @ h)

        out = []
        if ku == INTERIOR and kv == INTERIOR:
            pu, pv = np.array(self.P[u]), np.array(self.P[v])
            opts = [pu, pv, (pu + pv) / 2]
            A = Q[:3, :3]
            try:
                if abs(np.linalg.det(A)) > 1e-12 * max(np.abs(A).max(), 1e-30) ** 3:
                    p = np.linalg.solve(A, -Q[:3, 3])
                    if np.linalg.norm(p - (pu + pv) / 2) < 2 * np.linalg.norm(pu - pv) + 1e-3:
                        opts.append(p)
            except np.linalg.LinAlgError:
                pass
            best = min(opts, key=cost)
            out.append((cost(best), u, v, tuple(best)))
            return out
        for r, k in ((u, v), (v, u)):
            kr = self.kind[r]
            if kr == INTERIOR:
                ok = True
            elif kr == MID:
                ok = border and self.on_mid[k]
            elif kr == RIM:
                ok = border and self.on_rim[k]
            else:
                ok = False
            if ok:
                # Free boundary points have to go in the end anyway: let them
                # go early, while the surface round them is still fine.
                scale = 1.0 if kr == INTERIOR else 0.02
                out.append((scale * cost(self.P[k]), r, k, self.P[k]))
        return out

    @staticmethod
    def _shape(a, b, c):
        """1 for an equilateral triangle, 0 for a degenerate one."""
        ab, bc, ca = _sub(b, a), _sub(c, b), _sub(a, c)
        n = _cross(ab, _sub(c, a))
        l2 = _dot(ab, ab) + _dot(bc, bc) + _dot(ca, ca)
        return 2 * math.sqrt(3) * math.sqrt(_dot(n, n)) / max(l2, 1e-18)

    def _quality_loss(self, r, k, p):
        """How much worse the worst triangle round the merged vertex gets."""
        before, after = 1.0, 1.0
        for fi in self.vf[r] | self.vf[k]:
            f = self.F[fi]
            old = [self.P[i] for i in f]
            before = min(before, self._shape(*old))
            if r in f and k in f:
                continue
            after = min(after, self._shape(*[p if i in (r, k) else self.P[i] for i in f]))
        return max(0.0, (1 - after) ** 2 - (1 - before) ** 2)

    def valid(self, r, k, p):
        nr, nk = self.neighbours(r), self.neighbours(k)
        shared = self.edge_faces(r, k)
        opp = set()
        for fi in shared:
            opp.update(self.F[fi])
        opp.discard(r)
        opp.discard(k)
        if (nr & nk) != opp:
            return False
        # Two boundary vertices joined by an inner edge would pinch the disk.
        if self.kind[r] != INTERIOR and self.kind[k] != INTERIOR and len(shared) != 1:
            return False
        if self.kind[r] == INTERIOR and self.kind[k] != INTERIOR and len(shared) != 2:
            return False
        if len(nr | nk) - 2 < 2:
            return False
        # Nor may a new inner edge join two boundary vertices.
        if self.kind[k] != INTERIOR:
            for j in nr - nk - {k}:
                if self.kind[j] != INTERIOR and len(self.edge_faces(r, j)) != 1:
                    return False
        for fi in self.vf[r] | self.vf[k]:
            f = self.F[fi]
            if r in f and k in f:
                continue
            a0, b0, c0 = [self.P[i] for i in f]
            a1, b1, c1 = [p if i in (r, k) else self.P[i] for i in f]
            n0 = _cross(_sub(b0, a0), _sub(c0, a0))
            n1 = _cross(_sub(b1, a1), _sub(c1, a1))
            l0, l1 = math.sqrt(_dot(n0, n0)), math.sqrt(_dot(n1, n1))
            if l1 < 1e-12:
                return False
            if l0 > 1e-14 and _dot(n0, n1) / (l0 * l1) < self.flip_limit:
                return False
            # Nor turn away from the surface it stands for, step by step.
            ref = sum((self.N[i] for i in f if i not in (r, k)), self.N[r] + self.N[k])
            lr = float(np.linalg.norm(ref))
            if lr > 1e-18 and _dot(n1, ref) / (l1 * lr) < self.flip_limit - 0.1:
                return False
        return True

    def push_edges_of(self, i):
        for j in self.neighbours(i):
            for cost, r, k, p in self._candidates(i, j):
                if self.quality_weight > 0:
                    cost += self.quality_weight * self._quality_loss(r, k, p)
                heapq.heappush(self.heap, (cost, r, k, self.version[r], self.version[k], p))

    def _rebuild(self):
        self.heap = []
        for i in range(len(self.P)):
            if self.alive_v[i]:
                self.push_edges_of(i)

    def _loop(self, allow, done, refresh=1500):
        """Collapses by cost. A candidate found invalid is dropped until one
        of its ends changes, so the queue is rebuilt now and then to give
        such candidates another chance."""
        since = 0
        while not done() and self.heap:
            if since >= refresh:
                self._rebuild()
                since = 0
            cost, r, k, vr, vk, p = heapq.heappop(self.heap)
            if not (self.alive_v[r] and self.alive_v[k]) or self.version[r] != vr or self.version[k] != vk:
                continue
            if not allow(self.kind[r]):
                continue
            if not self.valid(r, k, p):
                continue
            self.last_cost = cost
            self.collapse(r, k, p)
            since += 1

    def total(self):
        return sum(self.count.values())

    def run(self, target_total, log=None):
        """Removes every free rim vertex first (the rim is hidden), then
        collapses by cost until target_total vertices are left, of which none
        is a free boundary vertex."""
        self._rebuild()
        self._loop(lambda k: k == RIM, lambda: self.count[RIM] == 0)

        def allow(kind):
            excess = self.count[MID] + self.count[RIM]
            if kind in (MID, RIM):
                return True
            return self.total() - target_total > excess

        for flip_limit in (0.3, 0.0, -0.5):
            if flip_limit != 0.3 and log:
                log(f"stuck at {self.total()} vertices {self.count}; allowing folds down to {flip_limit}")
            self.flip_limit = flip_limit
            self._rebuild()
            self._loop(allow, lambda: self.total() <= target_total)
            if self.total() <= target_total:
                break
        if log:
            log(f"simplified to {self.total()} vertices: {self.count}, last cost {self.last_cost:.3g}")
        return self.total()

    def collapse(self, r, k, p):
        for fi in list(self.vf[r]):
            f = self.F[fi]
            if k in f:
                self.alive_f[fi] = False
                for i in f:
                    self.vf[i].discard(fi)
            else:
                self.F[fi] = [k if i == r else i for i in f]
                self.vf[k].add(fi)
        self.vf[r] = set()
        self.alive_v[r] = False
        self.count[self.kind[r]] -= 1
        self.P[k] = tuple(p)
        self.Q[k] = self.Q[k] + self.Q[r]
        self.N[k] = self.N[k] + self.N[r]
        self.version[k] += 1
        self.push_edges_of(k)

    def result(self):
        idx = [i for i in range(len(self.P)) if self.alive_v[i]]
        remap = {i: n for n, i in enumerate(idx)}
        v = np.array([self.P[i] for i in idx])
        t = np.array([[remap[i] for i in self.F[fi]] for fi in range(len(self.F)) if self.alive_f[fi]],
                     dtype=np.int64)
        return v, t, idx
