/*
 * Pins down the meshes makeRevolvedMesh spins from a profile of radius and height points, and the
 * joining done by appendMesh. Several tests find a ring, band or cap by its index, so list order
 * is part of what is held fixed: ring segments come before band lines, and band faces before the
 * caps. A profile point within kRevolvedAxisRadius of the axis has no ring, which changes the
 * counts of segments, faces and caps around it.
 */
#include "geometry/revolved.h"

#include <string>
#include <vector>

#include "geometry/pieces.h"
#include "mesh_checks.h"

namespace {

struct RevolvedCountCase {
    std::string name;
    std::vector<ProfilePoint> profile;
    int sides;
    size_t segments;
    size_t faces;
};

TEST(RevolvedMesh, CountsFollowRingsBandsAndCaps) {
    // With s sides, a point off the axis adds s ring segments and a band adds s lines. A band
    // between two rings has 2s faces, a band with one end on the axis has s, and a ring at either
    // end of the profile is capped with s more. Three wide points at 8 sides give (3 + 2) * 8 = 40
    // segments and (2 * 2 + 2) * 8 = 48 faces.
    const std::vector<RevolvedCountCase> cases = {
        {"three wide points", {{0.3, 0}, {0.2, 0.5}, {0.25, 1}}, 8, 5 * 8, 6 * 8},
        {"ends on the axis", {{0.3, 0}, {0.2, 0.5}, {0, 1}}, 8, 4 * 8, 4 * 8},
        {"starts on the axis", {{0, 0}, {0.2, 0.5}, {0.3, 1}}, 10, 4 * 10, 4 * 10},
        {"both ends on the axis", {{0, 0}, {0.2, 0.5}, {0, 1}}, 10, 3 * 10, 2 * 10},
        {"radius 0.0001 is on the axis", {{0.3, 0}, {0.0001, 1}}, 8, 2 * 8, 2 * 8},
        {"radius just above 0.0001 is a ring", {{0.3, 0}, {0.00011, 1}}, 8, 3 * 8, 4 * 8},
        {"single wide point", {{0.3, 0.5}}, 15, 15, 2 * 15},
        {"single axis point", {{0, 0.5}}, 15, 0, 0},
        {"empty", {}, 15, 0, 0},
        {"two axis points in a row add nothing", {{0.2, 0}, {0, 0.5}, {0, 0.6}, {0.2, 1}}, 8, 4 * 8, 4 * 8},
        {"pawn high", pawnProfile, 15, 270, 270},
        {"pawn medium", pawnProfile, 10, 180, 180},
        {"pawn low", pawnProfile, 8, 144, 144},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh m = makeRevolvedMesh(c.profile, c.sides);
        EXPECT_EQ(m.Segments.size(), c.segments);
        EXPECT_EQ(m.Faces.size(), c.faces);
        EXPECT_TRUE(m.WireSegments.empty());
        EXPECT_TRUE(m.FragFaces.empty());
    }
}

TEST(RevolvedMesh, RingCirclesComeFirstThenBandLines) {
    const int s = 8;
    Mesh m = makeRevolvedMesh({{0.3, 0}, {0.2, 1}}, s);
    ASSERT_EQ(m.Segments.size(), 3u * s);
    // Ring 0 starts on +X and runs counter-clockwise.
    EXPECT_VEC_NEAR(m.Segments[0].A, (Vec3{0.3, 0, 0}), 1e-12);
    // A clockwise ring would put its second point at negative Y.
    EXPECT_GT(m.Segments[0].B.Y, 0);
    // The last ring segment closes the circle back to point 0.
    EXPECT_VEC_NEAR(m.Segments[s - 1].B, (Vec3{0.3, 0, 0}), 1e-12);
    // Ring 1 fills indices s to 2s - 1, directly after ring 0.
    EXPECT_DOUBLE_EQ(m.Segments[s].A.Z, 1);
    EXPECT_DOUBLE_EQ(m.Segments[2 * s - 1].A.Z, 1);
    // Band lines run from the lower ring point j to the upper ring point j.
    for (int j = 0; j < s; ++j) {
        const Segment& line = m.Segments[2 * s + j];
        EXPECT_DOUBLE_EQ(line.A.Z, 0);
        EXPECT_DOUBLE_EQ(line.B.Z, 1);
        // The radii 0.3 and 0.2 differ, so angles are compared; a line joined to a neighbouring
        // point would be off by 2 * pi / 8.
        EXPECT_NEAR(std::atan2(line.A.Y, line.A.X), std::atan2(line.B.Y, line.B.X), 1e-12);
    }
}

TEST(RevolvedMesh, SinglePointGivesOneRingCappedBothWays) {
    const int s = 10;
    Mesh m = makeRevolvedMesh({{0.3, 0.5}}, s);
    ASSERT_EQ(m.Faces.size(), 2u * s);
    for (int j = 0; j < s; ++j) {
        // One point makes no band, so faces 0 to s - 1 are the bottom cap and s to 2s - 1 the top
        // cap, both fanned from the centre at height 0.5.
        EXPECT_VEC_NEAR(faceNormal(m.Faces[j]), (Vec3{0, 0, -1}), 1e-9);
        EXPECT_VEC_NEAR(faceNormal(m.Faces[s + j]), (Vec3{0, 0, 1}), 1e-9);
        EXPECT_VEC_NEAR(m.Faces[j].A, (Vec3{0, 0, 0.5}), 0);
    }
}

// Faces are listed band by band, then the bottom cap, then the top cap; every
// band face points away from the axis and the caps point down and up.
TEST(RevolvedMesh, NormalsPointOutOfThePieceProfiles) {
    const std::vector<std::pair<std::string, std::vector<ProfilePoint>>> profiles = {
        {"pawn", pawnProfile},   {"rook", rookProfile},   {"knight", knightPedestalProfile},
        {"bishop", bishopProfile()}, {"queen", queenProfile}, {"king", kingProfile},
    };
    for (const auto& [name, profile] : profiles) {
        for (int s : {8, 10, 15}) {
            SCOPED_TRACE(name + " sides " + std::to_string(s));
            Mesh m = makeRevolvedMesh(profile, s);
            // An end on the axis is already closed by its fan and has no cap, so the number of
            // caps depends on the profile.
            size_t caps = (profile.front().Radius > kRevolvedAxisRadius ? 1 : 0) +
                          (profile.back().Radius > kRevolvedAxisRadius ? 1 : 0);
            size_t bandFaces = m.Faces.size() - caps * s;
            for (size_t i = 0; i < bandFaces; ++i) {
                Vec3 c = centroid(m.Faces[i]);
                Vec3 n = faceNormal(m.Faces[i]);
                // A flat step in a profile has a vertical normal with no radial part, so zero must
                // pass, with a little room for rounding.
                EXPECT_GE(n.X * c.X + n.Y * c.Y, -1e-12) << "face " << i;
                // A collapsed face has a zero normal, which would slip through the check above.
                EXPECT_GT(length(n), 0.5) << "face " << i;
            }
            // Runs on through both caps, so the top cap is found whether or not a bottom cap
            // precedes it.
            size_t next = bandFaces;
            if (profile.front().Radius > kRevolvedAxisRadius) {
                for (int j = 0; j < s; ++j, ++next) {
                    EXPECT_VEC_NEAR(faceNormal(m.Faces[next]), (Vec3{0, 0, -1}), 1e-9);
                }
            }
            if (profile.back().Radius > kRevolvedAxisRadius) {
                for (int j = 0; j < s; ++j, ++next) {
                    EXPECT_VEC_NEAR(faceNormal(m.Faces[next]), (Vec3{0, 0, 1}), 1e-9);
                }
            }
        }
    }
}

TEST(RevolvedMesh, FanToAnAxisEndClosesTheSurface) {
    const int s = 8;
    Mesh m = makeRevolvedMesh({{0.3, 0}, {0, 1}}, s);
    ASSERT_EQ(m.Faces.size(), 2u * s);  // fan, then the bottom cap only
    for (int j = 0; j < s; ++j) {
        EXPECT_VEC_NEAR(m.Faces[j].C, (Vec3{0, 0, 1}), 0);
        EXPECT_VEC_NEAR(m.Faces[s + j].A, (Vec3{0, 0, 0}), 0);
    }
}

TEST(AppendMesh, AddsSegmentsAndFacesInOrderAndLeavesOptionalListsAlone) {
    Mesh into;
    into.Segments = {{{1, 0, 0}, {2, 0, 0}}};
    into.Faces = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
    into.WireSegments = {{{9, 9, 9}, {8, 8, 8}}};
    Mesh part;
    part.Segments = {{{3, 0, 0}, {4, 0, 0}}, {{5, 0, 0}, {6, 0, 0}}};
    part.Faces = {{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}};
    part.FragFaces = part.Faces;

    // The source comes first and the target second. The target keeps its one wire segment, and the
    // source's FragFaces are not carried over.
    appendMesh(part, into);
    ASSERT_EQ(into.Segments.size(), 3u);
    EXPECT_DOUBLE_EQ(into.Segments[0].A.X, 1);
    EXPECT_DOUBLE_EQ(into.Segments[1].A.X, 3);
    EXPECT_DOUBLE_EQ(into.Segments[2].A.X, 5);
    ASSERT_EQ(into.Faces.size(), 2u);
    EXPECT_DOUBLE_EQ(into.Faces[1].A.Z, 1);
    EXPECT_EQ(into.WireSegments.size(), 1u);
    EXPECT_TRUE(into.FragFaces.empty());
}

}  // namespace
