/*
 * Builds small solids directly from coordinates: an ellipsoid, a sector of a thick ring, a box and
 * a pyramid. Each builder works out its corners first, then fills Segments with the lines to draw
 * and Faces with triangles wound counter-clockwise seen from outside. That winding holds only for
 * sizes given in rising order, such as ri < ro and z0 < z1. The other fields of the mesh keep
 * their defaults, Closed among them.
 */
#include "geometry/primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Two triangles (P0, P1, P2), (P0, P2, P3) of a quad.
void appendQuadFaces(Mesh& mesh, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    // Both triangles keep the turning sense of the four corners, so the caller chooses the outer
    // side by their order. The diagonal between the triangles gets no line.
    mesh.Faces.push_back({p0, p1, p2});
    mesh.Faces.push_back({p0, p2, p3});
}

}  // namespace

Mesh makeEllipsoidMesh(int stacks, int slices, double cx, double cy, double cz, double rx, double ry, double rz) {
    // These floors also keep the divisors and the `stacks - 1` below above zero.
    slices = std::max(slices, 6);
    stacks = std::max(stacks, 3);
    const double pi = std::numbers::pi;

    std::vector<std::vector<Vec3>> rings(static_cast<size_t>(stacks) + 1);
    for (int i = 0; i <= stacks; ++i) {
        // Runs from -90 to 90 degrees: 4 stacks give rings at -90, -45, 0, 45 and 90. The first
        // and last rings shrink to a pole but still hold `slices` points, so all rings can be
        // indexed alike.
        double phi = i * pi / stacks - pi / 2;
        auto& ring = rings[static_cast<size_t>(i)];
        ring.reserve(static_cast<size_t>(slices));
        for (int j = 0; j < slices; ++j) {
            double theta = j * 2 * pi / slices;
            ring.push_back({cx + rx * std::cos(phi) * std::cos(theta), cy + ry * std::cos(phi) * std::sin(theta),
                            cz + rz * std::sin(phi)});
        }
    }

    Mesh mesh;
    mesh.Segments.reserve(2 * static_cast<size_t>(slices) * static_cast<size_t>(stacks));
    // The two pole bands give one triangle per slice and the others two: 4 stacks of 10 slices
    // make 10 + 20 + 20 + 10 = 60, which is 2 * 10 * 3.
    mesh.Faces.reserve(2 * static_cast<size_t>(slices) * static_cast<size_t>(stacks - 1));
    for (int i = 0; i < stacks; ++i) {
        const auto& lower = rings[static_cast<size_t>(i)];
        const auto& upper = rings[static_cast<size_t>(i) + 1];
        for (int j = 0; j < slices; ++j) {
            size_t a = static_cast<size_t>(j);
            size_t b = static_cast<size_t>((j + 1) % slices);
            Vec3 p = lower[a], q = lower[b], r = upper[b], s = upper[a];
            // In the lowest band p and q meet at the pole, and in the highest r and s do; the
            // triangle holding both would have no area and is left out.
            if (i > 0) mesh.Faces.push_back({p, q, s});
            if (i < stacks - 1) mesh.Faces.push_back({q, r, s});
            if (i > 0) mesh.Segments.push_back({p, q});  // the first ring is the pole: no line there
            mesh.Segments.push_back({p, s});
        }
    }
    return mesh;
}

Mesh makeAnnularTurret(int steps, double ri, double ro, double z0, double z1, double centre, double width) {
    steps = std::max(steps, 2);
    Mesh mesh;

    // Neighbouring quads share sides: each side is one line.
    const auto same = [](Vec3 a, Vec3 b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; };
    const auto line = [&mesh, &same](Vec3 a, Vec3 b) {
        // Exact comparison is enough because shared corners are copies from the same Column. With
        // 3 steps the 11 quads have 44 sides but leave 26 lines. The search goes through all
        // earlier lines, which suits only small step counts.
        for (const Segment& s : mesh.Segments)
            if ((same(s.A, a) && same(s.B, b)) || (same(s.A, b) && same(s.B, a))) return;
        mesh.Segments.push_back({a, b});
    };
    auto quad = [&mesh, &line](Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
        appendQuadFaces(mesh, p0, p1, p2, p3);
        line(p0, p1);
        line(p1, p2);
        line(p2, p3);
        line(p3, p0);
    };

    struct Column {
        Vec3 IB, OB, IT, OT;
    };
    std::vector<Column> cols;
    cols.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        // Spreads the columns evenly about the centre: a width of 0.39 in 3 steps gives offsets of
        // -0.195, -0.065, 0.065 and 0.195.
        double a = centre - width / 2 + i * width / steps;
        double c = std::cos(a), s = std::sin(a);
        cols.push_back({{ri * c, ri * s, z0}, {ro * c, ro * s, z0}, {ri * c, ri * s, z1}, {ro * c, ro * s, z1}});
    }

    for (size_t i = 0; i < static_cast<size_t>(steps); ++i) {
        const Column& k = cols[i];
        const Column& n = cols[i + 1];
        quad(k.OB, n.OB, n.OT, k.OT);  // outer wall
        quad(n.IB, k.IB, k.IT, n.IT);  // inner wall
        quad(k.IT, k.OT, n.OT, n.IT);  // top, facing up
    }
    const Column& first = cols.front();
    const Column& last = cols.back();
    // The end walls face opposite ways along the arc, so their corners are listed in opposite
    // order.
    quad(first.IB, first.OB, first.OT, first.IT);
    quad(last.OB, last.IB, last.IT, last.OT);
    // The bottom, facing down, closes the turret; it has no lines of its own
    // across, as it lies inside what the turret stands in.
    for (size_t i = 0; i < static_cast<size_t>(steps); ++i)
        appendQuadFaces(mesh, cols[i].IB, cols[i + 1].IB, cols[i + 1].OB, cols[i].OB);
    return mesh;
}

Mesh makeBoxMesh(double x0, double y0, double z0, double x1, double y1, double z1) {
    // a to d go round the bottom counter-clockwise seen from above, and e to h lie straight above
    // them; the lines and the winding of the faces depend on this.
    const Vec3 a{x0, y0, z0}, b{x1, y0, z0}, c{x1, y1, z0}, d{x0, y1, z0};
    const Vec3 e{x0, y0, z1}, f{x1, y0, z1}, g{x1, y1, z1}, h{x0, y1, z1};
    Mesh mesh;
    mesh.Segments = {{a, b}, {b, c}, {c, d}, {d, a}, {e, f}, {f, g},
                     {g, h}, {h, e}, {a, e}, {b, f}, {c, g}, {d, h}};
    appendQuadFaces(mesh, a, d, c, b);  // bottom
    appendQuadFaces(mesh, e, f, g, h);  // top
    appendQuadFaces(mesh, a, b, f, e);  // y = y0
    appendQuadFaces(mesh, b, c, g, f);  // x = x1
    appendQuadFaces(mesh, c, d, h, g);  // y = y1
    appendQuadFaces(mesh, d, a, e, h);  // x = x0
    return mesh;
}

Mesh makeSquarePyramid(double cx, double cy, double zb, double half, double za, double rot) {
    const double pi = std::numbers::pi;
    // From centre to corner, not to side: a half side of 0.052 puts the corners about 0.0735 away.
    const double dist = std::sqrt(2.0) * half;
    Vec3 base[4];
    for (int k = 0; k < 4; ++k) {
        // The eighth of a turn puts the sides parallel to the axes when `rot` is 0.
        double phi = pi / 4 + rot + k * pi / 2;
        base[k] = {cx + dist * std::cos(phi), cy + dist * std::sin(phi), zb};
    }
    const Vec3 apex{cx, cy, za};
    Mesh mesh;
    for (int k = 0; k < 4; ++k) {
        const Vec3 c = base[k], cn = base[(k + 1) % 4];
        mesh.Segments.push_back({c, cn});
        mesh.Segments.push_back({c, apex});
        mesh.Faces.push_back({c, cn, apex});
    }
    // The base runs against the order of the corners so that it faces down.
    mesh.Faces.push_back({base[0], base[2], base[1]});
    mesh.Faces.push_back({base[0], base[3], base[2]});
    return mesh;
}
