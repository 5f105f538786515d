// The two rows of captured pieces: widths, slots, slides and transforms.
#include <gtest/gtest.h>

#include <numbers>

#include "chess/captured_rows.h"
#include "chess_test_support.h"

using namespace chess_test;

namespace {

constexpr double kPi = std::numbers::pi;

// The tests share the global `chess` and `scene` that SetUp puts back before each one. Most of
// them drive recordCapturedPiece with an explicit clock time, then read back the entries it stored
// in `chess.CapturedPieces`, where index 0 is the row of pieces White took and index 1 the row
// Black took. No real time passes, so slides are sampled at exact moments.
class CapturedRows : public ::testing::Test {
protected:
    void SetUp() override {
        resetRunState();     // CapturedPieceScale 50
        installPlainScene();           // every kind 0.5 wide
    }
};

// The expected widths fit PieceWidth * scale / 100 + 0.18, with the scale held to 10..100: 0.5 at
// 50 gives 0.25 + 0.18 = 0.43, and 0.8 at 10 gives 0.08 + 0.18 = 0.26. Scales of 5 and -20
// therefore measure like 10, and 250 like 100.
TEST_F(CapturedRows, EntryWidthFollowsPieceWidthAndScale) {
    struct Case {
        int64_t Scale;
        PieceKind Kind;
        double PieceWidth;  // < 0: the kind has no grip target
        double Width;
    };
    const Case cases[] = {
        {50, PieceKind::Pawn, 0.5, 0.43},   {10, PieceKind::Pawn, 0.5, 0.23},  {100, PieceKind::Pawn, 0.5, 0.68},
        {5, PieceKind::Pawn, 0.5, 0.23},    {250, PieceKind::Pawn, 0.5, 0.68}, {-20, PieceKind::Pawn, 0.5, 0.23},
        {50, PieceKind::Queen, 0.8, 0.58},  {10, PieceKind::Queen, 0.8, 0.26},  {50, PieceKind::Pawn, -1, 0.43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Kind << " at scale " << c.Scale);
        // Each case changes one kind's grip target, so the scene is rebuilt to keep a width from
        // an earlier case out of the next.
        installPlainScene();
        chess.Options.CapturedPieceScale = c.Scale;
        // A default grip target stands for a kind without one; its entry still gets 0.43, the same
        // as a piece 0.5 wide.
        if (c.PieceWidth < 0)
            byKind(scene.GripTargetByKind, c.Kind) = PieceGripTarget{};
        else
            byKind(scene.GripTargetByKind, c.Kind).PieceWidth = c.PieceWidth;
        EXPECT_NEAR(capturedEntryWidth(c.Kind), c.Width, 1e-12);
    }
}

TEST_F(CapturedRows, SlotsAreCentredInCaptureOrder) {
    byKind(scene.GripTargetByKind, PieceKind::Queen).PieceWidth = 0.8;  // 0.58 wide; pawns 0.43
    // Only Kind is filled in, as the slots checked here follow from the widths of the kinds and
    // their order.
    auto row = [](const std::vector<PieceKind>& kinds) {
        std::vector<CapturedPieceDisplay> r;
        for (PieceKind k : kinds) {
            r.emplace_back();
            r.back().Kind = k;
        }
        return r;
    };
    EXPECT_TRUE(capturedRowLayoutXs({}).empty());
    struct Case {
        std::vector<PieceKind> Kinds;
        std::vector<double> Slots;
    };
    // Neighbours stand half of each one's width and the gap apart, the row
    // centred on 0.
    constexpr double g = kCapturedEntryGap, p = 0.43, q = 0.58;
    const Case cases[] = {
        {{PieceKind::Pawn}, {0}},
        {{PieceKind::Pawn, PieceKind::Pawn}, {-(p + g) / 2, (p + g) / 2}},
        {{PieceKind::Pawn, PieceKind::Pawn, PieceKind::Pawn}, {-(p + g), 0, p + g}},
        {{PieceKind::Pawn, PieceKind::Queen}, {-(q + g) / 2, (p + g) / 2}},
        {{PieceKind::Queen, PieceKind::Pawn}, {-(p + g) / 2, (q + g) / 2}},
    };
    for (const Case& c : cases) {
        std::vector<double> slots = capturedRowLayoutXs(row(c.Kinds));
        ASSERT_EQ(slots.size(), c.Slots.size());
        for (size_t i = 0; i < slots.size(); ++i) EXPECT_NEAR(slots[i], c.Slots[i], 1e-12) << i;
    }
}

// A start time of 0 or below means no slide. Otherwise the slide from 1 to 3 lasts 0.42 s, so at
// 2.21 half the time is gone and x is 1 + 2 * 0.5 = 2.
TEST_F(CapturedRows, DisplayXSlidesWithSmootherstep) {
    struct Case {
        double AnimStart, Now, X;
    };
    const Case cases[] = {
        {0, 5, 3},            // no slide: rests at its slot
        {-1, 5, 3},
        {2, 2, 1},            // slide just started
        {2, 2.21, 2},         // half way, S(0.5) = 0.5
        {2, 2.42, 3},
        {2, 50, 3},           // long over
        {2, 1, 1},            // clock before the start clamps to the start
    };
    for (const Case& c : cases) {
        CapturedPieceDisplay entry;
        entry.AnimFromX = 1;
        entry.AnimToX = 3;
        entry.AnimStart = c.AnimStart;
        EXPECT_NEAR(capturedDisplayX(entry, c.Now), c.X, 1e-9) << c.AnimStart << " " << c.Now;
    }
}

TEST_F(CapturedRows, FirstCaptureStandsAtTheCentreOfItsRow) {
    recordCapturedPiece(19, true, 3);  // black d-pawn taken by White
    ASSERT_EQ(chess.CapturedPieces[0].size(), 1u);
    EXPECT_TRUE(chess.CapturedPieces[1].empty());
    const CapturedPieceDisplay& e = chess.CapturedPieces[0][0];
    EXPECT_EQ(e.Kind, PieceKind::Pawn);
    EXPECT_FALSE(e.White);
    EXPECT_TRUE(e.CapturedByWhite);
    // The piece's own turn is pi, and the placement adds another half turn, hence the 2 * pi
    // expected below.
    EXPECT_DOUBLE_EQ(e.Rot, kPi);
    EXPECT_DOUBLE_EQ(e.FadeInStart, 3);
    // The slide fields are set even for a lone piece, but it runs from 0 to 0, so x stays at 0 at
    // every time sampled.
    EXPECT_DOUBLE_EQ(e.AnimStart, 3);
    EXPECT_DOUBLE_EQ(e.AnimFromX, 0);
    EXPECT_DOUBLE_EQ(e.AnimToX, 0);
    for (double now : {3.0, 3.2, 10.0}) {
        CapturedTransform t = capturedPieceTransform(chess.CapturedPieces[0], 0, true, now);
        EXPECT_DOUBLE_EQ(t.X, 0);
        EXPECT_DOUBLE_EQ(t.Y, -5.25);
        EXPECT_DOUBLE_EQ(t.Z, 0.02);
        EXPECT_DOUBLE_EQ(t.Angle, 2 * kPi);
    }
}

TEST_F(CapturedRows, LaterCapturesRespaceTheRowFromWhereItIsDrawn) {
    // Pawns 0.43 wide: two stand +-h apart from the middle, three at -2h, 0, 2h.
    constexpr double h = (0.43 + kCapturedEntryGap) / 2;
    recordCapturedPiece(19, true, 1);
    recordCapturedPiece(20, true, 1.2);  // 0.2 s into the first slide
    // This refers to the vector, not to an element, so it stays valid when the third capture makes
    // the row grow.
    auto& row = chess.CapturedPieces[0];
    ASSERT_EQ(row.size(), 2u);
    // The first slide went from 0 to 0, so the first pawn is still drawn at 0 when the second
    // capture restarts it.
    EXPECT_DOUBLE_EQ(row[0].AnimFromX, 0);
    EXPECT_NEAR(row[0].AnimToX, -h, 1e-12);
    EXPECT_NEAR(row[1].AnimFromX, h, 1e-12) << "the new piece does not slide";
    EXPECT_NEAR(row[1].AnimToX, h, 1e-12);
    EXPECT_DOUBLE_EQ(row[0].AnimStart, 1.2);
    EXPECT_DOUBLE_EQ(row[1].AnimStart, 1.2);
    EXPECT_NEAR(capturedDisplayX(row[0], 1.41), -h / 2, 1e-9);

    // A third capture half way through that slide starts from the drawn x.
    recordCapturedPiece(21, true, 1.41);
    // Starting from the old target -h instead would make the pawn jump by h / 2 at the moment of
    // capture.
    EXPECT_NEAR(row[0].AnimFromX, -h / 2, 1e-9);
    EXPECT_NEAR(row[1].AnimFromX, h, 1e-9);
    EXPECT_NEAR(row[0].AnimToX, -2 * h, 1e-12);
    EXPECT_NEAR(row[1].AnimToX, 0, 1e-12);
    EXPECT_NEAR(row[2].AnimToX, 2 * h, 1e-12);
    EXPECT_NEAR(capturedPieceTransform(row, 0, true, 1.41).X, -h / 2, 1e-9);
    // 1.83 is 1.41 + 0.42, the end of the restarted slide.
    EXPECT_NEAR(capturedPieceTransform(row, 0, true, 1.83).X, -2 * h, 1e-9);
}

TEST_F(CapturedRows, RowsNeverMix) {
    constexpr double h = (0.43 + kCapturedEntryGap) / 2;  // two pawns' slots: -h, h
    recordCapturedPiece(19, true, 1);
    // A copy, so that the comparison below is with the values from before Black's captures.
    const CapturedPieceDisplay before = chess.CapturedPieces[0][0];
    recordCapturedPiece(12, false, 1.1);  // white e-pawn taken by Black
    recordCapturedPiece(3, false, 1.3);   // white queen
    ASSERT_EQ(chess.CapturedPieces[0].size(), 1u);
    // A respacing of this row would have moved the start time on to 1.1 or 1.3.
    EXPECT_DOUBLE_EQ(chess.CapturedPieces[0][0].AnimStart, before.AnimStart);
    EXPECT_DOUBLE_EQ(chess.CapturedPieces[0][0].AnimToX, before.AnimToX);
    ASSERT_EQ(chess.CapturedPieces[1].size(), 2u);
    for (const auto& e : chess.CapturedPieces[1]) {
        EXPECT_TRUE(e.White);
        EXPECT_FALSE(e.CapturedByWhite);
    }
    CapturedTransform t = capturedPieceTransform(chess.CapturedPieces[1], 1, false, 5);
    EXPECT_DOUBLE_EQ(t.Y, 5.25);
    EXPECT_DOUBLE_EQ(t.Angle, kPi);
    // In the plain scene the queen is as wide as a pawn, so the pawns' slots hold, and by 5 the
    // slide begun at 1.3 is over.
    EXPECT_NEAR(t.X, h, 1e-12);
}

TEST_F(CapturedRows, PromotedPieceKeepsItsPromotedKind) {
    // Index 8 begins as a pawn; the entry must take the kind from the game's current piece, not
    // from the index.
    chess.Game.Pieces[8].Kind = PieceKind::Queen;
    recordCapturedPiece(8, false, 2);
    EXPECT_EQ(chess.CapturedPieces[1][0].Kind, PieceKind::Queen);
}

TEST_F(CapturedRows, InvalidIndexChangesNothing) {
    recordCapturedPiece(19, true, 1);
    // Valid indices run from 0 to 31, so 32 is the first one past the end.
    for (int64_t index : {-1, 32, 1000, -32}) {
        recordCapturedPiece(index, true, 2);
        recordCapturedPiece(index, false, 2);
    }
    EXPECT_EQ(chess.CapturedPieces[0].size(), 1u);
    // The unchanged start time shows that a rejected capture does not restart the row's slide
    // either.
    EXPECT_DOUBLE_EQ(chess.CapturedPieces[0][0].AnimStart, 1);
    EXPECT_TRUE(chess.CapturedPieces[1].empty());
}

TEST_F(CapturedRows, ClearingEmptiesBothRows) {
    recordCapturedPiece(19, true, 1);
    recordCapturedPiece(12, false, 1);
    clearCapturedPieces();
    EXPECT_TRUE(chess.CapturedPieces[0].empty());
    EXPECT_TRUE(chess.CapturedPieces[1].empty());
}

}  // namespace
