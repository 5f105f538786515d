/*
 * Gives the geometry tests a printable Vec3, a tolerance comparison and small measurements of
 * points and triangles.
 */
#pragma once
// Small helpers for the geometry tests.
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "geometry/mesh.h"

inline std::ostream& operator<<(std::ostream& os, const Vec3& v) {
    return os << "(" << v.X << ", " << v.Y << ", " << v.Z << ")";
}

// The bound is inclusive and applies per axis, so an eps of 0 demands equal coordinates.
inline bool nearVec(const Vec3& a, const Vec3& b, double eps = 1e-9) {
    return std::fabs(a.X - b.X) <= eps && std::fabs(a.Y - b.Y) <= eps && std::fabs(a.Z - b.Z) <= eps;
}

inline Vec3 centroid(const Triangle& t) { return (t.A + t.B + t.C) * (1.0 / 3.0); }

inline double radial(const Vec3& p) { return std::hypot(p.X, p.Y); }

#define EXPECT_VEC_NEAR(a, b, eps) EXPECT_TRUE(nearVec((a), (b), (eps))) << (a) << " vs " << (b)
