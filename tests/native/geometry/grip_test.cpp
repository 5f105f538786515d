#include "geometry/grip.h"

#include <string>
#include <vector>

#include "geometry/revolved.h"
#include "mesh_checks.h"

namespace {

struct GripCase {
    std::string name;
    Mesh mesh;
    PieceGripTarget expected;
};

Mesh fromFaces(std::vector<Triangle> faces) {
    Mesh m;
    m.Faces = std::move(faces);
    return m;
}

TEST(GripTarget, NoMeshOrNoFacesGivesAllFallbacks) {
    PieceGripTarget none = measureUpperHalfGripTarget(nullptr);
    Mesh linesOnly;
    linesOnly.Segments = {{{0, 0, 0}, {1, 1, 1}}};
    PieceGripTarget empty = measureUpperHalfGripTarget(&linesOnly);
    for (const PieceGripTarget& g : {none, empty}) {
        EXPECT_EQ(g.Height, 1);
        EXPECT_EQ(g.Radius, 0.25);
        EXPECT_EQ(g.PieceWidth, 0.5);
        EXPECT_EQ(g.PieceHeight, 1);
    }
}

TEST(GripTarget, SectionChoiceAndFallbacks) {
    const Triangle apex1{{-1, 0, 0}, {1, 0, 0}, {0, 0, 2}};
    const Triangle apex2{{0, -1, 0}, {0, 1, 0}, {0, 0, 2}};
    const Triangle apex3{{-1, -1, 0}, {1, 1, 0}, {0, 0, 2}};
    const std::vector<GripCase> cases = {
        // 8 sides: x and y extents of a ring of radius r are both 2r.
        {"cylinder: of equally wide sections the lowest wins",
         makeRevolvedMesh({{0.3, 0}, {0.3, 0.5}, {0.3, 0.75}, {0.3, 1}}, 8), {0.5, 0.3, 0.6, 1}},
        {"widest section wins over lower narrower ones",
         makeRevolvedMesh({{0.2, 0}, {0.2, 0.6}, {0.35, 0.8}, {0.1, 1}}, 8), {0.8, 0.35, 0.7, 1}},
        {"flat mesh keeps the measured size", fromFaces({{{0, 0, 0.3}, {2, 0, 0.3}, {0, 1, 0.3}}}), {1, 0.25, 2, 0}},
        {"one corner in the upper half is too few", fromFaces({apex1}), {1, 0.25, 2, 2}},
        {"three corners on one point have no width", fromFaces({apex1, apex2, apex3}), {1, 0.25, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PieceGripTarget g = measureUpperHalfGripTarget(&c.mesh);
        EXPECT_NEAR(g.Height, c.expected.Height, 1e-12);
        EXPECT_NEAR(g.Radius, c.expected.Radius, 1e-12);
        EXPECT_NEAR(g.PieceWidth, c.expected.PieceWidth, 1e-12);
        EXPECT_NEAR(g.PieceHeight, c.expected.PieceHeight, 1e-12);
    }
}

// Corners are counted with repeats: a bin needs three of them, even if they
// are the same point twice.
TEST(GripTarget, RepeatedCornersCountTowardsTheMinimum) {
    // Two triangles put 2 + 2 corners on two different points at z = 2,
    // which together make a section 0.4 wide at the top.
    Mesh m = fromFaces({{{-1, 0, 0}, {-0.2, 0, 2}, {0.2, 0, 2}}, {{1, 0, 0}, {0.2, 0, 2}, {-0.2, 0, 2}}});
    PieceGripTarget g = measureUpperHalfGripTarget(&m);
    EXPECT_NEAR(g.Height, 2, 1e-12);
    EXPECT_NEAR(g.Radius, 0.2, 1e-12);
}

}  // namespace
