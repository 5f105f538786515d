#pragma once
// A small stand-in hand for the pose tests: a few vertices in every region and
// band of the hand's rest frame.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "hand/hand_pose.h"

inline std::ostream& operator<<(std::ostream& os, const Vec3& v) {
    return os << "(" << v.X << ", " << v.Y << ", " << v.Z << ")";
}

inline bool operator==(const Vec3& a, const Vec3& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

inline bool nearVec(const Vec3& a, const Vec3& b, double eps) { return length(a - b) <= eps; }

#define EXPECT_VEC_NEAR(a, b, eps) EXPECT_TRUE(nearVec((a), (b), (eps))) << (a) << " vs " << (b)

constexpr double fixtureFingerX[4] = {-0.27, -0.13, 0.03, 0.17};
constexpr double fixtureFingerY[8] = {0.2, 0.3, 0.42, 0.5, 0.6, 0.7, 0.8, 0.86};

// Vertex index of finger f at the j-th height (0..7), back (side 0) or palm (side 1).
inline size_t fixtureFingerVertex(int f, int j, int side) { return size_t(f * 16 + j * 2 + side); }

// Face i of the fixture's poses starts at vertex i; two more triples point
// outside the vertex list and are skipped.
inline HandModel fixtureHand() {
    HandModel h;
    for (int f = 0; f < 4; ++f)
        for (double y : fixtureFingerY) {
            h.Vertices.push_back({fixtureFingerX[f] - 0.03, y, 0.1});
            h.Vertices.push_back({fixtureFingerX[f] + 0.03, y, 0.0});
        }
    // Thumb: two in the joint band (x 0.3..0.39), three in the pad (x >= 0.48).
    for (Vec3 v : {Vec3{0.31, 0.0, 0.0}, Vec3{0.36, 0.1, -0.02}, Vec3{0.42, 0.25, -0.08}, Vec3{0.49, 0.42, -0.1},
                   Vec3{0.5, 0.4, -0.12}, Vec3{0.53, 0.45, -0.15}})
        h.Vertices.push_back(v);
    // Palm, back of the hand and wrist.
    for (Vec3 v : {Vec3{0, 0.05, 0.05}, Vec3{-0.2, -0.1, 0.05}, Vec3{0.2, -0.1, 0.0}, Vec3{0, -0.9, 0.1},
                   Vec3{-0.3, -0.6, 0.1}})
        h.Vertices.push_back(v);
    const int64_t n = int64_t(h.Vertices.size());
    for (int64_t i = 0; i < n; ++i) h.Triangles.push_back({i, (i + 1) % n, (i + 2) % n});
    h.Triangles.push_back({0, 1, n});
    h.Triangles.push_back({-1, 0, 1});
    return h;
}

constexpr size_t fixtureThumbFirst = 64;
constexpr size_t fixtureThumbCount = 6;
constexpr size_t fixturePalmFirst = 70;
