#pragma once
// The built-in hand mesh as the pose fitting reads it, the poses made from
// it, and the arm behind it.
#include <array>
#include <cstdint>
#include <vector>

#include "geometry/mesh.h"

// A hand in its rest pose: points and index triples into them.
struct HandModel {
    std::vector<Vec3> Vertices;
    std::vector<std::array<int64_t, 3>> Triangles;
};

// The built-in hand mesh.
const HandModel& builtInHandModel();

// The arm behind the hand, in the posed hand frame, the same for every pose:
// the first SkinTriangles of its triangles are the bare forearm, the rest
// the sleeve, which runs out of the picture along Direction (a unit vector).
struct HandArm {
    std::vector<Vec3> Vertices;
    std::vector<std::array<int64_t, 3>> Triangles;
    size_t SkinTriangles = 0;
    Vec3 Direction{0, -1, 0};
};

// The built-in arm.
const HandArm& builtInHandArm();

// A grip pose: the posed point of every vertex of the hand, in the hand
// frame; every pose is drawn with the hand's one list of triangles.
using HandPose = std::vector<Vec3>;

// The edges that only one triangle of the list has, each in the direction
// that triangle runs it: the rim of an open end (the hand's wrist).
std::vector<std::array<int64_t, 2>> openEdges(const std::vector<std::array<int64_t, 3>>& triangles);
