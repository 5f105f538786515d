#pragma once
// The board state of the game being played, one move, the phases of the
// move and game cycle with their durations, and the chess state record.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "chess/chess_rules.h"
#include "chess/evaluation.h"
#include "geometry/scene.h"

// One entry of the rows of captured pieces beside the board
// (chess/captured_rows.h). It is drawn with the mesh of its kind, the kind
// it had when it was captured.
struct CapturedPieceDisplay {
    bool White = false;
    PieceKind Kind = PieceKind::Pawn;
    double Rot = 0;
    bool CapturedByWhite = false;
    double AnimFromX = 0;
    double AnimToX = 0;
    double AnimStart = 0;
    double FadeInStart = 0;
};

// Phases of the move and game cycle.
enum class GamePhase : int64_t {
    Waiting = 0,
    HandReach = 1,
    CaptureGlow = 2,
    CaptureBurst = 3,
    Move = 4,
    MateFade = 5,
    MateHold = 6,
    MateBurst = 7,
    GameOver = 8,
    NewGame = 9,
};

// Durations of the timed phases, in seconds. The capture glow lasts
// CaptureGlowSec of the settings; a move lasts moveDurationSec().
constexpr double kHandReachSec = 0.58;
constexpr double kCaptureBurstSec = 0.72;
constexpr double kMoveSecWithHand = 1.32;
constexpr double kMoveSecWithoutHand = 0.72;
constexpr double kMateFadeSec = 1.55;
constexpr double kMateHoldSec = 0.65;
constexpr double kMateBurstSec = 0.85;
constexpr double kGameOverSec = 1.05;  // the pieces fade out
constexpr double kNewGameSec = 1.05;   // the pieces of the next game fade in
// With the hand shown, shares of the move phase: a quiet move's piece waits
// for the hand's grip until kHandGripShare and then travels for
// kQuietTravelShare; a capturing piece, already held, travels until
// kHandReleaseShare, where the hand lets go for the rest, kHandLetGoShare.
constexpr double kHandGripShare = 0.38;
constexpr double kQuietTravelShare = 0.49;
constexpr double kHandReleaseShare = 0.84;
constexpr double kHandLetGoShare = 0.16;
// How long the title of a game takes to fade in.
constexpr double kTitleFadeInSec = 2.3;
// Time between the start of a game and its first move gap: the title shows first.
constexpr double kTitleLeadSec = kTitleFadeInSec + 0.45;
// A NextAction that never comes.
constexpr double kNever = std::numeric_limits<double>::infinity();

struct ChessMove {
    int64_t From = 0;
    int64_t To = 0;
    int64_t PieceID = 0;
    int64_t CaptureID = -1;
    int64_t CaptureSquare = 0;
    std::optional<PieceKind> Promotion;
    bool EnPassant = false;
    bool Castle = false;
    int64_t RookID = -1;
    int64_t RookFrom = -1;
    int64_t RookTo = -1;
};

struct ChessGameState {
    bool Active = false;
    // The pieces of the game; a piece's index is its identity everywhere.
    std::vector<PieceInstance> Pieces;
    // Per square, the index in Pieces of the piece standing there, or -1.
    std::array<int64_t, 64> Board{};
    // The same position under the rules: the pieces' kinds and colours, the
    // side to move, castling rights and the en-passant square.
    ChessPosition Position = standardStartPosition();
    // The moves of the game; an entry without a square (From -1) is a move
    // that could not be read, where the game ends.
    std::vector<RuleMove> Script;
    int64_t ScriptIndex = 0;
    // The move line of each move of Script ("23. Rxe7+", "23... Kf8") and,
    // when the game has them, the evaluation after each (chess/evaluation.h);
    // both made when the game starts.
    std::vector<std::string> MoveTexts;
    std::vector<Evaluation> Evaluations;
    // The game's recorded result as the move line shows it after the last
    // move ("1-0", "0-1", "½-½"), or empty.
    std::string ResultText;
    GamePhase Phase = GamePhase::Waiting;
    double PhaseStart = 0;
    double NextAction = 0;
    ChessMove Pending;
    // The squares of the move that landed last (during castling the king's
    // two) and of the king of the side to move while it stands in check; -1
    // for none (no move yet, no check).
    int64_t LastMoveFrom = -1;
    int64_t LastMoveTo = -1;
    int64_t CheckedKingSquare = -1;
    int64_t MateKingID = -1;
    // The way the mated king falls: the unit direction (board frame, z 0)
    // from its foot to its crown once it lies on the board.
    Vec3 MateFall{0, -1, 0};
    // In the game that follows a mate, the middle of that game's fallen king.
    std::optional<Vec3> PreviousMateKingPos;
    bool MateLosingWhite = false;
    // The game being played, a famous game or one of the user's: false when
    // no game was left to start (the pieces stay on their squares).
    bool HasRecord = false;
    std::string Title;  // "White v Black", one name alone, or empty
    std::string Year;
    std::string Event;     // may be empty
    std::string Location;  // may be empty
    double TitleStart = 0;  // when the game and its title began
    std::string Result;  // "1-0", "0-1" or "*": decides how the game ends
    bool Mate = false;    // the record says the final position is mate
    bool Finished = false;  // no moves left; the next game follows
    // The number of this game among those started in the run (the first is
    // 1); whoever keeps something per game (the title) compares it with the
    // serial it last saw.
    int64_t Serial = 0;
};

struct HistoricalLibrary;

// The settings the game follows, fixed for a run.
struct GameOptions {
    MoveGapModeChoice MoveGapMode{};
    double MoveGapSec = 0;
    double MoveGapMinSec = 0;
    double MoveGapMaxSec = 0;
    double CaptureGlowSec = 0;
    bool ShowMovingHand = false;
    int64_t CapturedPieceScale = 0;  // percent
};
GameOptions gameOptions(const Settings& settings);

// The chess subsystem's state: the game, the captured rows and the run's
// order of games.
struct ChessState {
    GameOptions Options = gameOptions(defaultSettings());  // startRun sets the run's
    ChessGameState Game;
    // Index 0: pieces captured by White (row at y = -5.25); index 1: by Black.
    std::array<std::vector<CapturedPieceDisplay>, 2> CapturedPieces;
    std::vector<int64_t> GameOrder;  // indices into the library, drawn once per run
    int64_t GameOrderPos = 0;
    int64_t GamesStarted = 0;  // the Serial of the latest game
    // Another library to play from instead of the built-in tables (tests).
    const HistoricalLibrary* LibraryOverride = nullptr;
};

extern ChessState chess;

// Empties the record: no game, empty rows, no order drawn.
void resetChessState();

