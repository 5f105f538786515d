#pragma once
// Surfaces of revolution about the Z axis, and joining meshes together.
#include <vector>

#include "geometry/mesh.h"

// One point of a profile: distance from the axis and height above the foot.
struct ProfilePoint {
    double Radius = 0;
    double Height = 0;
};

// Points closer to the axis than this collapse to a single point on the axis.
constexpr double kRevolvedAxisRadius = 0.0001;

// Revolves a profile (foot first, top last) with rings of `sides` points.
// Fills Segments and Faces; faces point outwards when the heights rise.
Mesh makeRevolvedMesh(const std::vector<ProfilePoint>& profile, int sides);

// Appends part's Segments and Faces to into's, keeping their order.
void appendMesh(const Mesh& part, Mesh& into);
