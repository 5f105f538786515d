#include "hand/contact_envelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/revolved.h"

namespace {

Mesh fromFaces(std::vector<Triangle> faces) {
    Mesh m;
    m.Faces = std::move(faces);
    return m;
}

// A hand-filled envelope over z 0..1 with every cell empty.
PieceContactEnvelope emptyCells() {
    PieceContactEnvelope e;
    e.MinZ = 0;
    e.MaxZ = 1;
    e.HeightBins = 24;
    e.AngleBins = 24;
    e.Radii.assign(24 * 24, 0.0);
    e.RingRadii.assign(24, 0.0);
    return e;
}

double& cell(PieceContactEnvelope& e, int slice, int sector) { return e.Radii[size_t(slice * e.AngleBins + sector)]; }

TEST(ContactEnvelope, BinCountsBelow24AreRaised) {
    const Mesh cylinder = makeRevolvedMesh({{0.3, 0}, {0.3, 1}}, 8);
    const PieceContactEnvelope e = makePieceContactEnvelope(&cylinder, 10, 10);
    EXPECT_EQ(e.HeightBins, 24);
    EXPECT_EQ(e.AngleBins, 24);
    EXPECT_EQ(e.Radii.size(), 24u * 24u);
    EXPECT_EQ(e.RingRadii.size(), 24u);
    const PieceContactEnvelope big = makePieceContactEnvelope(&cylinder, 72, 48);
    EXPECT_EQ(big.Radii.size(), 72u * 48u);
}

TEST(ContactEnvelope, MeshesThatGiveNoCells) {
    const Mesh empty;
    const Mesh flat = fromFaces({{{0, 0, 0.3}, {1, 0, 0.3}, {0, 1, 0.3}}});
    const PieceContactEnvelope none = makePieceContactEnvelope(nullptr, 72, 48);
    const PieceContactEnvelope noFaces = makePieceContactEnvelope(&empty, 72, 48);
    for (const PieceContactEnvelope* e : {&none, &noFaces}) {
        EXPECT_EQ(e->MinZ, std::numeric_limits<double>::infinity());
        EXPECT_EQ(e->MaxZ, -std::numeric_limits<double>::infinity());
    }
    const PieceContactEnvelope flatEnvelope = makePieceContactEnvelope(&flat, 72, 48);
    EXPECT_EQ(flatEnvelope.MinZ, 0.3);
    EXPECT_EQ(flatEnvelope.MaxZ, 0.3);
    for (const PieceContactEnvelope* e : {&none, &noFaces, &flatEnvelope}) {
        EXPECT_TRUE(e->Radii.empty());
        EXPECT_TRUE(e->RingRadii.empty());
        EXPECT_EQ(radiusAt(*e, 0.1, 0, 0.3), 0);
    }
}

// A revolved cylinder answers its radius all round (an octagon: between the
// corner radius and the edge midpoints' radius) and nothing beyond its ends.
TEST(ContactEnvelope, CylinderRadiusAllRound) {
    const Mesh cylinder = makeRevolvedMesh({{0.3, 0}, {0.3, 0.5}, {0.3, 1}}, 8);
    const PieceContactEnvelope e = makePieceContactEnvelope(&cylinder, 72, 48);
    EXPECT_EQ(e.MinZ, 0);
    EXPECT_EQ(e.MaxZ, 1);
    for (int k = 0; k < 16; ++k) {
        const double a = k * std::numbers::pi / 8 + 0.1;
        for (double z : {0.0, 0.25, 0.5, 0.99, 1.0}) {
            SCOPED_TRACE(::testing::Message() << "angle " << a << " z " << z);
            const double r = radiusAt(e, std::cos(a), std::sin(a), z);
            EXPECT_GE(r, 0.3 * std::cos(std::numbers::pi / 8) - 1e-9);
            EXPECT_LE(r, 0.3 + 1e-12);
        }
    }
    EXPECT_EQ(radiusAt(e, 1, 0, -1e-9), 0);
    EXPECT_EQ(radiusAt(e, 1, 0, std::nextafter(1.0, 2.0)), 0);
}

TEST(ContactEnvelope, TopSliceAnswersExactlyAtMaxZ) {
    PieceContactEnvelope e = emptyCells();
    cell(e, 23, 0) = 0.5;
    e.RingRadii.assign(24, 0.2);
    EXPECT_EQ(envelopeSlice(e, 1.0), 23);
    EXPECT_EQ(radiusAt(e, 1, 0, 1.0), 0.5);
    EXPECT_EQ(radiusAt(e, 1, 0, std::nextafter(1.0, 2.0)), 0);
    // Slice 20 is out of reach of slice 23: its empty neighbourhood falls
    // back to the ring radius.
    EXPECT_EQ(radiusAt(e, 1, 0, 20.5 / 24), 0.2);
    EXPECT_EQ(radiusAt(e, 1, 0, 21.5 / 24), 0.5);
}

TEST(ContactEnvelope, SectorNeighbourhoodWrapsAroundAngleZero) {
    PieceContactEnvelope e = emptyCells();
    EXPECT_EQ(envelopeSector(e, 1, -1e-12), 23);
    EXPECT_EQ(envelopeSector(e, 1, 0), 0);
    EXPECT_EQ(envelopeSector(e, 1, -1e-300), 0);  // rounds to a full turn
    EXPECT_EQ(envelopeSector(e, 0, 1), 6);
    EXPECT_EQ(envelopeSector(e, -1, 0), 12);

    cell(e, 12, 1) = 0.7;
    EXPECT_EQ(radiusAt(e, 1, -1e-12, 0.5), 0.7) << "sector 23 reaches sector 1";
    cell(e, 12, 1) = 0;
    cell(e, 12, 2) = 0.9;
    cell(e, 12, 21) = 0.4;
    EXPECT_EQ(radiusAt(e, 1, -1e-12, 0.5), 0.4) << "sector 2 is three sectors away, 21 two";
    cell(e, 12, 21) = 0;
    cell(e, 14, 22) = 0.3;
    cell(e, 15, 22) = 0.8;
    EXPECT_EQ(radiusAt(e, 1, -1e-12, 12.5 / 24), 0.3) << "two slices up, not three";
}

// Two horizontal triangles at z 0.3 (radius 0.2) and 0.6 (radius 0.4), and
// samples on the axis (radius 0) setting the bounds 0 and 1.
TEST(ContactEnvelope, EmptySlicesTakeTheirNeighboursRingRadii) {
    const Mesh m = fromFaces({
        {{0, 0, 0}, {0, 0, 0.02}, {0, 0, 0.01}},
        {{0.2, 0, 0.3}, {0, 0.2, 0.3}, {-0.2, 0, 0.3}},
        {{0.4, 0, 0.6}, {0, 0.4, 0.6}, {-0.4, 0, 0.6}},
        {{0, 0, 1}, {0, 0, 0.98}, {0, 0, 0.99}},
    });
    const PieceContactEnvelope e = makePieceContactEnvelope(&m, 24, 24);
    ASSERT_EQ(e.RingRadii.size(), 24u);
    // z 0.3 falls in slice 7, z 0.6 in slice 14.
    for (int i = 0; i <= 7; ++i) EXPECT_NEAR(e.RingRadii[size_t(i)], 0.2, 1e-12) << "slice " << i;
    for (int i = 8; i < 14; ++i) EXPECT_NEAR(e.RingRadii[size_t(i)], 0.2 + 0.2 * (i - 7) / 7.0, 1e-12) << "slice " << i;
    for (int i = 14; i < 24; ++i) EXPECT_NEAR(e.RingRadii[size_t(i)], 0.4, 1e-12) << "slice " << i;
    // Cells are not filled in: a direction with no samples nearby at slice
    // 10 answers the blended ring radius.
    for (int a = 0; a < 24; ++a) EXPECT_EQ(e.Radii[size_t(10 * 24 + a)], 0);
    EXPECT_NEAR(radiusAt(e, 0, -1, 10.5 / 24), 0.2 + 0.2 * 3 / 7.0, 1e-12);
    // Towards the samples the cells answer.
    EXPECT_NEAR(radiusAt(e, 1, 0, 0.3), 0.2, 1e-12);
}

// A tall narrow face crossing every slice leaves a sample in each slice it
// passes, not only where its corners, edge midpoints and centroid fall.
TEST(ContactEnvelope, LargeFacesFillEveryCellTheyCross) {
    const Mesh m = fromFaces({{{0.3, 0.001, 0}, {0.3, 0.01, 0}, {0.3, 0.001, 1}}});
    const PieceContactEnvelope e = makePieceContactEnvelope(&m, 24, 24);
    for (int slice = 0; slice < 24; ++slice) {
        EXPECT_GT(e.Radii[size_t(slice * 24)], 0.29) << "slice " << slice;
        EXPECT_LE(e.Radii[size_t(slice * 24)], std::hypot(0.3, 0.01)) << "slice " << slice;
    }
}

// The radius a resting digit reads: the direction's own sector (within a
// slice each way), blended towards the next sector near the sector's edge;
// in an empty direction the nearest filled sectors up to six away; beyond,
// the ring radius.
TEST(ContactEnvelope, SurfaceRadiusNearFollowsTheSurface) {
    PieceContactEnvelope e = emptyCells();
    e.RingRadii.assign(24, 0.9);
    cell(e, 12, 0) = 0.2;
    cell(e, 13, 1) = 0.4;  // a slice up, one sector on
    cell(e, 12, 23) = 0.6;
    const double degree = std::numbers::pi / 180;
    const auto at = [&](double angle, double z) { return surfaceRadiusNear(e, std::cos(angle * degree), std::sin(angle * degree), z); };
    struct Case {
        double Angle, Z, Radius;
        const char* What;
    } cases[] = {
        {7.5, 0.51, 0.2, "the middle of sector 0"},
        {14.999, 0.51, 0.3, "the edge of sector 0 towards sector 1, half way"},
        {3.75, 0.51, 0.3, "a quarter of the sector towards sector 23"},
        {22.5, 0.51, 0.4, "sector 1 reads the slice above"},
        {22.5, 0.45, 0.9, "two slices below sector 1's cell and nothing else near: the ring"},
        {52.5, 0.51, 0.4, "sector 3 is empty: sector 1 is the nearest filled"},
        {-67.5, 0.51, 0.6, "sector 19 is empty: sector 23, four away, is filled"},
        {-97.5, 0.51, 0.6, "sector 17: sector 23 is six away"},
        {-112.5, 0.51, 0.9, "sector 16: seven away, the ring"},
    };
    for (const Case& c : cases) EXPECT_NEAR(at(c.Angle, c.Z), c.Radius, 1e-3) << c.What;
    EXPECT_EQ(surfaceRadiusNear(e, 1, 0, 1.5), 0) << "above the piece";
    EXPECT_EQ(surfaceRadiusNear(PieceContactEnvelope{}, 1, 0, 0.5), 0) << "no envelope";
}

}  // namespace
