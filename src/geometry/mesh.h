#pragma once
// Geometry records shared by every solid and line drawing of the program.
#include <array>
#include <cmath>
#include <vector>

#include "app/clamp.h"

struct Vec3 {
    double X = 0, Y = 0, Z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.X * s, a.Y * s, a.Z * s}; }
inline double dot(Vec3 a, Vec3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }
// Divides by the length, or gives the zero vector for a length below 1e-9.
inline Vec3 normalize(Vec3 a) {
    double l = length(a);
    if (l < 1e-9) return {0, 0, 0};
    return {a.X / l, a.Y / l, a.Z / l};
}

struct Segment {
    Vec3 A, B;
};

struct Triangle {
    Vec3 A, B, C;
};

// Normalised (B - A) x (C - A).
inline Vec3 faceNormal(const Triangle& t) { return normalize(cross(t.B - t.A, t.C - t.A)); }

// The plane of a face: the points p with dot(Normal, p) == Offset, Normal
// of unit length and pointing to the side the face turns to.
struct FacePlane {
    Vec3 Normal;
    double Offset = 0;
};

// Which sides each line of a mesh's line work turns to (makeLineSides): the
// planes of the two faces it lies between, or planes of zero normal in place
// of both where it does not lie between exactly two faces.
struct LineSides {
    std::vector<std::array<FacePlane, 2>> FacePlanes;  // one pair per line of lineWork
};

struct Mesh {
    std::vector<Segment> Segments;
    std::vector<Triangle> Faces;
    std::vector<Segment> WireSegments;  // replaces Segments for line work when not empty
    std::vector<Triangle> FragFaces;    // replaces Faces for bursting when not empty
    // The corner normals of Faces in the smoothed style, three per face
    // (makeShadingNormals); buildScene fills them when that style is chosen.
    std::vector<Vec3> ShadingNormals;
    // A closed surface wound outwards (counter-clockwise seen from outside):
    // its back faces never show, so they need not be drawn.
    bool Closed = false;
    // For a closed mesh, the sides of its lines; buildScene fills them.
    LineSides Sides;
};

inline const std::vector<Segment>& lineWork(const Mesh& m) {
    return m.WireSegments.empty() ? m.Segments : m.WireSegments;
}
inline const std::vector<Triangle>& fragmentFaces(const Mesh& m) {
    return m.FragFaces.empty() ? m.Faces : m.FragFaces;
}
