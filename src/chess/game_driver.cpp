/*
 * Plays one game after another as a phase machine driven by elapsed time. updateChessGame starts a
 * game while none is active and otherwise carries the phase forward: Waiting picks a script move,
 * readMove resolves it to piece indices and squares, the capture and Move phases show it, and
 * finishPendingMove commits it. Three views of the position must agree between moves: the squares
 * of Pieces, the Board of indices into them, and the Position under the rules. While another game
 * is left, a decisive result ends in the mate phases and other endings in GameOver; both lead to
 * restartGame.
 */
#include "chess/game_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <numeric>
#include <string_view>

#include "app/random.h"
#include "chess/captured_rows.h"
#include "chess/user_games.h"
#include "geometry/pieces.h"
#include "geometry/scene.h"

namespace {
bool validPiece(int64_t index) { return index >= 0 && index < static_cast<int64_t>(chess.Game.Pieces.size()); }
bool validSquare(int64_t square) { return square >= 0 && square < 64; }

PieceInstance& piece(int64_t index) { return chess.Game.Pieces[static_cast<size_t>(index)]; }

// The living piece on a square, or -1.
int64_t livingPieceOn(int64_t square) {
    // The square must already lie in 0..63, since Board is indexed unchecked; only the index read
    // from it is tested. A captured piece may still be entered in Board, so Alive decides.
    int64_t index = chess.Game.Board[static_cast<size_t>(square)];
    return validPiece(index) && piece(index).Alive ? index : -1;
}

void enterPhase(GamePhase phase, double now) {
    // Phase and PhaseStart change together, because updateChessGame and animatePendingMove measure
    // their elapsed time from PhaseStart.
    chess.Game.Phase = phase;
    chess.Game.PhaseStart = now;
}

// Sets the logical square and the drawn position together; square 28 gives file 4 and rank 3,
// which is e4.
void placeOnSquare(PieceInstance& p, int64_t square) {
    p.File = square % 8;
    p.Rank = square / 8;
    p.Pos = squarePosition(square);
}

// The height is reset to kPieceZ on each call, so a knight's jump or a castling rook's lift has to
// be added afterwards.
Vec3 slidePosition(int64_t from, int64_t to, double s) {
    const Vec3 a = squarePosition(from), b = squarePosition(to);
    return {a.X + (b.X - a.X) * s, a.Y + (b.Y - a.Y) * s, kPieceZ};
}

// A Chess960 castling at travel t: the king moves first, then the rook
// goes over it, lifted high enough to clear the king, and comes down on its
// square. A rook that stands on the king's way (or stays where it is) is
// lifted before the king moves and lets it pass beneath.
void castleChess960(const ChessMove& move, double t, Vec3& king, Vec3& rook) {
    constexpr double kLift = kKingTopZ + 0.1;
    const int64_t r = move.RookFrom;
    // The king's landing square counts as on its way, its starting square does not. With the king
    // on f1 (5) going to g1 (6), a rook on g1 blocks it; with the king on b1 (1) going to c1 (2),
    // a rook on a1 (0) does not.
    const bool onKingsWay = move.From < move.To ? r > move.From && r <= move.To : r < move.From && r >= move.To;
    const bool inTheWay = onKingsWay || move.RookFrom == move.RookTo;
    // The stages' shares of the travel: [lift, king, across, down].
    const double lift = inTheWay ? 0.2 : 0.5, kingEnd = inTheWay ? 0.6 : 0.5, across = inTheWay ? 0.6 : 0.62;
    // Each stage eases in and out by itself within its own share of the travel, so t must come in
    // linear and not already smoothed.
    auto stage = [&](double from, double to) { return smootherstep(clamp01((t - from) / (to - from))); };
    // A blocking rook rises during 0 to 0.2 and the king moves from 0.2 to 0.6. Otherwise the king
    // moves from 0 to 0.5 and the rook rises from 0.5 to 0.62. In both cases the rook is across by
    // 0.88 and down by 1.
    king = slidePosition(move.From, move.To, stage(inTheWay ? 0.2 : 0, kingEnd));
    rook = slidePosition(move.RookFrom, move.RookTo, stage(across, 0.88));
    const double up = inTheWay ? stage(0, lift) : stage(0.5, across);
    rook.Z = kPieceZ + kLift * (up - stage(0.88, 1));
}

void fillBoardFromPieces(ChessGameState& state) {
    // Rebuilds the whole index from the living pieces, so it can be called again after pieces have
    // been moved or taken out of play.
    state.Board.fill(-1);
    for (size_t i = 0; i < state.Pieces.size(); ++i) {
        const PieceInstance& p = state.Pieces[i];
        if (!p.Alive) continue;
        int64_t square = p.Rank * 8 + p.File;
        if (validSquare(square)) state.Board[static_cast<size_t>(square)] = static_cast<int64_t>(i);
    }
}

// Stands the pieces on a set-up position: each piece of the position takes a
// piece of its colour and kind where one is left, otherwise (a second queen,
// say) any piece of its colour that is left, which changes its kind; the
// pieces left over are out of play.
void placeSetUpPieces(const ChessPosition& position, std::vector<PieceInstance>& pieces) {
    std::vector<bool> used(pieces.size(), false);
    std::vector<int> unplaced;
    auto take = [&](int square, bool anyKind) {
        const int8_t rule = position.Squares[static_cast<size_t>(square)];
        const bool white = rule > 0;
        const PieceKind kind = pieceKindOfRule(rule);
        for (size_t i = 0; i < pieces.size(); ++i) {
            PieceInstance& p = pieces[i];
            if (used[i] || p.White != white || (!anyKind && p.Kind != kind)) continue;
            used[i] = true;
            p.Kind = kind;
            placeOnSquare(p, square);
            return true;
        }
        return false;
    };
    // Exact kinds are matched on all squares first, so that a promoted piece cannot use up a piece
    // that another square still needs. With two white queens, the first takes the queen and the
    // second waits for the next loop, which turns the first unused white piece into a queen.
    for (int square = 0; square < 64; ++square)
        if (position.Squares[static_cast<size_t>(square)] != RuleEmpty && !take(square, false)) unplaced.push_back(square);
    for (int square : unplaced) take(square, true);
    for (size_t i = 0; i < pieces.size(); ++i)
        if (!used[i]) pieces[i].Alive = false;
}

bool onTheBoard(double x, double y) {
    constexpr double inside = kBoardHalfSide - 0.03;
    return std::fabs(x) <= inside && std::fabs(y) <= inside;
}

void startMate(bool losingWhite, double now) {
    // This must be set before mateFallDirection runs, which reads it from the game to tell the
    // winner's pieces from the loser's.
    chess.Game.MateLosingWhite = losingWhite;
    chess.Game.MateKingID = -1;
    for (int64_t square = 0; square < 64; ++square) {
        int64_t index = livingPieceOn(square);
        if (index >= 0 && piece(index).Kind == PieceKind::King && piece(index).White == losingWhite) {
            chess.Game.MateKingID = index;
            chess.Game.MateFall = mateFallDirection(chess.Game, piece(index).Pos, piece(index).Rot);
            break;
        }
    }
    enterPhase(GamePhase::MateFade, now);
}

void restartGame(double now) {
    // The fallen king's place is worked out before initChessGame replaces chess.Game, and stored
    // afterwards for the same reason. After a GameOver ending it stays empty.
    std::optional<Vec3> mated;
    if (chess.Game.Phase == GamePhase::MateBurst && validPiece(chess.Game.MateKingID))
        mated = fallenKingMiddle(chess.Game);
    initChessGame(now);
    chess.Game.PreviousMateKingPos = mated;
    enterPhase(GamePhase::NewGame, now);
}

void chooseNextMove(double now) {
    // Finished is tested before the script index, because the script is used up then as well and
    // the last game of the run would otherwise fade out instead of staying.
    if (chess.Game.Finished) {
        if (anotherGameLeft())
            enterPhase(GamePhase::GameOver, now);
        else
            chess.Game.NextAction = kNever;  // the final position stays on screen
        return;
    }
    if (chess.Game.ScriptIndex >= static_cast<int64_t>(chess.Game.Script.size())) {
        enterPhase(GamePhase::GameOver, now);
        return;
    }
    const std::optional<ChessMove> move = readMove(chess.Game.Script[static_cast<size_t>(chess.Game.ScriptIndex)]);
    if (!move) {
        enterPhase(GamePhase::GameOver, now);  // the game is abandoned, the next one follows
        return;
    }
    chess.Game.Pending = *move;
    // A quiet move goes straight to the Move phase. A capture first passes through the glow and
    // the burst, with the hand's reach before them when the hand is shown.
    if (move->CaptureID < 0)
        enterPhase(GamePhase::Move, now);
    else
        enterPhase(chess.Options.ShowMovingHand ? GamePhase::HandReach : GamePhase::CaptureGlow, now);
}
}  // namespace

Vec3 mateFallDirection(const ChessGameState& game, Vec3 foot, double rot) {
    // Lying down, the king covers its length from the foot along the fall
    // and its foot's radius to either side.
    constexpr double length = kKingTopZ, halfWidth = kFallenKingLift;
    // Tries sixteen headings and keeps the one that fits on the board and crosses the fewest of
    // the winner's pieces. If none fits, the king falls towards the middle of the board.
    int bestCrossed = std::numeric_limits<int>::max();
    Vec3 best = normalize(Vec3{-foot.X, -foot.Y, 0});
    for (int k = 0; k < 16; ++k) {
        // 0, +1, -1, +2, -2, ... sixteenths of a turn from falling backwards.
        const int step = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1);
        // With rot 0 and step 0 the heading is -90 degrees, the direction (0, -1). The steps run
        // 0, 1, -1 and so on up to 8, which covers the full circle once.
        const double heading = rot - std::numbers::pi / 2 + step * std::numbers::pi / 8;
        const Vec3 d{std::cos(heading), std::sin(heading), 0}, side{-d.Y, d.X, 0};
        // Testing the four corners of the lying king is enough, because a rectangle whose corners
        // lie inside the square board lies inside it entirely.
        bool inside = true;
        for (double along : {0.0, length})
            for (double across : {-halfWidth, halfWidth})
                inside = inside && onTheBoard(foot.X + d.X * along + side.X * across, foot.Y + d.Y * along + side.Y * across);
        if (!inside) continue;
        // The winner's pieces it would fall onto (the loser's fade away meanwhile).
        int crossed = 0;
        int64_t last = -1;
        // The small tolerance keeps the last sample from being lost to rounding in the repeated
        // additions of 0.1.
        for (double along = 0.5; along <= length + 1e-9; along += 0.1) {
            const double x = foot.X + d.X * along, y = foot.Y + d.Y * along;
            // Board coordinates run from -4 to 4, so x 0.5 and y -3.5 give file 4 and rank 0,
            // square 4. Remembering the last square keeps a piece from being counted at several
            // samples in a row.
            const int64_t square = int64_t(std::floor(y + 4)) * 8 + int64_t(std::floor(x + 4));
            if (square < 0 || square >= 64 || square == last) continue;
            last = square;
            const int64_t index = game.Board[size_t(square)];
            if (index >= 0 && index < int64_t(game.Pieces.size()) && game.Pieces[size_t(index)].Alive &&
                game.Pieces[size_t(index)].White != game.MateLosingWhite)
                ++crossed;
        }
        // The strict comparison lets the earlier heading win a tie, which is the one closer to
        // falling backwards.
        if (crossed < bestCrossed) {
            bestCrossed = crossed;
            best = d;
        }
    }
    return best;
}

Vec3 fallenKingMiddle(const ChessGameState& game) {
    if (game.MateKingID < 0 || game.MateKingID >= int64_t(game.Pieces.size())) return {};
    const Vec3 foot = game.Pieces[size_t(game.MateKingID)].Pos;
    return foot + game.MateFall * (kKingTopZ / 2);
}

bool anotherGameLeft() {
    size_t n = playableGameCount();
    if (n == 0) return false;
    if (playableGamesRepeat()) return true;
    // Answers without drawing or advancing the order, so asking does not use up a game. An order
    // of another length than the game count is one that nextGameIndex will draw afresh.
    if (chess.GameOrder.size() != n) return true;  // the order is drawn on the next request
    return chess.GameOrderPos < static_cast<int64_t>(chess.GameOrder.size());
}

double moveDurationSec() {
    return chess.Options.ShowMovingHand ? kMoveSecWithHand : kMoveSecWithoutHand;
}

double nextMoveGapSec() {
    const GameOptions& s = chess.Options;
    if (s.MoveGapMode != MoveGapModeChoice::Random) return s.MoveGapSec;
    double lo = s.MoveGapMinSec, hi = s.MoveGapMaxSec;
    // Equal or reversed limits give the lower setting without a random draw. Otherwise a draw of
    // 0.5 between 2 and 5 seconds gives 3.5.
    if (lo >= hi) return lo;
    return lo + randomUnit() * (hi - lo);
}

std::pair<int64_t, bool> nextGameIndex() {
    size_t n = playableGameCount();
    if (n == 0) return {-1, false};
    // The order is a shuffled list of all indices, so each game comes up once before any returns.
    // It is drawn anew when the number of games changes, or when it is used up and games may
    // repeat; a new round can begin with the game that ended the last one.
    const bool usedUp = chess.GameOrderPos >= static_cast<int64_t>(chess.GameOrder.size());
    if (chess.GameOrder.size() != n || (usedUp && playableGamesRepeat())) {
        chess.GameOrder.resize(n);
        std::iota(chess.GameOrder.begin(), chess.GameOrder.end(), int64_t{0});
        std::shuffle(chess.GameOrder.begin(), chess.GameOrder.end(), randomState.Generator);
        chess.GameOrderPos = 0;
    }
    if (chess.GameOrderPos < static_cast<int64_t>(chess.GameOrder.size()))
        return {chess.GameOrder[static_cast<size_t>(chess.GameOrderPos++)], true};
    return {-1, false};
}

void initChessGame(double now) {
    clearCapturedPieces();
    if (userGamesLoading()) {
        // The user's games are still being read: the pieces wait on their
        // start squares and the next frame asks again.
        ChessGameState waiting;
        waiting.Pieces = standardPieces();
        fillBoardFromPieces(waiting);
        waiting.PhaseStart = now;
        // Active is still false in this record, which is what makes updateChessGame call here
        // again.
        chess.Game = std::move(waiting);
        return;
    }

    double gap = nextMoveGapSec();
    ChessGameState state;
    state.Active = true;
    state.PhaseStart = now;
    state.NextAction = now + gap;
    state.Pieces = standardPieces();
    fillBoardFromPieces(state);

    auto [index, found] = nextGameIndex();
    if (found) {
        PlayableGame record = playableGame(static_cast<size_t>(index));
        if (record.SetUp) {
            // The pieces are rearranged before Board is filled a second time, as the first filling
            // describes the standard start. Position then takes the same set-up, so that all three
            // views match.
            placeSetUpPieces(*record.SetUp, state.Pieces);
            fillBoardFromPieces(state);
            state.Position = *record.SetUp;
            // A set-up may begin with the side to move in check, so the square is found here and
            // not only after a move.
            state.CheckedKingSquare = checkedKingSquare(state.Position);
        }
        state.HasRecord = true;
        state.Title = std::move(record.Title);
        state.Year = std::move(record.Year);
        state.Event = std::move(record.Event);
        state.Location = std::move(record.Location);
        state.TitleStart = now;
        state.Result = std::move(record.Result);
        state.Mate = record.Mate;
        state.Script = std::move(record.Script);
        state.MoveTexts = std::move(record.MoveTexts);
        state.Evaluations = std::move(record.Evaluations);
        state.ResultText = std::move(record.ResultText);
        // The first move waits 2.3 + 0.45 = 2.75 seconds for the title and then one ordinary gap.
        state.NextAction = now + kTitleLeadSec + nextMoveGapSec();
    } else {
        // Nothing left to play: the pieces stay on their start squares and no
        // move is ever made again. The board keeps mapping them.
        ChessGameState frozen;
        // Active keeps updateChessGame from starting a game again on each call, and the infinite
        // NextAction keeps Waiting from choosing a move.
        frozen.Active = true;
        frozen.Pieces = std::move(state.Pieces);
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
    // A call changes the phase at most once, and the new phase starts at now, so time beyond a
    // phase's duration is not carried over.
    double elapsed = now - chess.Game.PhaseStart;
    switch (chess.Game.Phase) {
        case GamePhase::Waiting:
            if (now >= chess.Game.NextAction) chooseNextMove(now);
            break;
        case GamePhase::HandReach:
            if (elapsed >= kHandReachSec) enterPhase(GamePhase::CaptureGlow, now);
            break;
        case GamePhase::CaptureGlow:
            if (elapsed >= chess.Options.CaptureGlowSec) enterPhase(GamePhase::CaptureBurst, now);
            break;
        case GamePhase::CaptureBurst:
            if (elapsed >= kCaptureBurstSec) {
                // The captured piece goes to the rows and out of play before the capturing piece
                // sets off. Its Board entry stays until finishPendingMove clears or overwrites it.
                int64_t captured = chess.Game.Pending.CaptureID;
                if (validPiece(captured)) {
                    bool byWhite = validPiece(chess.Game.Pending.PieceID) ? piece(chess.Game.Pending.PieceID).White
                                                                          : chess.Game.Position.WhiteToMove;
                    recordCapturedPiece(captured, byWhite, now);
                    piece(captured).Alive = false;
                }
                enterPhase(GamePhase::Move, now);
            }
            break;
        case GamePhase::Move:
            // The move is drawn before it is finished, so the last step still sees the full travel
            // and finishPendingMove then sets the exact square.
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

std::optional<ChessMove> readMove(RuleMove rule) {
    const ChessPosition& position = chess.Game.Position;
    // The range check comes first because livingPieceOn indexes Board with the square. An
    // unreadable script entry, with From -1, ends here too.
    if (!validSquare(rule.From) || !validSquare(rule.To)) return std::nullopt;
    const int64_t mover = livingPieceOn(rule.From);
    if (mover < 0 || piece(mover).White != position.WhiteToMove) return std::nullopt;
    if (!moveIsLegal(position, rule)) return std::nullopt;

    const MoveEffects effects = moveEffects(position, rule);
    ChessMove move;
    move.From = rule.From;
    move.To = rule.To;
    move.PieceID = mover;
    // A quiet move keeps CaptureID -1 and names its own target here. For e5 takes d6 en passant,
    // To is 43 while the captured pawn stands on 35.
    move.CaptureSquare = effects.CaptureSquare >= 0 ? effects.CaptureSquare : rule.To;
    if (effects.CaptureSquare >= 0) {
        move.CaptureID = livingPieceOn(effects.CaptureSquare);
        // The board and the position disagree: the game cannot go on.
        if (move.CaptureID < 0) return std::nullopt;
    }
    move.EnPassant = effects.EnPassant;
    if (rule.Promotion != RuleEmpty) move.Promotion = pieceKindOfRule(rule.Promotion);
    if (effects.Castle) {
        // The king lands on its g or c square (in Chess960 the move names
        // the rook's square).
        move.To = move.CaptureSquare = effects.KingTo;
        move.Castle = true;
        move.RookFrom = effects.RookFrom;
        move.RookTo = effects.RookTo;
        move.RookID = livingPieceOn(effects.RookFrom);
        if (move.RookID < 0) return std::nullopt;
    }
    return move;
}

void animatePendingMove(double now) {
    const ChessMove& move = chess.Game.Pending;
    if (!validPiece(move.PieceID)) return;
    double t = clamp01((now - chess.Game.PhaseStart) / moveDurationSec());
    if (chess.Options.ShowMovingHand) {
        // The hand grips before the piece moves and lets go after it lands.
        t = move.CaptureID < 0 ? clamp01((t - kHandGripShare) / kQuietTravelShare) : clamp01(t / kHandReleaseShare);
    }
    double s = smootherstep(t);
    PieceInstance& moving = piece(move.PieceID);
    if (move.Castle && validPiece(move.RookID) && chess.Game.Position.Chess960) {
        // The unsmoothed t is passed on, since castleChess960 eases its stages separately.
        castleChess960(move, t, moving.Pos, piece(move.RookID).Pos);
        return;
    }
    moving.Pos = slidePosition(move.From, move.To, s);
    // The jump is a parabola over the travel, zero at both ends and 5.4 / 4 = 1.35 high at the
    // middle.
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
        // This matters for en passant, where the mover does not land on the captured pawn's square
        // and would leave its index behind. The comparison spares an entry that now belongs to
        // another piece.
        if (validSquare(move.CaptureSquare) && entry(move.CaptureSquare) == move.CaptureID)
            entry(move.CaptureSquare) = -1;
    }
    PieceInstance& moving = piece(move.PieceID);
    const bool castle = move.Castle && validPiece(move.RookID) && validSquare(move.RookFrom) && validSquare(move.RookTo);
    // Both squares a castling leaves are emptied before either piece lands:
    // in Chess960 the king may land where its rook stood, and the other way round.
    if (castle && entry(move.RookFrom) == move.RookID) entry(move.RookFrom) = -1;
    if (validSquare(move.To)) {
        entry(move.To) = move.PieceID;
        placeOnSquare(moving, move.To);
    }
    if (move.Promotion) moving.Kind = *move.Promotion;
    if (castle) {
        entry(move.RookTo) = move.RookID;
        placeOnSquare(piece(move.RookID), move.RookTo);
    }
    if (validSquare(move.From) && validSquare(move.To)) {
        const RulePiece promotion = move.Promotion ? rulePieceOfKind(*move.Promotion) : RuleEmpty;
        // A Chess960 castling is the king's move onto its rook.
        const int64_t to = castle && chess.Game.Position.Chess960 ? move.RookFrom : move.To;
        // Position is advanced only now, after the pieces, and castling rights and the side to
        // move follow from it. For a king on b1 castling with the rook on a1, the move handed over
        // is b1a1, although the king lands on c1.
        applyMove(chess.Game.Position, {static_cast<int8_t>(move.From), static_cast<int8_t>(to), promotion});
        chess.Game.LastMoveFrom = move.From;
        chess.Game.LastMoveTo = move.To;
        // Must follow applyMove, since it concerns the side that is to move next.
        chess.Game.CheckedKingSquare = checkedKingSquare(chess.Game.Position);
    }

    chess.Game.ScriptIndex += 1;

    if (chess.Game.ScriptIndex < static_cast<int64_t>(chess.Game.Script.size())) {
        enterPhase(GamePhase::Waiting, now);
        chess.Game.NextAction = now + nextMoveGapSec();
        return;
    }
    // The game has ended.
    const std::string& result = chess.Game.Result;
    // The result text alone decides on the mate ending, without asking Game.Mate; "0-1" makes
    // White's king fall.
    if (result == "1-0" || result == "0-1") {
        if (!anotherGameLeft()) {
            // The last game of the run: its final position stays, without an explosion.
            chess.Game.Finished = true;
            enterPhase(GamePhase::Waiting, now);
            chess.Game.NextAction = kNever;
        } else {
            startMate(result == "0-1", now);
        }
        return;
    }
    // Other results leave the final position standing for one more gap; chooseNextMove then sees
    // Finished and either fades to the next game or holds the board.
    chess.Game.Finished = true;
    enterPhase(GamePhase::Waiting, now);
    chess.Game.NextAction = now + nextMoveGapSec();
}
