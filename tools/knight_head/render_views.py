#!/usr/bin/python3
"""Renders the knight's head table, standing on its pedestal, from several sides.

Flat-shaded orthographic views drawn with a small z-buffer rasteriser, written
as PNG files for a visual check of the head:

    /usr/bin/python3 tools/knight_head/render_views.py [out_dir]

Reads src/geometry/knight_head_data.cpp; out_dir defaults to /tmp/knight-views.
Faces seen from behind are drawn red, so a wrongly wound triangle shows at once.
"""
import math
import os
import re
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
DATA_FILE = os.path.join(HERE, "..", "..", "src", "geometry", "knight_head_data.cpp")

PEDESTAL_PROFILE = [(0.34, 0.0), (0.42, 0.07), (0.42, 0.16), (0.29, 0.23)]


def read_table(path, vertices_name, triangles_name):
    """The vertex and triangle tables of a generated source file."""
    text = open(path).read()
    vblock = text.split(vertices_name)[-1].split("};")[0]
    verts = [tuple(float(v) for v in m) for m in
             re.findall(r"\{\s*(-?[\d.]+),\s*(-?[\d.]+),\s*(-?[\d.]+)\s*\}", vblock)]
    tblock = text.split(triangles_name)[-1].split("};")[0]
    tris = [tuple(int(v) for v in m) for m in re.findall(r"\{\s*(\d+),\s*(\d+),\s*(\d+)\s*\}", tblock)]
    return np.array(verts, dtype=float), np.array(tris, dtype=int)


def read_head_table(path=DATA_FILE):
    return read_table(path, "knightHeadVertices", "knightHeadTriangles")


def pedestal_mesh(sides=15):
    """The revolved pedestal with its caps, counter-clockwise seen from outside."""
    verts, tris = [], []
    rings = []
    for r, h in PEDESTAL_PROFILE:
        ring = []
        for j in range(sides):
            a = j * 2 * math.pi / sides
            ring.append(len(verts))
            verts.append((r * math.cos(a), r * math.sin(a), h))
        rings.append(ring)
    for k in range(len(rings) - 1):
        lo, up = rings[k], rings[k + 1]
        for j in range(sides):
            jn = (j + 1) % sides
            tris.append((lo[j], lo[jn], up[jn]))
            tris.append((lo[j], up[jn], up[j]))
    bottom = len(verts)
    verts.append((0, 0, PEDESTAL_PROFILE[0][1]))
    top = len(verts)
    verts.append((0, 0, PEDESTAL_PROFILE[-1][1]))
    for j in range(sides):
        jn = (j + 1) % sides
        tris.append((bottom, rings[0][jn], rings[0][j]))
        tris.append((top, rings[-1][j], rings[-1][jn]))
    return np.array(verts, dtype=float), np.array(tris, dtype=int)


def view_basis(azimuth_deg, elevation_deg):
    """Camera right, up and forward (towards the viewer) for an orbit view."""
    az, el = math.radians(azimuth_deg), math.radians(elevation_deg)
    toward = np.array([math.cos(el) * math.cos(az), math.cos(el) * math.sin(az), math.sin(el)])
    world_up = np.array([0.0, 0.0, 1.0]) if abs(toward[2]) < 0.99 else np.array([0.0, 1.0, 0.0])
    right = np.cross(world_up, toward)
    right /= np.linalg.norm(right)
    up = np.cross(toward, right)
    return right, up, toward


def render(meshes, azimuth_deg, elevation_deg, size=520, centre=(0.0, 0.0, 0.68), extent=0.8,
           edges=True, transparent=False):
    """meshes: list of (vertices, triangles, rgb). Returns a PIL image, RGBA with the
    background see-through when transparent."""
    right, up, toward = view_basis(azimuth_deg, elevation_deg)
    light = toward * 0.55 + up * 0.6 + right * 0.35
    light /= np.linalg.norm(light)
    depth = np.full((size, size), -np.inf)
    ident = np.full((size, size), -1, dtype=np.int64)
    shade = np.zeros((size, size, 3))
    shade[:] = (0.93, 0.93, 0.9)
    scale = size / (2 * extent)
    c = np.array(centre)
    face_base = 0
    for verts, tris, rgb in meshes:
        p = verts - c
        sx = p @ right * scale + size / 2
        sy = size / 2 - p @ up * scale
        sz = p @ toward
        A, B, C = verts[tris[:, 0]], verts[tris[:, 1]], verts[tris[:, 2]]
        n = np.cross(B - A, C - A)
        ln = np.linalg.norm(n, axis=1)
        n = n / np.maximum(ln, 1e-300)[:, None]
        facing = n @ toward
        lum = 0.25 + 0.75 * np.maximum(0.0, n @ light)
        cols = np.where((facing >= 0)[:, None], np.array(rgb)[None, :] * lum[:, None],
                        np.array((0.85, 0.1, 0.1))[None, :])
        X = sx[tris]
        Y = sy[tris]
        Z = sz[tris]
        small = ((X.max(1) - X.min(1)) < 6) & ((Y.max(1) - Y.min(1)) < 6) & (ln > 1e-14)
        # Small triangles in one batch: a 7 x 7 block of pixels each.
        idx = np.nonzero(small)[0]
        if len(idx):
            ox, oy = np.meshgrid(np.arange(7), np.arange(7))
            ox, oy = ox.ravel(), oy.ravel()
            x0 = np.floor(X[idx].min(1)).astype(int)
            y0 = np.floor(Y[idx].min(1)).astype(int)
            gx = x0[:, None] + ox[None, :] + 0.5
            gy = y0[:, None] + oy[None, :] + 0.5
            xs, ys, zs = X[idx], Y[idx], Z[idx]
            den = (ys[:, 1] - ys[:, 2]) * (xs[:, 0] - xs[:, 2]) + (xs[:, 2] - xs[:, 1]) * (ys[:, 0] - ys[:, 2])
            den = np.where(np.abs(den) < 1e-12, 1e-12, den)[:, None]
            w0 = ((ys[:, 1:2] - ys[:, 2:3]) * (gx - xs[:, 2:3]) + (xs[:, 2:3] - xs[:, 1:2]) * (gy - ys[:, 2:3])) / den
            w1 = ((ys[:, 2:3] - ys[:, 0:1]) * (gx - xs[:, 2:3]) + (xs[:, 0:1] - xs[:, 2:3]) * (gy - ys[:, 2:3])) / den
            w2 = 1 - w0 - w1
            ins = (w0 >= -1e-9) & (w1 >= -1e-9) & (w2 >= -1e-9)
            px = (gx - 0.5).astype(int)
            py = (gy - 0.5).astype(int)
            ins &= (px >= 0) & (px < size) & (py >= 0) & (py < size)
            z = w0 * zs[:, 0:1] + w1 * zs[:, 1:2] + w2 * zs[:, 2:3]
            tri_id = np.broadcast_to(idx[:, None], z.shape)
            pix = (py * size + px)[ins]
            zz = z[ins]
            tid = tri_id[ins]
            order = np.argsort(zz)
            pix, zz, tid = pix[order], zz[order], tid[order]
            flat_depth = depth.ravel()
            flat_id = ident.ravel()
            flat_shade = shade.reshape(-1, 3)
            better = zz > flat_depth[pix]
            pix, zz, tid = pix[better], zz[better], tid[better]
            flat_depth[pix] = zz
            flat_id[pix] = face_base + tid
            flat_shade[pix] = cols[tid]
        for fi in np.nonzero(~small & (ln > 1e-14))[0]:
            xs, ys, zs = X[fi], Y[fi], Z[fi]
            col = cols[fi]
            x0, x1 = max(int(math.floor(xs.min())), 0), min(int(math.ceil(xs.max())), size - 1)
            y0, y1 = max(int(math.floor(ys.min())), 0), min(int(math.ceil(ys.max())), size - 1)
            if x0 > x1 or y0 > y1:
                continue
            gx, gy = np.meshgrid(np.arange(x0, x1 + 1) + 0.5, np.arange(y0, y1 + 1) + 0.5)
            den = (ys[1] - ys[2]) * (xs[0] - xs[2]) + (xs[2] - xs[1]) * (ys[0] - ys[2])
            if abs(den) < 1e-12:
                continue
            w0 = ((ys[1] - ys[2]) * (gx - xs[2]) + (xs[2] - xs[1]) * (gy - ys[2])) / den
            w1 = ((ys[2] - ys[0]) * (gx - xs[2]) + (xs[0] - xs[2]) * (gy - ys[2])) / den
            w2 = 1 - w0 - w1
            inside = (w0 >= -1e-9) & (w1 >= -1e-9) & (w2 >= -1e-9)
            if not inside.any():
                continue
            z = w0 * zs[0] + w1 * zs[1] + w2 * zs[2]
            sub = depth[y0:y1 + 1, x0:x1 + 1]
            win = inside & (z > sub)
            sub[win] = z[win]
            ident[y0:y1 + 1, x0:x1 + 1][win] = face_base + fi
            shade[y0:y1 + 1, x0:x1 + 1][win] = col
        face_base += len(tris)
    img = shade.copy()
    if edges:
        border = np.zeros((size, size), dtype=bool)
        border[:, 1:] |= ident[:, 1:] != ident[:, :-1]
        border[1:, :] |= ident[1:, :] != ident[:-1, :]
        img[border] *= 0.55
    rgb = (np.clip(img, 0, 1) * 255).astype(np.uint8)
    if transparent:
        alpha = np.where(ident >= 0, 255, 0).astype(np.uint8)
        return Image.fromarray(np.dstack([rgb, alpha]), "RGBA")
    return Image.fromarray(rgb)


VIEWS = [
    ("side_right", 0, 0),      # seen from +X, the muzzle to the right
    ("side_left", 180, 0),
    ("front", 90, 0),
    ("back", -90, 0),
    ("top", 90, 89.5),
    ("three_quarter", 40, 18),
    ("three_quarter_back", -140, 18),
    ("three_quarter_low", 130, -8),
]


def render_all(head_v, head_t, out_dir, prefix="", edges=True, size=520):
    os.makedirs(out_dir, exist_ok=True)
    pv, pt = pedestal_mesh()
    meshes = [(pv, pt, (0.55, 0.6, 0.7)), (head_v, head_t, (0.95, 0.86, 0.66))]
    paths = []
    tiles = []
    for name, az, el in VIEWS:
        img = render(meshes, az, el, size=size, edges=edges)
        path = os.path.join(out_dir, f"{prefix}{name}.png")
        img.save(path)
        paths.append(path)
        tiles.append(img)
    paths.append(save_sheet(tiles, size, os.path.join(out_dir, f"{prefix}sheet.png")))
    return paths


def save_sheet(tiles, size, path, cols=4):
    """Pastes square views of the given size into one contact sheet."""
    rows = (len(tiles) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * size, rows * size), (255, 255, 255))
    for i, img in enumerate(tiles):
        sheet.paste(img, ((i % cols) * size, (i // cols) * size))
    sheet.save(path)
    return path


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "/tmp/knight-views"
    v, t = read_head_table()
    for p in render_all(v, t, out_dir):
        print(p)


if __name__ == "__main__":
    main()
