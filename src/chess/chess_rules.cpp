#include "chess/chess_rules.h"

#include <cstdlib>

namespace {
constexpr int kKnightSteps[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr int kKingSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr int kRookRays[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr int kBishopRays[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

bool onBoard(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }
int8_t at(const ChessPosition& p, int file, int rank) { return p.Squares[static_cast<size_t>(rank * 8 + file)]; }
int sign(bool white) { return white ? 1 : -1; }
bool isWhite(int8_t piece) { return piece > 0; }

// True when a piece of the given colour attacks the square.
bool squareAttacked(const ChessPosition& p, int square, bool byWhite) {
    const int file = square % 8, rank = square / 8, s = sign(byWhite);
    // A pawn attacks diagonally forward, so it stands one rank behind.
    const int pawnRank = rank - s;
    for (int df : {-1, 1})
        if (onBoard(file + df, pawnRank) && at(p, file + df, pawnRank) == s * RulePawn) return true;
    for (const auto& st : kKnightSteps)
        if (onBoard(file + st[0], rank + st[1]) && at(p, file + st[0], rank + st[1]) == s * RuleKnight) return true;
    for (const auto& st : kKingSteps)
        if (onBoard(file + st[0], rank + st[1]) && at(p, file + st[0], rank + st[1]) == s * RuleKing) return true;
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

int kingSquare(const ChessPosition& p, bool white) {
    for (int sq = 0; sq < 64; ++sq)
        if (p.Squares[static_cast<size_t>(sq)] == sign(white) * RuleKing) return sq;
    return -1;
}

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
    const int8_t piece = p.Squares[static_cast<size_t>(from)];
    const int8_t target = p.Squares[static_cast<size_t>(to)];
    if (piece == RuleEmpty || from == to) return false;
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
                return dr == 2 * s && from / 8 == startRank && p.Squares[static_cast<size_t>(from + 8 * s)] == RuleEmpty;
            }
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

// Castling of the side to move, king side or queen side: rights, empty
// squares between king and rook, and a king that is not in check and does
// not pass through or land on an attacked square.
bool castlingLegal(const ChessPosition& p, bool kingSide) {
    const bool white = p.WhiteToMove;
    const uint8_t right = white ? (kingSide ? kCastleWhiteKing : kCastleWhiteQueen)
                                : (kingSide ? kCastleBlackKing : kCastleBlackQueen);
    if ((p.Castling & right) == 0) return false;
    const int base = white ? 0 : 56, s = sign(white);
    if (p.Squares[static_cast<size_t>(base + 4)] != s * RuleKing) return false;
    const int rookSquare = base + (kingSide ? 7 : 0);
    if (p.Squares[static_cast<size_t>(rookSquare)] != s * RuleRook) return false;
    if (!pathClear(p, base + 4, rookSquare)) return false;
    const int step = kingSide ? 1 : -1;
    for (int i = 0; i <= 2; ++i)
        if (squareAttacked(p, base + 4 + i * step, !white)) return false;
    return true;
}

bool leavesKingSafe(const ChessPosition& p, RuleMove m) {
    ChessPosition next = p;
    applyMove(next, m);
    const int king = kingSquare(next, p.WhiteToMove);
    return king >= 0 && !squareAttacked(next, king, !p.WhiteToMove);
}

void addPromotionsOrMove(const ChessPosition& p, int from, int to, std::vector<RuleMove>& moves) {
    const int8_t piece = p.Squares[static_cast<size_t>(from)];
    RuleMove m{static_cast<int8_t>(from), static_cast<int8_t>(to), RuleEmpty};
    if (!leavesKingSafe(p, m)) return;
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
    int rank = 7, file = 0;
    for (char c : field) {
        if (c == '/') {
            if (file != 8 || rank == 0) return false;
            --rank;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > 8) return false;
        } else {
            int8_t kind = RuleEmpty;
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
    return rank == 0 && file == 8;
}
}  // namespace

ChessPosition standardStartPosition() {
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

bool positionFromFen(std::string_view fen, ChessPosition& position, std::string& reason) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < fen.size()) {
        while (i < fen.size() && (fen[i] == ' ' || fen[i] == '\t')) ++i;
        size_t start = i;
        while (i < fen.size() && fen[i] != ' ' && fen[i] != '\t') ++i;
        if (i > start) fields.push_back(fen.substr(start, i - start));
    }
    ChessPosition p;
    if (fields.size() < 4 || !readPlacement(fields[0], p)) {
        reason = "unreadable FEN";
        return false;
    }
    if (fields[1] != "w" && fields[1] != "b") {
        reason = "unreadable FEN side to move";
        return false;
    }
    p.WhiteToMove = fields[1] == "w";
    int kings[2] = {0, 0}, pieces[2] = {0, 0};
    for (int sq = 0; sq < 64; ++sq) {
        const int8_t q = p.Squares[static_cast<size_t>(sq)];
        if (q == RuleEmpty) continue;
        pieces[q > 0 ? 0 : 1]++;
        if (std::abs(q) == RuleKing) kings[q > 0 ? 0 : 1]++;
        if (std::abs(q) == RulePawn && (sq / 8 == 0 || sq / 8 == 7)) {
            reason = "FEN with a pawn on the first or last rank";
            return false;
        }
    }
    if (kings[0] != 1 || kings[1] != 1) {
        reason = "FEN without exactly one king of each side";
        return false;
    }
    if (pieces[0] > 16 || pieces[1] > 16) {
        reason = "FEN with more than 16 pieces of a side";
        return false;
    }
    if (fields[2] != "-") {
        for (char c : fields[2]) {
            switch (c) {
                case 'K': p.Castling |= kCastleWhiteKing; break;
                case 'Q': p.Castling |= kCastleWhiteQueen; break;
                case 'k': p.Castling |= kCastleBlackKing; break;
                case 'q': p.Castling |= kCastleBlackQueen; break;
                default: reason = "unreadable FEN castling rights"; return false;
            }
        }
    }
    // Rights whose king or rook has left its home square cannot be used.
    auto keepIf = [&](uint8_t right, int kingSq, int rookSq, int8_t s) {
        if (p.Squares[static_cast<size_t>(kingSq)] != s * RuleKing || p.Squares[static_cast<size_t>(rookSq)] != s * RuleRook)
            p.Castling &= static_cast<uint8_t>(~right);
    };
    keepIf(kCastleWhiteKing, 4, 7, 1);
    keepIf(kCastleWhiteQueen, 4, 0, 1);
    keepIf(kCastleBlackKing, 60, 63, -1);
    keepIf(kCastleBlackQueen, 60, 56, -1);
    if (fields[3] != "-") {
        const std::string_view e = fields[3];
        if (e.size() != 2 || e[0] < 'a' || e[0] > 'h' || e[1] < '1' || e[1] > '8') {
            reason = "unreadable FEN en passant square";
            return false;
        }
        const int file = e[0] - 'a', rank = e[1] - '1';
        // Only the square just behind a pawn that moved two squares counts.
        const int s = p.WhiteToMove ? 1 : -1;
        const bool plausible = rank == (p.WhiteToMove ? 5 : 2) && at(p, file, rank) == RuleEmpty &&
                               at(p, file, rank - s) == -s * RulePawn && at(p, file, rank + s) == RuleEmpty;
        p.EnPassant = plausible ? static_cast<int8_t>(rank * 8 + file) : -1;
    }
    if (sideInCheck(p, !p.WhiteToMove)) {
        reason = "FEN with the side not to move in check";
        return false;
    }
    position = p;
    return true;
}

void legalMovesOnto(const ChessPosition& position, RulePiece kind, int to, std::vector<RuleMove>& moves) {
    const int8_t wanted = static_cast<int8_t>(sign(position.WhiteToMove) * kind);
    for (int from = 0; from < 64; ++from)
        if (position.Squares[static_cast<size_t>(from)] == wanted && pseudoLegal(position, from, to))
            addPromotionsOrMove(position, from, to, moves);
    if (kind == RuleKing) {
        const int base = position.WhiteToMove ? 0 : 56;
        if (to == base + 6 && castlingLegal(position, true)) moves.push_back({static_cast<int8_t>(base + 4), static_cast<int8_t>(to), RuleEmpty});
        if (to == base + 2 && castlingLegal(position, false)) moves.push_back({static_cast<int8_t>(base + 4), static_cast<int8_t>(to), RuleEmpty});
    }
}

void legalMoves(const ChessPosition& position, std::vector<RuleMove>& moves) {
    moves.clear();
    for (int to = 0; to < 64; ++to)
        for (RulePiece kind : {RulePawn, RuleKnight, RuleBishop, RuleRook, RuleQueen, RuleKing})
            legalMovesOnto(position, kind, to, moves);
}

bool moveIsLegal(const ChessPosition& position, RuleMove move) {
    if (move.From < 0 || move.From >= 64 || move.To < 0 || move.To >= 64) return false;
    const int8_t piece = position.Squares[static_cast<size_t>(move.From)];
    if (piece == RuleEmpty || isWhite(piece) != position.WhiteToMove) return false;
    std::vector<RuleMove> moves;
    legalMovesOnto(position, static_cast<RulePiece>(std::abs(piece)), move.To, moves);
    for (const RuleMove& m : moves)
        if (m.From == move.From && m.Promotion == move.Promotion) return true;
    return false;
}

MoveEffects moveEffects(const ChessPosition& p, RuleMove m) {
    MoveEffects e;
    if (m.From < 0 || m.From >= 64 || m.To < 0 || m.To >= 64) return e;
    const int8_t piece = p.Squares[static_cast<size_t>(m.From)];
    const int kind = std::abs(piece);
    if (p.Squares[static_cast<size_t>(m.To)] != RuleEmpty) {
        e.CaptureSquare = m.To;
    } else if (kind == RulePawn && m.To == p.EnPassant && m.From % 8 != m.To % 8) {
        e.EnPassant = true;
        e.CaptureSquare = m.To - 8 * sign(isWhite(piece));
    }
    if (kind == RuleKing && std::abs(m.To % 8 - m.From % 8) == 2) {
        const int base = m.From - m.From % 8;
        const bool kingSide = m.To > m.From;
        e.Castle = true;
        e.RookFrom = base + (kingSide ? 7 : 0);
        e.RookTo = base + (kingSide ? 5 : 3);
    }
    return e;
}

void applyMove(ChessPosition& p, RuleMove m) {
    const size_t from = static_cast<size_t>(m.From), to = static_cast<size_t>(m.To);
    int8_t piece = p.Squares[from];
    const int kind = std::abs(piece);
    const int s = isWhite(piece) ? 1 : -1;
    const MoveEffects effects = moveEffects(p, m);
    if (effects.EnPassant) p.Squares[static_cast<size_t>(effects.CaptureSquare)] = RuleEmpty;
    if (effects.Castle) {
        p.Squares[static_cast<size_t>(effects.RookTo)] = p.Squares[static_cast<size_t>(effects.RookFrom)];
        p.Squares[static_cast<size_t>(effects.RookFrom)] = RuleEmpty;
    }
    if (m.Promotion != RuleEmpty) piece = static_cast<int8_t>(s * m.Promotion);
    p.Squares[to] = piece;
    p.Squares[from] = RuleEmpty;
    // A king move or any move from or onto a rook's corner ends those rights.
    if (kind == RuleKing) p.Castling &= isWhite(piece) ? ~(kCastleWhiteKing | kCastleWhiteQueen) : ~(kCastleBlackKing | kCastleBlackQueen);
    for (size_t sq : {from, to}) {
        if (sq == 0) p.Castling &= ~kCastleWhiteQueen;
        if (sq == 7) p.Castling &= ~kCastleWhiteKing;
        if (sq == 56) p.Castling &= ~kCastleBlackQueen;
        if (sq == 63) p.Castling &= ~kCastleBlackKing;
    }
    p.EnPassant = (kind == RulePawn && std::abs(m.To - m.From) == 16) ? static_cast<int8_t>((m.From + m.To) / 2) : -1;
    p.WhiteToMove = !p.WhiteToMove;
}

bool sideInCheck(const ChessPosition& position, bool white) {
    const int king = kingSquare(position, white);
    return king >= 0 && squareAttacked(position, king, !white);
}

bool isCheckmate(const ChessPosition& position) {
    if (!sideInCheck(position, position.WhiteToMove)) return false;
    // The first escape found ends the search. Castling is never one: it is
    // not allowed in check. Which piece a pawn promotes to changes nothing
    // about its own king's safety.
    for (int from = 0; from < 64; ++from) {
        const int8_t piece = position.Squares[static_cast<size_t>(from)];
        if (piece == RuleEmpty || isWhite(piece) != position.WhiteToMove) continue;
        for (int to = 0; to < 64; ++to)
            if (pseudoLegal(position, from, to) &&
                leavesKingSafe(position, {static_cast<int8_t>(from), static_cast<int8_t>(to), RuleEmpty}))
                return false;
    }
    return true;
}

int64_t squareFromText(const char* twoChars) {
    if (twoChars == nullptr) return -1;
    char file = twoChars[0];
    if (file < 'a' || file > 'h') return -1;
    char rank = twoChars[1];  // a one-character text ends here with '\0'
    if (rank < '1' || rank > '8') return -1;
    return (rank - '1') * 8 + (file - 'a');
}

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
            default: break;
        }
    }
    return move;
}

std::string moveCoordinateText(RuleMove move) {
    std::string text{static_cast<char>('a' + move.From % 8), static_cast<char>('1' + move.From / 8),
                     static_cast<char>('a' + move.To % 8), static_cast<char>('1' + move.To / 8)};
    if (move.Promotion != RuleEmpty) text += " pnbrqk"[move.Promotion];
    return text;
}

RulePiece rulePieceOfKind(PieceKind kind) {
    switch (kind) {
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
    switch (std::abs(piece)) {
        case RuleKnight: return PieceKind::Knight;
        case RuleBishop: return PieceKind::Bishop;
        case RuleRook: return PieceKind::Rook;
        case RuleQueen: return PieceKind::Queen;
        case RuleKing: return PieceKind::King;
        default: return PieceKind::Pawn;
    }
}
