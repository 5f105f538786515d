// The lines of a closed mesh that its own front hides from an eye.
#include "geometry/line_sides.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/primitives.h"

namespace {
// The lines appendShownLines keeps, as indices into the line work.
std::vector<size_t> shownLines(const Mesh& mesh, Vec3 eye, double margin) {
    std::vector<double> corners;
    appendShownLines(mesh, eye, margin, corners);
    const std::vector<Segment>& lines = lineWork(mesh);
    std::vector<size_t> shown;
    for (size_t c = 0; c + 6 <= corners.size(); c += 6) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const Segment& s = lines[i];
            if (s.A.X == corners[c] && s.A.Y == corners[c + 1] && s.A.Z == corners[c + 2] && s.B.X == corners[c + 3] &&
                s.B.Y == corners[c + 4] && s.B.Z == corners[c + 5])
                shown.push_back(i);
        }
    }
    EXPECT_EQ(shown.size() * 6, corners.size()) << "every corner pair is a line of the mesh";
    return shown;
}

Mesh cube() {
    Mesh m = makeBoxMesh(-1, -1, -1, 1, 1, 1);
    m.Closed = true;
    m.Sides = makeLineSides(m);
    return m;
}
}  // namespace

TEST(LineSides, EveryLineOfABoxLiesBetweenTwoOfItsFaces) {
    const Mesh box = cube();
    ASSERT_EQ(box.Sides.FacePlanes.size(), 12u);
    for (const auto& planes : box.Sides.FacePlanes) {
        for (const FacePlane& p : planes) {
            EXPECT_NEAR(length(p.Normal), 1, 1e-12);
            EXPECT_NEAR(p.Offset, 1, 1e-12);  // every face of the cube is 1 from its middle
        }
        EXPECT_NEAR(dot(planes[0].Normal, planes[1].Normal), 0, 1e-12);  // two different faces, at right angles
    }
}

// The box's lines (makeBoxMesh): 0-3 round the bottom (z = -1), 4-7 round
// the top, 8-11 upright; 0 and 4 at y = -1, 1 and 5 at x = 1, 2 and 6 at
// y = 1, 3 and 7 at x = -1; uprights at (-1, -1), (1, -1), (1, 1), (-1, 1).
TEST(LineSides, TheLinesOfTheFacesTurnedToTheEyeAreKept) {
    const Mesh box = cube();
    struct Case {
        const char* what;
        Vec3 eye;
        double margin;
        std::vector<size_t> shown;
    } cases[] = {
        {"before the face x = 1", {10, 0, 0}, 0, {1, 5, 9, 10}},
        {"above", {0, 0, 10}, 0, {4, 5, 6, 7}},
        {"before a corner: three faces", {10, 10, 10}, 0, {1, 2, 4, 5, 6, 7, 9, 10, 11}},
        {"in the plane of the top: its lines stay", {10, 0, 1}, 0, {1, 4, 5, 6, 7, 9, 10}},
        {"a margin keeps the faces seen edge-on", {10, 0, 0}, 0.2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"a small margin keeps nothing more", {10, 0, 0}, 0.05, {1, 5, 9, 10}},
        {"inside: every face turns away", {0, 0, 0}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shownLines(box, c.eye, c.margin), c.shown);
    }
}

TEST(LineSides, LinesWithoutTwoFacesAreAlwaysKept) {
    // An open box (no top) and a mesh whose line matches no face's side.
    Mesh open = makeBoxMesh(-1, -1, -1, 1, 1, 1);
    open.Faces.erase(open.Faces.begin() + 2, open.Faces.begin() + 4);
    open.Sides = makeLineSides(open);
    EXPECT_EQ(shownLines(open, {0, 0, -10}, 0), (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7}));

    Mesh stray = makeBoxMesh(-1, -1, -1, 1, 1, 1);
    stray.Segments.push_back({{-1, -1, -1}, {1, 1, 1}});  // across the inside
    stray.Sides = makeLineSides(stray);
    const std::vector<size_t> shown = shownLines(stray, {10, 0, 0}, 0);
    EXPECT_EQ(shown, (std::vector<size_t>{1, 5, 9, 10, 12}));

    Mesh unsided = makeBoxMesh(-1, -1, -1, 1, 1, 1);  // no sides made: every line
    EXPECT_EQ(shownLines(unsided, {10, 0, 0}, 0).size(), 12u);
}
