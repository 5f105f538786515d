#pragma once
// Small helpers shared by the chess tests: a scene without real meshes, a
// hand-made game library, piece placement and a board consistency check.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/settings.h"
#include "chess/captured_rows.h"
#include "chess/chess_state.h"
#include "chess/game_driver.h"
#include "geometry/scene.h"
#include "saver/run.h"
#include "state_printers.h"

namespace chess_test {

// Per-kind tables with empty meshes and default grip targets, the standard
// 32 pieces and empty captured rows: enough for the driver, cheap to build.
inline void installPlainScene() {
    resetSceneState();
    chess.Game.Pieces = standardPieces();
    clearCapturedPieces();
}

// A fresh game state on the standard position, White to move.
inline void startPosition() {
    chess.Game = ChessGameState{};
    installPlainScene();
    chess.Game.Active = true;
    chess.Game.Board.fill(-1);
    for (const PieceInstance& p : chess.Game.Pieces) chess.Game.Board[static_cast<size_t>(p.Rank * 8 + p.File)] = p.ID;
    chess.Game.Position = standardStartPosition();
}

// Takes a piece off the board and out of the game's position.
inline void removePiece(int64_t index) {
    PieceInstance& p = chess.Game.Pieces[static_cast<size_t>(index)];
    const size_t square = static_cast<size_t>(p.Rank * 8 + p.File);
    chess.Game.Board[square] = -1;
    chess.Game.Position.Squares[square] = RuleEmpty;
    p.Alive = false;
}

// Stands a piece on a square, on the board and in the game's position.
inline void placePiece(int64_t index, int64_t square) {
    PieceInstance& p = chess.Game.Pieces[static_cast<size_t>(index)];
    const size_t old = static_cast<size_t>(p.Rank * 8 + p.File);
    if (chess.Game.Board[old] == index) {
        chess.Game.Board[old] = -1;
        chess.Game.Position.Squares[old] = RuleEmpty;
    }
    p.File = square % 8;
    p.Rank = square / 8;
    p.Pos = squarePosition(square);
    p.Alive = true;
    chess.Game.Board[static_cast<size_t>(square)] = index;
    chess.Game.Position.Squares[static_cast<size_t>(square)] =
        static_cast<int8_t>((p.White ? 1 : -1) * rulePieceOfKind(p.Kind));
}

// The game's moves in coordinate text.
inline std::vector<std::string> scriptText() {
    std::vector<std::string> out;
    for (const RuleMove& m : chess.Game.Script) out.push_back(moveCoordinateText(m));
    return out;
}

// The pending move for a coordinate text, as the driver reads it.
inline std::optional<ChessMove> readMoveText(const std::string& text) {
    const std::optional<RuleMove> rule = moveFromCoordinateText(text);
    return rule ? readMove(*rule) : std::nullopt;
}

// Reads and completes each move at once (no timing); the script is padded so
// the moves never end the game.
inline ::testing::AssertionResult playMoves(const std::vector<std::string>& moves) {
    chess.Game.Script.assign(1000, RuleMove{});
    chess.Game.ScriptIndex = 0;
    for (const std::string& text : moves) {
        const std::optional<ChessMove> move = readMoveText(text);
        if (!move) return ::testing::AssertionFailure() << "move " << text << " could not be read";
        chess.Game.Pending = *move;
        finishPendingMove(0);
    }
    return ::testing::AssertionSuccess();
}

// Every living piece is on the board at its own square, and the board holds
// no other piece. While a move travels the captured piece keeps its entry
// until the move completes.
inline ::testing::AssertionResult boardAgreesWithScene() {
    for (const PieceInstance& p : chess.Game.Pieces) {
        if (!p.Alive) continue;
        int64_t square = p.Rank * 8 + p.File;
        if (square < 0 || square >= 64 || chess.Game.Board[static_cast<size_t>(square)] != p.ID)
            return ::testing::AssertionFailure() << "living piece " << p.ID << " not found on square " << square;
    }
    for (int64_t square = 0; square < 64; ++square) {
        int64_t entry = chess.Game.Board[static_cast<size_t>(square)];
        if (entry == -1) continue;
        if (entry < 0 || entry >= static_cast<int64_t>(chess.Game.Pieces.size()))
            return ::testing::AssertionFailure() << "square " << square << " holds bad index " << entry;
        const PieceInstance& p = chess.Game.Pieces[static_cast<size_t>(entry)];
        if (p.Alive) {
            if (p.Rank * 8 + p.File != square)
                return ::testing::AssertionFailure() << "square " << square << " holds piece " << entry
                                                     << " standing elsewhere";
            continue;
        }
        bool taken = chess.Game.Phase == GamePhase::Move && entry == chess.Game.Pending.CaptureID &&
                     square == chess.Game.Pending.CaptureSquare;
        if (!taken)
            return ::testing::AssertionFailure() << "square " << square << " holds captured piece " << entry
                                                 << " in phase " << chess.Game.Phase;
    }
    return ::testing::AssertionSuccess();
}

struct GameRecord {
    const char* White = "White Player";
    const char* Black = "Black Player";
    const char* Year = "1900";
    const char* Result = "1-0";
    bool Mate = false;
    const char* Moves = "";
};

// A hand-made library the driver plays from while the object lives, in
// table order (the run's order is fixed to 0, 1, 2, ...).
struct TestLibrary {
    std::vector<HistoricalGame> Games;
    std::vector<HistoricalEventInfo> Events;
    HistoricalLibrary Library;

    TestLibrary(std::initializer_list<GameRecord> records, std::vector<HistoricalEventInfo> events = {})
        : TestLibrary(std::vector<GameRecord>(records), std::move(events)) {}
    explicit TestLibrary(const std::vector<GameRecord>& records,
                         std::vector<HistoricalEventInfo> events = {}) : Events(std::move(events)) {
        for (const GameRecord& r : records) Games.push_back({r.White, r.Black, r.Year, r.Result, r.Mate, r.Moves});
        Library = {Games.data(), Games.size(), Events.data(), Events.size()};
        chess.LibraryOverride = &Library;
        chess.GameOrder.clear();
        for (size_t i = 0; i < Games.size(); ++i) chess.GameOrder.push_back(static_cast<int64_t>(i));
        chess.GameOrderPos = 0;
    }
    ~TestLibrary() {
        chess.LibraryOverride = nullptr;
        chess.GameOrder.clear();
        chess.GameOrderPos = 0;
    }
    TestLibrary(const TestLibrary&) = delete;
    TestLibrary& operator=(const TestLibrary&) = delete;
};

// Driver tests run with fixed settings: a fixed 0.5 s move gap, 0.5 s glow,
// no hand.
inline void useDriverSettings() {
    resetRunState();
    currentSettings.MoveGapMode = MoveGapModeChoice::Fixed;
    currentSettings.MoveGapSec = 0.5;
    currentSettings.CaptureGlowSec = 0.5;
    currentSettings.ShowMovingHand = false;
    chess.Options = gameOptions(currentSettings);
}

struct PhaseSpan {
    GamePhase Phase;
    double Seconds;
};

struct PhaseChange {
    GamePhase Phase;
    double At;
};

// Steps the driver on a fixed frame clock from..to and lists the phase
// changes it saw (the first entry is the phase at `from`).
inline std::vector<PhaseChange> stepDriver(double from, double to, double dt) {
    std::vector<PhaseChange> changes;
    for (int64_t k = 0;; ++k) {
        double now = from + static_cast<double>(k) * dt;
        if (now > to) break;
        updateChessGame(now);
        if (changes.empty() || changes.back().Phase != chess.Game.Phase) changes.push_back({chess.Game.Phase, now});
    }
    return changes;
}

}  // namespace chess_test
