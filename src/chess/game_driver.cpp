#include "chess/game_driver.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <string_view>

#include "app/random.h"
#include "app/settings.h"
#include "chess/captured_rows.h"
#include "chess/user_games.h"
#include "geometry/scene.h"

namespace {
bool validPiece(int64_t index) { return index >= 0 && index < static_cast<int64_t>(scene.Pieces.size()); }
bool validSquare(int64_t square) { return square >= 0 && square < 64; }

PieceInstance& piece(int64_t index) { return scene.Pieces[static_cast<size_t>(index)]; }

// The living piece on a square, or -1.
int64_t livingPieceOn(int64_t square) {
    int64_t index = chess.Game.Board[static_cast<size_t>(square)];
    return validPiece(index) && piece(index).Alive ? index : -1;
}

void enterPhase(GamePhase phase, double now) {
    chess.Game.Phase = phase;
    chess.Game.PhaseStart = now;
}

void placeOnSquare(PieceInstance& p, int64_t square) {
    p.File = square % 8;
    p.Rank = square / 8;
    p.Pos = squarePosition(square);
}

Vec3 slidePosition(int64_t from, int64_t to, double s) {
    const Vec3 a = squarePosition(from), b = squarePosition(to);
    return {a.X + (b.X - a.X) * s, a.Y + (b.Y - a.Y) * s, kPieceZ};
}

void fillBoardFromScene(ChessGameState& state) {
    state.Board.fill(-1);
    for (size_t i = 0; i < scene.Pieces.size(); ++i) {
        const PieceInstance& p = scene.Pieces[i];
        if (!p.Alive) continue;
        int64_t square = p.Rank * 8 + p.File;
        if (validSquare(square)) state.Board[static_cast<size_t>(square)] = static_cast<int64_t>(i);
    }
}

// Stands the scene's pieces on a set-up position: each piece of the position
// takes a scene piece of its colour and kind where one is left, otherwise
// (a second queen, say) any scene piece of its colour that is left, which
// changes its kind; the scene pieces left over are out of play.
void placeSetUpPieces(const ChessPosition& position) {
    std::vector<bool> used(scene.Pieces.size(), false);
    std::vector<int> unplaced;
    auto take = [&](int square, bool anyKind) {
        const int8_t rule = position.Squares[static_cast<size_t>(square)];
        const bool white = rule > 0;
        const PieceKind kind = pieceKindOfRule(rule);
        for (size_t i = 0; i < scene.Pieces.size(); ++i) {
            PieceInstance& p = scene.Pieces[i];
            if (used[i] || p.White != white || (!anyKind && p.Kind != kind)) continue;
            used[i] = true;
            if (p.Kind != kind) {
                p.Kind = kind;
                auto mesh = scene.MeshByKind.find(kind);
                p.Mesh = mesh == scene.MeshByKind.end() ? nullptr : &mesh->second;
            }
            placeOnSquare(p, square);
            return true;
        }
        return false;
    };
    for (int square = 0; square < 64; ++square)
        if (position.Squares[static_cast<size_t>(square)] != RuleEmpty && !take(square, false)) unplaced.push_back(square);
    for (int square : unplaced) take(square, true);
    for (size_t i = 0; i < scene.Pieces.size(); ++i)
        if (!used[i]) scene.Pieces[i].Alive = false;
}

void startMate(bool losingWhite, double now) {
    chess.Game.MateLosingWhite = losingWhite;
    chess.Game.MateKingID = -1;
    for (int64_t square = 0; square < 64; ++square) {
        int64_t index = livingPieceOn(square);
        if (index >= 0 && piece(index).Kind == PieceKind::King && piece(index).White == losingWhite) {
            chess.Game.MateKingID = index;
            break;
        }
    }
    enterPhase(GamePhase::MateFade, now);
}

void restartGame(double now) {
    std::optional<Vec3> mated;
    if (chess.Game.Phase == GamePhase::MateBurst && validPiece(chess.Game.MateKingID))
        mated = piece(chess.Game.MateKingID).Pos;
    initChessGame(now);
    chess.Game.PreviousMateKingPos = mated;
    enterPhase(GamePhase::NewGame, now);
}

void chooseNextMove(double now) {
    if (chess.Game.HistoricalFinished) {
        if (historicalGameLeft())
            enterPhase(GamePhase::GameOver, now);
        else
            chess.Game.NextAction = kNever;  // the final position stays on screen
        return;
    }
    if (chess.Game.ScriptIndex >= static_cast<int64_t>(chess.Game.Script.size())) {
        enterPhase(GamePhase::GameOver, now);
        return;
    }
    auto [move, ok] = historicalMove(chess.Game.Script[static_cast<size_t>(chess.Game.ScriptIndex)]);
    if (!ok) {
        enterPhase(GamePhase::GameOver, now);  // the game is abandoned, the next one follows
        return;
    }
    chess.Game.Pending = move;
    if (move.CaptureID < 0)
        enterPhase(GamePhase::Move, now);
    else
        enterPhase(currentSettings.ShowMovingHand ? GamePhase::HandReach : GamePhase::CaptureGlow, now);
}
}  // namespace

bool historicalGameLeft() {
    size_t n = playableGameCount();
    if (n == 0) return false;
    if (playableGamesRepeat()) return true;
    if (chess.HistoricalOrder.size() != n) return true;  // the order is drawn on the next request
    return chess.HistoricalOrderPos < static_cast<int64_t>(chess.HistoricalOrder.size());
}

double moveDurationSec() {
    return currentSettings.ShowMovingHand ? kMoveSecWithHand : kMoveSecWithoutHand;
}

double nextMoveGapSec() {
    const Settings& s = currentSettings;
    if (s.MoveGapMode != MoveGapModeChoice::Random) return s.MoveGapSec;
    double lo = s.MoveGapMinSec, hi = s.MoveGapMaxSec;
    if (lo >= hi) return lo;
    return lo + randomUnit() * (hi - lo);
}

std::pair<int64_t, bool> nextHistoricalGameIndex() {
    size_t n = playableGameCount();
    if (n == 0) return {-1, false};
    const bool usedUp = chess.HistoricalOrderPos >= static_cast<int64_t>(chess.HistoricalOrder.size());
    if (chess.HistoricalOrder.size() != n || (usedUp && playableGamesRepeat())) {
        chess.HistoricalOrder.resize(n);
        std::iota(chess.HistoricalOrder.begin(), chess.HistoricalOrder.end(), int64_t{0});
        std::shuffle(chess.HistoricalOrder.begin(), chess.HistoricalOrder.end(), randomState.Generator);
        chess.HistoricalOrderPos = 0;
    }
    if (chess.HistoricalOrderPos < static_cast<int64_t>(chess.HistoricalOrder.size()))
        return {chess.HistoricalOrder[static_cast<size_t>(chess.HistoricalOrderPos++)], true};
    return {-1, false};
}

void initChessGame(double now) {
    clearCapturedPieces();
    resetStandardPieces();
    if (userGamesLoading()) {
        // The user's games are still being read: the pieces wait on their
        // start squares and the next frame asks again.
        ChessGameState waiting;
        fillBoardFromScene(waiting);
        waiting.PhaseStart = now;
        chess.Game = std::move(waiting);
        return;
    }

    double gap = nextMoveGapSec();
    ChessGameState state;
    state.Active = true;
    state.PhaseStart = now;
    state.NextAction = now + gap;
    fillBoardFromScene(state);

    auto [index, found] = nextHistoricalGameIndex();
    if (found) {
        PlayableGame record = playableGame(static_cast<size_t>(index));
        if (record.SetUp) {
            placeSetUpPieces(*record.SetUp);
            fillBoardFromScene(state);
            state.WhiteToMove = record.SetUp->WhiteToMove;
        }
        state.Historical = true;
        state.HistoricalTitle = std::move(record.Title);
        state.HistoricalYear = std::move(record.Year);
        state.HistoricalEvent = std::move(record.Event);
        state.HistoricalLocation = std::move(record.Location);
        state.HistoricalTitleStart = now;
        state.HistoricalResult = std::move(record.Result);
        state.HistoricalMate = record.Mate;
        state.Script = std::move(record.Script);
        state.MoveTexts = std::move(record.MoveTexts);
        state.Evaluations = std::move(record.Evaluations);
        state.ResultText = std::move(record.ResultText);
        state.NextAction = now + kTitleLeadSec + nextMoveGapSec();
    } else {
        // Nothing left to play: the pieces stay on their start squares and no
        // move is ever made again. The board keeps mapping them.
        ChessGameState frozen;
        frozen.Active = true;
        frozen.Board = state.Board;
        frozen.PhaseStart = now;
        frozen.NextAction = kNever;
        state = std::move(frozen);
    }
    state.Serial = ++chess.GamesStarted;
    chess.Game = std::move(state);
}

void updateChessGame(double now) {
    if (!chess.Game.Active) {
        initChessGame(now);
        return;
    }
    double elapsed = now - chess.Game.PhaseStart;
    switch (chess.Game.Phase) {
        case GamePhase::Waiting:
            if (now >= chess.Game.NextAction) chooseNextMove(now);
            break;
        case GamePhase::HandReach:
            if (elapsed >= kHandReachSec) enterPhase(GamePhase::CaptureGlow, now);
            break;
        case GamePhase::CaptureGlow:
            if (elapsed >= currentSettings.CaptureGlowSec) enterPhase(GamePhase::CaptureBurst, now);
            break;
        case GamePhase::CaptureBurst:
            if (elapsed >= kCaptureBurstSec) {
                int64_t captured = chess.Game.Pending.CaptureID;
                if (validPiece(captured)) {
                    bool byWhite = validPiece(chess.Game.Pending.PieceID) ? piece(chess.Game.Pending.PieceID).White
                                                                    : chess.Game.WhiteToMove;
                    recordCapturedPiece(captured, byWhite, now);
                    piece(captured).Alive = false;
                }
                enterPhase(GamePhase::Move, now);
            }
            break;
        case GamePhase::Move:
            animatePendingMove(now);
            if (elapsed >= moveDurationSec()) finishPendingMove(now);
            break;
        case GamePhase::MateFade:
            if (elapsed >= kMateFadeSec) enterPhase(GamePhase::MateHold, now);
            break;
        case GamePhase::MateHold:
            if (elapsed >= kMateHoldSec) enterPhase(GamePhase::MateBurst, now);
            break;
        case GamePhase::MateBurst:
            if (elapsed >= kMateBurstSec) restartGame(now);
            break;
        case GamePhase::GameOver:
            if (elapsed >= kGameOverSec) restartGame(now);
            break;
        case GamePhase::NewGame:
            if (elapsed >= kNewGameSec) enterPhase(GamePhase::Waiting, now);
            break;
        default:
            break;
    }
}

std::pair<ChessMove, bool> historicalMove(const std::string& moveText) {
    const std::pair<ChessMove, bool> failed{ChessMove{}, false};
    if (moveText.size() <= 3) return failed;
    int64_t from = squareFromText(moveText.c_str());
    int64_t to = squareFromText(moveText.c_str() + 2);
    if (from < 0 || to < 0) return failed;
    int64_t mover = livingPieceOn(from);
    if (mover < 0) return failed;
    const PieceInstance& moving = piece(mover);
    if (moving.White != chess.Game.WhiteToMove) return failed;

    ChessMove move;
    move.From = from;
    move.To = to;
    move.PieceID = mover;
    move.CaptureSquare = to;

    if (moveText.size() > 4) {
        switch (moveText[4]) {
            case 'q': move.Promotion = PieceKind::Queen; break;
            case 'r': move.Promotion = PieceKind::Rook; break;
            case 'b': move.Promotion = PieceKind::Bishop; break;
            case 'n': move.Promotion = PieceKind::Knight; break;
            default: break;
        }
    }

    int64_t fileChange = to % 8 - from % 8;
    // Castling is the king's two-file move from e1 or e8 along its home rank;
    // a king moving two files from anywhere else makes an ordinary move.
    const int64_t homeRank = moving.White ? 0 : 7;
    const bool fromCastlingSquare = from == homeRank * 8 + 4 && to / 8 == homeRank;
    if (moving.Kind == PieceKind::King && std::abs(fileChange) == 2 && fromCastlingSquare) {
        int64_t base = from - from % 8;
        move.Castle = true;
        move.RookFrom = from < to ? base + 7 : base;
        move.RookTo = from < to ? base + 5 : base + 3;
        move.RookID = livingPieceOn(move.RookFrom);
        if (move.RookID < 0 || piece(move.RookID).Kind != PieceKind::Rook) return failed;
        // The rook would stand on a piece that keeps its place on the board.
        if (livingPieceOn(move.RookTo) >= 0) return failed;
    }

    int64_t candidate = livingPieceOn(to);
    if (moving.Kind == PieceKind::Pawn && candidate < 0 && fileChange != 0) {
        move.EnPassant = true;
        move.CaptureSquare = from - from % 8 + to % 8;
        candidate = livingPieceOn(move.CaptureSquare);
        if (candidate < 0 || piece(candidate).Kind != PieceKind::Pawn || piece(candidate).White == moving.White)
            return failed;
    }

    if (candidate >= 0) {
        if (piece(candidate).White == moving.White) return failed;
        move.CaptureID = candidate;
    }
    return {move, true};
}

void animatePendingMove(double now) {
    const ChessMove& move = chess.Game.Pending;
    if (!validPiece(move.PieceID)) return;
    double t = clamp01((now - chess.Game.PhaseStart) / moveDurationSec());
    if (currentSettings.ShowMovingHand) {
        // The hand grips before the piece moves and lets go after it lands.
        t = move.CaptureID < 0 ? clamp01((t - 0.38) / 0.49) : clamp01(t / 0.84);
    }
    double s = smootherstep(t);
    PieceInstance& moving = piece(move.PieceID);
    moving.Pos = slidePosition(move.From, move.To, s);
    if (moving.Kind == PieceKind::Knight) moving.Pos.Z = kPieceZ + (1 - t) * 5.4 * t;
    if (move.Castle && validPiece(move.RookID)) piece(move.RookID).Pos = slidePosition(move.RookFrom, move.RookTo, s);
}

void finishPendingMove(double now) {
    const ChessMove move = chess.Game.Pending;
    if (!validPiece(move.PieceID)) return;
    auto entry = [](int64_t square) -> int64_t& { return chess.Game.Board[static_cast<size_t>(square)]; };

    if (validSquare(move.From)) entry(move.From) = -1;
    if (move.CaptureID >= 0) {
        if (validPiece(move.CaptureID)) piece(move.CaptureID).Alive = false;
        if (validSquare(move.CaptureSquare) && entry(move.CaptureSquare) == move.CaptureID)
            entry(move.CaptureSquare) = -1;
    }
    PieceInstance& moving = piece(move.PieceID);
    if (validSquare(move.To)) {
        entry(move.To) = move.PieceID;
        placeOnSquare(moving, move.To);
    }
    if (move.Promotion) {
        moving.Kind = *move.Promotion;
        auto mesh = scene.MeshByKind.find(*move.Promotion);
        if (mesh != scene.MeshByKind.end()) moving.Mesh = &mesh->second;
    }
    if (move.Castle && validPiece(move.RookID) && validSquare(move.RookFrom) && validSquare(move.RookTo)) {
        entry(move.RookFrom) = -1;
        entry(move.RookTo) = move.RookID;
        placeOnSquare(piece(move.RookID), move.RookTo);
    }

    chess.Game.ScriptIndex += 1;
    chess.Game.WhiteToMove = !chess.Game.WhiteToMove;

    if (chess.Game.ScriptIndex < static_cast<int64_t>(chess.Game.Script.size())) {
        enterPhase(GamePhase::Waiting, now);
        chess.Game.NextAction = now + nextMoveGapSec();
        return;
    }
    // The game has ended.
    const std::string& result = chess.Game.HistoricalResult;
    if (result == "1-0" || result == "0-1") {
        if (!historicalGameLeft()) {
            // The last game of the run: its final position stays, without an explosion.
            chess.Game.HistoricalFinished = true;
            enterPhase(GamePhase::Waiting, now);
            chess.Game.NextAction = kNever;
        } else {
            startMate(result == "0-1", now);
        }
        return;
    }
    chess.Game.HistoricalFinished = true;
    enterPhase(GamePhase::Waiting, now);
    chess.Game.NextAction = now + nextMoveGapSec();
}
