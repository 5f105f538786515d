#pragma once
// The rules of chess on a plain board: positions, legal moves (pins,
// checks, castling, en passant, promotion), Chess960 castling, Forsyth-Edwards
// set-ups (with X-FEN and Shredder-FEN castling rights) and the coordinate
// text of a move. The PGN reader resolves every move with them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/scene.h"

// A square's content: 0 empty, 1..6 a white pawn, knight, bishop, rook,
// queen, king; the negative values the black ones.
enum RulePiece : int8_t { RuleEmpty = 0, RulePawn = 1, RuleKnight, RuleBishop, RuleRook, RuleQueen, RuleKing };

// Castling rights, as bits of ChessPosition::Castling; bit i's rook file is
// ChessPosition::CastlingRookFile[i].
constexpr uint8_t kCastleWhiteKing = 1, kCastleWhiteQueen = 2, kCastleBlackKing = 4, kCastleBlackQueen = 8;

struct ChessPosition {
    std::array<int8_t, 64> Squares{};  // square = rank * 8 + file
    bool WhiteToMove = true;
    uint8_t Castling = 0;
    int8_t EnPassant = -1;  // the square a pawn may capture onto en passant, or -1
    // Chess960: the king and the rook of a castling may start on any file of
    // their first rank, and a castling move is written as the king's move
    // onto its own rook ("b1a1"); in standard chess it is the king's
    // two-file move ("e1g1").
    bool Chess960 = false;
    // The file of the rook of each castling right (white king side, white
    // queen side, black king side, black queen side).
    std::array<int8_t, 4> CastlingRookFile{7, 0, 7, 0};
};

struct RuleMove {
    int8_t From = 0;
    int8_t To = 0;
    int8_t Promotion = RuleEmpty;  // RuleKnight..RuleQueen when a pawn promotes
};

ChessPosition standardStartPosition();

// Chess960 start position number 0..959 of the standard numbering (518 is
// the standard start), with the Chess960 castling rules.
ChessPosition chess960StartPosition(int number);

// Reads the first four fields of a FEN text (placement, side, castling, en
// passant; the move counters may follow). False, with the reason, when the
// text is not a position that can arise in a game: a malformed field, a side
// without exactly one king, a pawn on the first or last rank, more than 8
// pawns or 16 pieces of a side, more promoted pieces than missing pawns, or
// the side not to move in check. Castling rights are KQkq (the outermost rook
// on that side of the king), or the rook's file (Shredder-FEN "HAha", X-FEN
// "Kq" mixed with files); a right whose king or rook is not where it must
// stand, and an en-passant square without a pawn that just passed it, are
// dropped, and note (when given) says so.
bool positionFromFen(std::string_view fen, ChessPosition& position, std::string& reason, bool chess960 = false,
                     std::string* note = nullptr);


// Every legal move of the side to move.
void legalMoves(const ChessPosition& position, std::vector<RuleMove>& moves);
// The legal moves of one kind of piece of the side to move onto one square.
void legalMovesOnto(const ChessPosition& position, RulePiece kind, int to, std::vector<RuleMove>& moves);
bool moveIsLegal(const ChessPosition& position, RuleMove move);

// What a move does to other squares than its own two: the square of the
// piece it takes (To, or for en passant the square behind To; -1 when it
// takes nothing) and, for castling (the king's two-file move in standard
// chess, the king's move onto its own rook in Chess960), where the king
// lands and the rook's squares.
struct MoveEffects {
    int CaptureSquare = -1;
    bool EnPassant = false;
    bool Castle = false;
    int KingTo = -1;  // the g or c square of the king's rank
    int RookFrom = -1;
    int RookTo = -1;
};
MoveEffects moveEffects(const ChessPosition& position, RuleMove move);
// Plays a move (legal or at least pseudo-legal) on the position.
void applyMove(ChessPosition& position, RuleMove move);
bool sideInCheck(const ChessPosition& position, bool white);
bool isCheckmate(const ChessPosition& position);

// "e2" -> 12; anything else -> -1.
int64_t squareFromText(const char* twoChars);
// "e2e4", "e7e8q", castling as the king's move "e1g1".
std::string moveCoordinateText(RuleMove move);
// The move of a coordinate text: two squares, then an optional promotion
// letter (q, r, b or n; any other fifth character promotes to nothing);
// nothing when the text is shorter or a square is unreadable.
std::optional<RuleMove> moveFromCoordinateText(std::string_view text);
// The kind of the scene piece for a rule piece (its sign ignored).
PieceKind pieceKindOfRule(int8_t piece);
// The rule piece (White's, positive) of a kind.
RulePiece rulePieceOfKind(PieceKind kind);
