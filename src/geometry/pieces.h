#pragma once
// The six piece kinds: revolved bodies plus their distinguishing details.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/mesh.h"
#include "geometry/revolved.h"

// Profiles (radius, height) from the foot to the top.
extern const std::vector<ProfilePoint> pawnProfile;
extern const std::vector<ProfilePoint> rookProfile;
extern const std::vector<ProfilePoint> knightPedestalProfile;
extern const std::vector<ProfilePoint> bishopBaseProfile;
extern const std::vector<ProfilePoint> queenProfile;
extern const std::vector<ProfilePoint> kingProfile;

// Every builder takes the ring size of the revolved body (8, 10 or 15).
// The pawn is makeRevolvedMesh(pawnProfile, sides).
Mesh makeRookMesh(int sides);
Mesh makeKnightMesh(int sides);
Mesh makeBishopMesh(int sides);
Mesh makeQueenMesh(int sides);
Mesh makeKingMesh(int sides);
// The top of the king's cross: no piece stands taller.
constexpr double kKingTopZ = 1.45;
// How far a king lying on its side (a mated king fallen over) stands above
// its square's foot height.
constexpr double kFallenKingLift = 0.46;

// Radius of a profile at a height, interpolated linearly inside the first
// pair of consecutive points that brackets it; 0 outside the profile.
double profileRadiusAt(const std::vector<ProfilePoint>& profile, double height);

// The 15-point profile of the bishop: its base table with extra rings
// around the mitre groove.
std::vector<ProfilePoint> bishopProfile();

// Pulls a point of the bishop's mitre inward where it lies in the V-shaped
// groove across the front (+Y) of the mitre; other points are unchanged.
Vec3 bishopMitreCut(Vec3 p);

// An undirected edge of an indexed triangle list: smaller index first.
struct edgeKey {
    int64_t A = 0;
    int64_t B = 0;
    bool operator==(const edgeKey&) const = default;
};

struct EdgeKeyHash {
    size_t operator()(const edgeKey& k) const noexcept;
};

// Every distinct edge of an indexed triangle list once, in order of first
// appearance, from the lower index to the higher. Edges with equal,
// negative or out-of-range indices are skipped.
std::vector<Segment> buildIndexedSegments(std::span<const Vec3> vertices, std::span<const int64_t[3]> triangles);
std::vector<Segment> buildIndexedSegments(std::span<const Vec3> vertices,
                                          std::span<const std::array<int64_t, 3>> triangles);
