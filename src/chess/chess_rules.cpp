/*
 * Plays chess on an array of 64 squares, where positive values are White's pieces and negative
 * ones Black's. A candidate move first passes the piece's own movement rule, is then tried on a
 * copy of the position to see whether the mover's king stays out of check, and only then joins the
 * list; castling takes a separate path, since it moves two pieces and depends on stored rights.
 * Applying a move does not check it, so a move from outside should pass the legality test first.
 * The functions keep no state of their own: everything lives in the position handed to them.
 */
#include "chess/chess_rules.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kKnightSteps[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr int kKingSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr int kRookRays[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr int kBishopRays[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

bool onBoard(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }
// Squares count from a1 = 0 along each rank to h8 = 63. There is no range check here, so callers
// ask onBoard first or walk between two squares known to be valid.
int8_t at(const ChessPosition& p, int file, int rank) { return p.Squares[static_cast<size_t>(rank * 8 + file)]; }
int sign(bool white) { return white ? 1 : -1; }
// An empty square reads as not White, so emptiness has to be tested first wherever it matters.
bool isWhite(int8_t piece) { return piece > 0; }

// True when a piece of the given colour attacks the square.
bool squareAttacked(const ChessPosition& p, int square, bool byWhite) {
    // The search runs outward from the attacked square instead of from each attacker. For White
    // attacking e4 (file 4, rank 3), pawnRank is 2, so the pawns looked for stand on d3 and f3.
    const int file = square % 8, rank = square / 8, s = sign(byWhite);
    // A pawn attacks diagonally forward, so it stands one rank behind.
    const int pawnRank = rank - s;
    for (int df : {-1, 1})
        if (onBoard(file + df, pawnRank) && at(p, file + df, pawnRank) == s * RulePawn) return true;
    for (const auto& st : kKnightSteps)
        if (onBoard(file + st[0], rank + st[1]) && at(p, file + st[0], rank + st[1]) == s * RuleKnight) return true;
    for (const auto& st : kKingSteps)
        if (onBoard(file + st[0], rank + st[1]) && at(p, file + st[0], rank + st[1]) == s * RuleKing) return true;
    // Follows each ray to its first occupied square. A matching slider or a queen there attacks;
    // any other piece, of either colour, blocks what stands behind it and ends that ray.
    auto rayHits = [&](const int (*rays)[2], int8_t slider) {
        for (int r = 0; r < 4; ++r) {
            for (int f = file + rays[r][0], k = rank + rays[r][1]; onBoard(f, k); f += rays[r][0], k += rays[r][1]) {
                const int8_t q = at(p, f, k);
                if (q == RuleEmpty) continue;
                if (q == s * slider || q == s * RuleQueen) return true;
                break;
            }
        }
        return false;
    };
    return rayHits(kRookRays, RuleRook) || rayHits(kBishopRays, RuleBishop);
}

// Returns -1 when that side has no king, which callers must handle before using the result as an
// index.
int kingSquare(const ChessPosition& p, bool white) {
    for (int sq = 0; sq < 64; ++sq)
        if (p.Squares[static_cast<size_t>(sq)] == sign(white) * RuleKing) return sq;
    return -1;
}

// Looks only at the squares strictly between the two. They must share a rank, file or diagonal,
// otherwise the walk never meets its end; that is why callers test the geometry first and rely on
// && to skip this call.
bool pathClear(const ChessPosition& p, int from, int to) {
    const int df = to % 8 - from % 8, dr = to / 8 - from / 8;
    const int sf = (df > 0) - (df < 0), sr = (dr > 0) - (dr < 0);
    for (int f = from % 8 + sf, r = from / 8 + sr; f != to % 8 || r != to / 8; f += sf, r += sr)
        if (at(p, f, r) != RuleEmpty) return false;
    return true;
}

// Whether the piece on from can move to to by its own rules, ignoring
// whether its king is left in check. Castling is not such a move.
bool pseudoLegal(const ChessPosition& p, int from, int to) {
    // Both squares must be within 0 to 63, as they index the board directly.
    const int8_t piece = p.Squares[static_cast<size_t>(from)];
    const int8_t target = p.Squares[static_cast<size_t>(to)];
    if (piece == RuleEmpty || from == to) return false;
    // Refusing a target of the mover's own colour here lets the cases below treat an occupied
    // target as a capture.
    if (target != RuleEmpty && isWhite(target) == isWhite(piece)) return false;
    const int df = to % 8 - from % 8, dr = to / 8 - from / 8;
    const int adf = std::abs(df), adr = std::abs(dr);
    switch (std::abs(piece)) {
        case RulePawn: {
            const int s = isWhite(piece) ? 1 : -1;
            if (df == 0) {
                if (target != RuleEmpty) return false;
                if (dr == s) return true;
                const int startRank = isWhite(piece) ? 1 : 6;
                // The start rank is tested before the square in between is read, which keeps that
                // index on the board. For e2 to e4 (12 to 28), dr is 2 and square 20 must be
                // empty; the target was already found empty above.
                return dr == 2 * s && from / 8 == startRank && p.Squares[static_cast<size_t>(from + 8 * s)] == RuleEmpty;
            }
            // A diagonal step needs something to take, either on the target itself or by en
            // passant. applyMove stores -1 when there is no en-passant square, and no target
            // equals that.
            return adf == 1 && dr == s && (target != RuleEmpty || to == p.EnPassant);
        }
        case RuleKnight: return (adf == 1 && adr == 2) || (adf == 2 && adr == 1);
        case RuleBishop: return adf == adr && pathClear(p, from, to);
        case RuleRook: return (df == 0 || dr == 0) && pathClear(p, from, to);
        case RuleQueen: return (adf == adr || df == 0 || dr == 0) && pathClear(p, from, to);
        case RuleKing: return adf <= 1 && adr <= 1;
    }
    return false;
}

// The squares of a castling: where the king and the rook start and end.
struct CastlingSquares {
    int KingFrom = 0, KingTo = 0, RookFrom = 0, RookTo = 0;
};

// True, with its squares, when the king's move is a castling: the two-file
// move along its rank in standard chess, the move onto its own rook in
// Chess960.
bool castlingSquares(const ChessPosition& p, RuleMove m, CastlingSquares& sq) {
    // Reads only the shape of the move; rights, blocked squares and attacks are left to
    // castlingLegal. The caller has to make sure that a king stands on the starting square.
    const int8_t piece = p.Squares[static_cast<size_t>(m.From)];
    const int base = m.From - m.From % 8;
    if (m.To - m.To % 8 != base) return false;
    if (p.Chess960) {
        // A king cannot otherwise move onto its own rook, so this form is never mistaken for an
        // ordinary king move.
        if (p.Squares[static_cast<size_t>(m.To)] != (isWhite(piece) ? RuleRook : -RuleRook)) return false;
        sq.RookFrom = m.To;
    } else {
        // An ordinary king move covers at most one file, so a distance of two along the rank marks
        // a castling.
        if (std::abs(m.To - m.From) != 2) return false;
        sq.RookFrom = base + (m.To > m.From ? 7 : 0);
    }
    // The side follows from where the rook stands, not from the way the king travels. A Chess960
    // king on b1 castling with the rook on a1 is queen-side, yet it goes right to c1.
    const bool kingSide = m.To > m.From;
    sq.KingFrom = m.From;
    sq.KingTo = base + (kingSide ? 6 : 2);
    sq.RookTo = base + (kingSide ? 5 : 3);
    return true;
}

constexpr uint8_t kCastleBits[4] = {kCastleWhiteKing, kCastleWhiteQueen, kCastleBlackKing, kCastleBlackQueen};
// Gives 0 and 1 for White's king and queen side, 2 and 3 for Black's. kCastleBits and
// CastlingRookFile share this order, so changing it means changing them together.
int rightIndex(bool white, bool kingSide) { return (white ? 0 : 2) + (kingSide ? 0 : 1); }

// Castling of the side to move by one right: the king and that rook on their
// first rank, every square between them and their destinations (king to the
// g or c file, rook to the f or d file) empty but for the two of them, and a
// king that is not in check and does not pass through or land on an
// attacked square (seen with both of them lifted off the board).
bool castlingLegal(const ChessPosition& p, bool kingSide, CastlingSquares& sq) {
    const bool white = p.WhiteToMove;
    const int index = rightIndex(white, kingSide);
    if ((p.Castling & kCastleBits[index]) == 0) return false;
    const int base = white ? 0 : 56, s = sign(white);
    const int king = kingSquare(p, white);
    // This also refuses a missing king, since -1 lies below either base.
    if (king < base || king >= base + 8) return false;
    sq.KingFrom = king;
    sq.RookFrom = base + p.CastlingRookFile[static_cast<size_t>(index)];
    sq.KingTo = base + (kingSide ? 6 : 2);
    sq.RookTo = base + (kingSide ? 5 : 3);
    // The right alone is not enough: the rook must still stand on its recorded file, and on the
    // proper side of the king.
    if (p.Squares[static_cast<size_t>(sq.RookFrom)] != s * RuleRook) return false;
    if ((sq.RookFrom > king) != kingSide) return false;
    if (!p.Chess960 && king != base + 4) return false;
    // One sweep covers the paths of both pieces. In standard queen-side castling by White the
    // range is 0 to 4, so b1, c1 and d1 must be empty, although the king never crosses b1.
    const int low = std::min({sq.KingFrom, sq.KingTo, sq.RookFrom, sq.RookTo});
    const int high = std::max({sq.KingFrom, sq.KingTo, sq.RookFrom, sq.RookTo});
    for (int q = low; q <= high; ++q)
        if (q != sq.KingFrom && q != sq.RookFrom && p.Squares[static_cast<size_t>(q)] != RuleEmpty) return false;
    // A piece that moves away must not count as a shield. With a Chess960 king on c1, its rook on
    // b1 and a black rook on a1, the king stays on c1 but loses its cover, so the castling has to
    // be refused.
    ChessPosition lifted = p;
    lifted.Squares[static_cast<size_t>(sq.KingFrom)] = RuleEmpty;
    lifted.Squares[static_cast<size_t>(sq.RookFrom)] = RuleEmpty;
    const int step = sq.KingTo >= sq.KingFrom ? 1 : -1;
    // Starting on the king's own square rules out castling while in check. The exit comes after
    // the test, so the destination is examined too, even when it equals the start.
    for (int q = sq.KingFrom;; q += step) {
        if (squareAttacked(lifted, q, !white)) return false;
        if (q == sq.KingTo) break;
    }
    return true;
}

// The castling move as the position writes it.
RuleMove castlingMove(const ChessPosition& p, const CastlingSquares& sq) {
    // Writes the same form that castlingSquares recognises, so a generated castling is read back
    // as one when it is applied.
    return {static_cast<int8_t>(sq.KingFrom), static_cast<int8_t>(p.Chess960 ? sq.RookFrom : sq.KingTo), RuleEmpty};
}

// The pieces after a move that is not a castling: the piece leaves its
// square for its target (taking a pawn en passant, promoting). Rights, the
// en-passant square and the side to move stay as they are.
void movePieces(ChessPosition& p, RuleMove m) {
    const size_t from = static_cast<size_t>(m.From), to = static_cast<size_t>(m.To);
    int8_t piece = p.Squares[from];
    const int s = isWhite(piece) ? 1 : -1;
    // This must run before the target is written, because an empty target is what tells en passant
    // from a normal capture. For a white pawn going from e5 to d6 (43), the pawn removed stands on
    // d5 (35).
    if (std::abs(piece) == RulePawn && m.To == p.EnPassant && m.From % 8 != m.To % 8 && p.Squares[to] == RuleEmpty)
        p.Squares[static_cast<size_t>(m.To - 8 * s)] = RuleEmpty;
    // Promotion holds a kind without colour, so the mover's sign is applied to it.
    if (m.Promotion != RuleEmpty) piece = static_cast<int8_t>(s * m.Promotion);
    p.Squares[to] = piece;
    p.Squares[from] = RuleEmpty;
}

// Whether a move that is not a castling leaves the mover's king (on square
// king before it) out of check.
bool leavesKingSafe(const ChessPosition& p, RuleMove m, int king) {
    // Playing the move on a copy covers pins, blocks, captures of the checking piece and lines
    // opened by an en-passant capture with a single test.
    ChessPosition next = p;
    movePieces(next, m);
    // When the king itself moves, its new square is the one to examine.
    if (king == m.From) king = m.To;
    // Without a king the answer is false, so a side that has none gets no moves.
    return king >= 0 && !squareAttacked(next, king, !p.WhiteToMove);
}

// Appends the move if it leaves the king out of check; king is the mover's king square before the
// move.
void addPromotionsOrMove(const ChessPosition& p, int from, int to, int king, std::vector<RuleMove>& moves) {
    const int8_t piece = p.Squares[static_cast<size_t>(from)];
    RuleMove m{static_cast<int8_t>(from), static_cast<int8_t>(to), RuleEmpty};
    // One test serves all four promotions, since the new piece blocks the same lines whatever its
    // kind.
    if (!leavesKingSafe(p, m, king)) return;
    // Pawns only move forward, so whichever end rank is reached is the last one for its colour.
    if (std::abs(piece) == RulePawn && (to / 8 == 7 || to / 8 == 0)) {
        for (int8_t kind : {RuleQueen, RuleRook, RuleBishop, RuleKnight}) {
            m.Promotion = kind;
            moves.push_back(m);
        }
        return;
    }
    moves.push_back(m);
}

bool readPlacement(std::string_view field, ChessPosition& p) {
    // The placement text starts at the eighth rank and runs down to the first, each rank from the
    // a file to the h file.
    int rank = 7, file = 0;
    for (char c : field) {
        if (c == '/') {
            // Each rank must fill exactly eight files, and a slash after the first rank would
            // begin a ninth one.
            if (file != 8 || rank == 0) return false;
            --rank;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > 8) return false;
        } else {
            int8_t kind = RuleEmpty;
            // Setting this bit turns an ASCII capital into its small letter, so one switch serves
            // both colours; the original case decides the sign below.
            switch (c | 0x20) {
                case 'p': kind = RulePawn; break;
                case 'n': kind = RuleKnight; break;
                case 'b': kind = RuleBishop; break;
                case 'r': kind = RuleRook; break;
                case 'q': kind = RuleQueen; break;
                case 'k': kind = RuleKing; break;
                default: return false;
            }
            if (file >= 8) return false;
            p.Squares[static_cast<size_t>(rank * 8 + file)] = static_cast<int8_t>((c >= 'a') ? -kind : kind);
            ++file;
        }
    }
    // Too few ranks or a short last rank fail here, and so does an empty field. On failure p may
    // be partly filled, so callers should pass a position they can discard.
    return rank == 0 && file == 8;
}
}  // namespace

ChessPosition standardStartPosition() {
    // Fields not set here, such as the side to move and the en-passant square, keep the defaults
    // of ChessPosition.
    ChessPosition p;
    const int8_t back[8] = {RuleRook, RuleKnight, RuleBishop, RuleQueen, RuleKing, RuleBishop, RuleKnight, RuleRook};
    for (int f = 0; f < 8; ++f) {
        p.Squares[static_cast<size_t>(f)] = back[f];
        p.Squares[static_cast<size_t>(8 + f)] = RulePawn;
        p.Squares[static_cast<size_t>(48 + f)] = -RulePawn;
        p.Squares[static_cast<size_t>(56 + f)] = static_cast<int8_t>(-back[f]);
    }
    p.Castling = kCastleWhiteKing | kCastleWhiteQueen | kCastleBlackKing | kCastleBlackQueen;
    return p;
}

ChessPosition chess960StartPosition(int number) {
    ChessPosition p;
    p.Chess960 = true;
    std::array<int8_t, 8> back{};
    // The number is split into digits of base 4, 4, 6 and 10, whose product is 960. For 518 they
    // are 2, 1, 2 and 5: bishops on f and c, queen on d, knights on b and g, then rook, king and
    // rook on a, e and h, which is the standard setup.
    int n = std::clamp(number, 0, 959);
    back[static_cast<size_t>(2 * (n % 4) + 1)] = RuleBishop;  // the light-squared bishop: b, d, f or h
    n /= 4;
    back[static_cast<size_t>(2 * (n % 4))] = RuleBishop;  // the dark-squared one: a, c, e or g
    n /= 4;
    // The rest fill the empty files from a to h in turn: the queen on the
    // (n % 6)-th, the knights on a pair of the five left, then rook, king, rook.
    auto emptyFile = [&](int k) {
        // k goes down only at empty files, because && skips the decrement at occupied ones.
        for (size_t f = 0; f < 8; ++f)
            if (back[f] == RuleEmpty && k-- == 0) return f;
        return size_t{0};
    };
    back[emptyFile(n % 6)] = RuleQueen;
    n /= 6;
    constexpr int kKnightPairs[10][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    // Both files are found before either is filled. The pair counts over the same five empty
    // files, and placing the first knight would shift the second.
    const size_t first = emptyFile(kKnightPairs[n][0]), second = emptyFile(kKnightPairs[n][1]);
    back[first] = back[second] = RuleKnight;
    // Each call takes the leftmost empty file, so the king always ends up between the two rooks.
    back[emptyFile(0)] = RuleRook;
    back[emptyFile(0)] = RuleKing;
    back[emptyFile(0)] = RuleRook;
    const size_t kingFile = static_cast<size_t>(std::find(back.begin(), back.end(), RuleKing) - back.begin());
    for (size_t f = 0; f < 8; ++f) {
        p.Squares[f] = back[f];
        p.Squares[8 + f] = RulePawn;
        p.Squares[48 + f] = -RulePawn;
        p.Squares[56 + f] = static_cast<int8_t>(-back[f]);
        if (back[f] == RuleRook) {
            const size_t white = f > kingFile ? 0 : 1;  // the index of White's right on this side
            // Both sides start with the same back rank, and Black's right lies two places after
            // White's.
            p.CastlingRookFile[white] = p.CastlingRookFile[white + 2] = static_cast<int8_t>(f);
        }
    }
    p.Castling = kCastleWhiteKing | kCastleWhiteQueen | kCastleBlackKing | kCastleBlackQueen;
    return p;
}

// Reads the first four FEN fields and ignores further ones. Errors in form or piece counts return
// false with a reason, while castling rights or an en-passant square that do not fit the board are
// dropped and reported in note, if one is given.
bool positionFromFen(std::string_view fen, ChessPosition& position, std::string& reason, bool chess960, std::string* note) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < fen.size()) {
        while (i < fen.size() && (fen[i] == ' ' || fen[i] == '\t')) ++i;
        size_t start = i;
        while (i < fen.size() && fen[i] != ' ' && fen[i] != '\t') ++i;
        if (i > start) fields.push_back(fen.substr(start, i - start));
    }
    // Everything is read into a local position, so the caller's stays unchanged when the text is
    // refused.
    ChessPosition p;
    p.Chess960 = chess960;
    if (fields.size() < 4 || !readPlacement(fields[0], p)) {
        reason = "unreadable FEN";
        return false;
    }
    if (fields[1] != "w" && fields[1] != "b") {
        reason = "unreadable FEN side to move";
        return false;
    }
    p.WhiteToMove = fields[1] == "w";
    // Per side: pieces of each kind, and bishops on light squares.
    int count[2][7] = {}, lightBishops[2] = {0, 0};
    for (int sq = 0; sq < 64; ++sq) {
        const int8_t q = p.Squares[static_cast<size_t>(sq)];
        if (q == RuleEmpty) continue;
        const int side = q > 0 ? 0 : 1;
        // Index 0 of each row, which no piece kind uses, holds the side's total.
        count[side][std::abs(q)]++;
        count[side][0]++;
        // File plus rank is odd on light squares: b1 gives 1, a1 gives 0.
        if (std::abs(q) == RuleBishop && (sq % 8 + sq / 8) % 2 == 1) lightBishops[side]++;
        if (std::abs(q) == RulePawn && (sq / 8 == 0 || sq / 8 == 7)) {
            reason = "FEN with a pawn on the first or last rank";
            return false;
        }
    }
    auto eitherSide = [&](auto broken) { return broken(0) || broken(1); };
    if (eitherSide([&](int side) { return count[side][RuleKing] != 1; })) {
        reason = "FEN without exactly one king of each side";
        return false;
    }
    if (eitherSide([&](int side) { return count[side][0] > 16; })) {
        reason = "FEN with more than 16 pieces of a side";
        return false;
    }
    if (eitherSide([&](int side) { return count[side][RulePawn] > 8; })) {
        reason = "FEN with more than 8 pawns of a side";
        return false;
    }
    // Every piece beyond the starting set is a promoted pawn.
    if (eitherSide([&](int side) {
            // Bishops are counted per square colour, since a side starts with one of each: two on
            // light squares already mean one promotion. A second queen beside eight pawns gives 1
            // > 0 and is refused, but with seven pawns it passes.
            const int* c = count[side];
            const int darkBishops = c[RuleBishop] - lightBishops[side];
            const int promoted = std::max(0, c[RuleQueen] - 1) + std::max(0, c[RuleRook] - 2) +
                                 std::max(0, c[RuleKnight] - 2) + std::max(0, lightBishops[side] - 1) +
                                 std::max(0, darkBishops - 1);
            return promoted > 8 - c[RulePawn];
        })) {
        reason = "FEN with more promoted pieces than missing pawns";
        return false;
    }
    std::string dropped;
    if (fields[2] != "-") {
        for (char c : fields[2]) {
            const bool white = c >= 'A' && c <= 'Z';
            // Subtracting 32 makes an ASCII small letter a capital; other characters fall outside
            // the letters accepted next.
            const char upper = static_cast<char>(white ? c : c - 32);
            // K and Q name a side, while A to H name the rook's file directly.
            if (upper != 'K' && upper != 'Q' && (upper < 'A' || upper > 'H')) {
                reason = "unreadable FEN castling rights";
                return false;
            }
            const int base = white ? 0 : 56, s = sign(white);
            const int king = kingSquare(p, white);
            const bool kingHome = king >= base && king < base + 8 && (chess960 || king == base + 4);
            int rookFile = -1;
            if (kingHome && (upper == 'K' || upper == 'Q')) {
                // The outermost rook on that side of the king.
                const int step = upper == 'K' ? -1 : 1;
                // Searches from the edge inward and stops at the king, so a rook on his other side
                // is not found.
                for (int f = upper == 'K' ? 7 : 0; f != king % 8; f += step)
                    if (p.Squares[static_cast<size_t>(base + f)] == s * RuleRook) {
                        rookFile = f;
                        break;
                    }
                // Standard chess castles with corner rooks only, so a rook found further in does
                // not count.
                if (!chess960 && rookFile != (upper == 'K' ? 7 : 0)) rookFile = -1;
            } else if (kingHome && p.Squares[static_cast<size_t>(base + upper - 'A')] == s * RuleRook) {
                rookFile = upper - 'A';
                if (!chess960 && rookFile != 0 && rookFile != 7) rookFile = -1;
            }
            // With no rook found this yields an index of no meaning, which is harmless because the
            // next test drops the letter first.
            const size_t index = static_cast<size_t>(rightIndex(white, rookFile > king % 8));
            // A letter for a right already granted is dropped as well: of "KK", the first counts
            // and the second goes into the note.
            if (rookFile < 0 || rookFile == king % 8 || (p.Castling & kCastleBits[index]) != 0) {
                dropped += c;
                continue;
            }
            p.Castling |= kCastleBits[index];
            p.CastlingRookFile[index] = static_cast<int8_t>(rookFile);
        }
    }
    if (!dropped.empty() && note != nullptr)
        *note = "castling rights " + dropped + " dropped (no king and rook on their squares for them)";
    if (fields[3] != "-") {
        const std::string_view e = fields[3];
        if (e.size() != 2 || e[0] < 'a' || e[0] > 'h' || e[1] < '1' || e[1] > '8') {
            reason = "unreadable FEN en passant square";
            return false;
        }
        const int file = e[0] - 'a', rank = e[1] - '1';
        // Only the square just behind a pawn that moved two squares counts.
        const int s = p.WhiteToMove ? 1 : -1;
        // With White to move and e6 given, e6 and e7 must be empty and a black pawn must stand on
        // e5. The rank is compared first, which keeps the neighbouring ranks on the board.
        const bool plausible = rank == (p.WhiteToMove ? 5 : 2) && at(p, file, rank) == RuleEmpty &&
                               at(p, file, rank - s) == -s * RulePawn && at(p, file, rank + s) == RuleEmpty;
        p.EnPassant = plausible ? static_cast<int8_t>(rank * 8 + file) : -1;
        if (!plausible && note != nullptr) {
            if (!note->empty()) *note += "; ";
            *note += "en passant square " + std::string(e) + " dropped (no pawn has just passed it)";
        }
    }
    // Such a position could not arise from a legal move, as the side that just moved would have
    // left its king attacked.
    if (sideInCheck(p, !p.WhiteToMove)) {
        reason = "FEN with the side not to move in check";
        return false;
    }
    position = p;
    return true;
}

// Appends to moves without clearing it, so calls for several kinds or targets can gather in one
// list.
void legalMovesOnto(const ChessPosition& position, RulePiece kind, int to, std::vector<RuleMove>& moves) {
    const int8_t wanted = static_cast<int8_t>(sign(position.WhiteToMove) * kind);
    // -2 means not looked for yet, because -1 is already kingSquare's answer for no king.
    int king = -2;  // the mover's king, looked for at the first candidate
    for (int from = 0; from < 64; ++from)
        if (position.Squares[static_cast<size_t>(from)] == wanted && pseudoLegal(position, from, to)) {
            if (king == -2) king = kingSquare(position, position.WhiteToMove);
            addPromotionsOrMove(position, from, to, king, moves);
        }
    if (kind == RuleKing) {
        const int base = position.WhiteToMove ? 0 : 56;
        CastlingSquares sq;
        for (bool kingSide : {true, false}) {
            const size_t index = static_cast<size_t>(rightIndex(position.WhiteToMove, kingSide));
            // The target is written as castlingMove writes it: the rook's square in Chess960, the
            // g or c file otherwise. Ordinary king moves never reach it, so no move is listed
            // twice.
            const int target = base + (position.Chess960 ? position.CastlingRookFile[index] : kingSide ? 6 : 2);
            if (target == to && castlingLegal(position, kingSide, sq)) moves.push_back(castlingMove(position, sq));
        }
    }
}

// Replaces the list's contents. Moves come ordered by target square, then by kind, then by
// starting square.
void legalMoves(const ChessPosition& position, std::vector<RuleMove>& moves) {
    moves.clear();
    for (int to = 0; to < 64; ++to)
        for (RulePiece kind : {RulePawn, RuleKnight, RuleBishop, RuleRook, RuleQueen, RuleKing})
            legalMovesOnto(position, kind, to, moves);
}

bool moveIsLegal(const ChessPosition& position, RuleMove move) {
    // The squares are checked before anything is indexed, so a move with values off the board is
    // simply not legal.
    if (move.From < 0 || move.From >= 64 || move.To < 0 || move.To >= 64) return false;
    const int8_t piece = position.Squares[static_cast<size_t>(move.From)];
    if (piece == RuleEmpty || isWhite(piece) != position.WhiteToMove) return false;
    std::vector<RuleMove> moves;
    legalMovesOnto(position, static_cast<RulePiece>(std::abs(piece)), move.To, moves);
    // The target needs no comparison, as the list holds only moves onto it. The promotion must
    // match exactly: a pawn move to the last rank without a chosen piece is refused.
    for (const RuleMove& m : moves)
        if (m.From == move.From && m.Promotion == move.Promotion) return true;
    return false;
}

// Describes what a move does besides carrying its piece to the target. It must be asked before the
// move is applied, since it reads the board as it was; squares off the board give an empty result.
MoveEffects moveEffects(const ChessPosition& p, RuleMove m) {
    MoveEffects e;
    if (m.From < 0 || m.From >= 64 || m.To < 0 || m.To >= 64) return e;
    const int8_t piece = p.Squares[static_cast<size_t>(m.From)];
    const int kind = std::abs(piece);
    CastlingSquares castle;
    // Castling is tested before captures, because in Chess960 the target holds the king's own rook
    // and would otherwise count as taken.
    if (kind == RuleKing && castlingSquares(p, m, castle)) {
        e.Castle = true;
        e.KingTo = castle.KingTo;
        e.RookFrom = castle.RookFrom;
        e.RookTo = castle.RookTo;
    } else if (p.Squares[static_cast<size_t>(m.To)] != RuleEmpty) {
        e.CaptureSquare = m.To;
    } else if (kind == RulePawn && m.To == p.EnPassant && m.From % 8 != m.To % 8) {
        e.EnPassant = true;
        e.CaptureSquare = m.To - 8 * sign(isWhite(piece));
    }
    return e;
}

// Expects a legal move with both squares on the board, and changes the position in place.
void applyMove(ChessPosition& p, RuleMove m) {
    const size_t from = static_cast<size_t>(m.From), to = static_cast<size_t>(m.To);
    const int8_t piece = p.Squares[from];
    const int kind = std::abs(piece);
    // The effects are worked out while the board is still unchanged.
    const MoveEffects effects = moveEffects(p, m);
    if (effects.Castle) {
        const int8_t rook = p.Squares[static_cast<size_t>(effects.RookFrom)];
        // Both pieces are lifted before either is set down, as their squares can overlap: a
        // Chess960 king on f1 and rook on g1 simply change places.
        p.Squares[from] = RuleEmpty;
        p.Squares[static_cast<size_t>(effects.RookFrom)] = RuleEmpty;
        p.Squares[static_cast<size_t>(effects.KingTo)] = piece;
        p.Squares[static_cast<size_t>(effects.RookTo)] = rook;
    } else {
        movePieces(p, m);
    }
    // A king move or any move from or onto a castling rook's square ends those rights.
    if (kind == RuleKing) p.Castling &= isWhite(piece) ? ~(kCastleWhiteKing | kCastleWhiteQueen) : ~(kCastleBlackKing | kCastleBlackQueen);
    for (size_t i = 0; i < 4 && p.Castling != 0; ++i) {
        // Comparing with the target as well as the start means that capturing a rook on its
        // castling square ends the opponent's right too.
        const size_t rookSquare = (i < 2 ? 0u : 56u) + static_cast<size_t>(p.CastlingRookFile[i]);
        if (rookSquare == from || rookSquare == to) p.Castling &= static_cast<uint8_t>(~kCastleBits[i]);
    }
    // A difference of 16 is two ranks. For e2 to e4 the mean of 12 and 28 is 20, which is e3. The
    // square is stored whether or not an enemy pawn could use it, and any other move clears it.
    p.EnPassant = (kind == RulePawn && std::abs(m.To - m.From) == 16) ? static_cast<int8_t>((m.From + m.To) / 2) : -1;
    p.WhiteToMove = !p.WhiteToMove;
}

bool sideInCheck(const ChessPosition& position, bool white) {
    const int king = kingSquare(position, white);
    // A side without a king is never in check.
    return king >= 0 && squareAttacked(position, king, !white);
}

bool isCheckmate(const ChessPosition& position) {
    // Leaves early in the usual case, and keeps stalemate, where there are no moves but also no
    // check, from counting as mate.
    if (!sideInCheck(position, position.WhiteToMove)) return false;
    // The first escape found ends the search. Castling is never one: it is
    // not allowed in check. Which piece a pawn promotes to changes nothing
    // about its own king's safety.
    const int king = kingSquare(position, position.WhiteToMove);
    for (int from = 0; from < 64; ++from) {
        const int8_t piece = position.Squares[static_cast<size_t>(from)];
        if (piece == RuleEmpty || isWhite(piece) != position.WhiteToMove) continue;
        for (int to = 0; to < 64; ++to)
            if (pseudoLegal(position, from, to) &&
                leavesKingSafe(position, {static_cast<int8_t>(from), static_cast<int8_t>(to), RuleEmpty}, king))
                return false;
    }
    return true;
}

// Turns text such as "e4" into 3 * 8 + 4 = 28, or returns -1 if it names no square. The second
// character is read only after the first proved to be a file letter, so an empty text is not read
// past its end.
int64_t squareFromText(const char* twoChars) {
    if (twoChars == nullptr) return -1;
    char file = twoChars[0];
    if (file < 'a' || file > 'h') return -1;
    char rank = twoChars[1];  // a one-character text ends here with '\0'
    if (rank < '1' || rank > '8') return -1;
    return (rank - '1') * 8 + (file - 'a');
}

// Reads moves such as "e2e4" or "e7e8q". Only the form is checked, not whether the move is legal
// in some position.
std::optional<RuleMove> moveFromCoordinateText(std::string_view text) {
    if (text.size() < 4) return std::nullopt;
    const char squares[5] = {text[0], text[1], text[2], text[3], '\0'};
    const int64_t from = squareFromText(squares), to = squareFromText(squares + 2);
    if (from < 0 || to < 0) return std::nullopt;
    RuleMove move{static_cast<int8_t>(from), static_cast<int8_t>(to), RuleEmpty};
    if (text.size() > 4) {
        switch (text[4]) {
            case 'q': move.Promotion = RuleQueen; break;
            case 'r': move.Promotion = RuleRook; break;
            case 'b': move.Promotion = RuleBishop; break;
            case 'n': move.Promotion = RuleKnight; break;
            // An unknown fifth character is ignored and leaves the promotion empty; anything after
            // it is not looked at.
            default: break;
        }
    }
    return move;
}

std::string moveCoordinateText(RuleMove move) {
    // The reverse of the square numbering: 12 gives file 4 and rank 1, written "e2". A Chess960
    // castling comes out as the king's square followed by the rook's.
    std::string text{static_cast<char>('a' + move.From % 8), static_cast<char>('1' + move.From / 8),
                     static_cast<char>('a' + move.To % 8), static_cast<char>('1' + move.To / 8)};
    // The promotion's value picks the letter, so the order in this string has to follow the values
    // of the rule pieces.
    if (move.Promotion != RuleEmpty) text += " pnbrqk"[move.Promotion];
    return text;
}

RulePiece rulePieceOfKind(PieceKind kind) {
    switch (kind) {
        // Leaves the switch for the return at the end, which also answers for a value outside the
        // enumeration.
        case PieceKind::Pawn: break;
        case PieceKind::Knight: return RuleKnight;
        case PieceKind::Bishop: return RuleBishop;
        case PieceKind::Rook: return RuleRook;
        case PieceKind::Queen: return RuleQueen;
        case PieceKind::King: return RuleKing;
    }
    return RulePawn;
}

PieceKind pieceKindOfRule(int8_t piece) {
    // The sign is dropped, so both colours give the same kind. An empty square comes out as a
    // pawn, so callers have to rule it out beforehand.
    switch (std::abs(piece)) {
        case RuleKnight: return PieceKind::Knight;
        case RuleBishop: return PieceKind::Bishop;
        case RuleRook: return PieceKind::Rook;
        case RuleQueen: return PieceKind::Queen;
        case RuleKing: return PieceKind::King;
        default: return PieceKind::Pawn;
    }
}
