#include "chess/move_notation.h"

#include <cstdlib>

namespace {
constexpr char kPieceLetters[] = " PNBRQK";

char fileLetter(int square) { return static_cast<char>('a' + square % 8); }
char rankDigit(int square) { return static_cast<char>('1' + square / 8); }

}  // namespace

std::string sanText(const ChessPosition& position, RuleMove move) {
    std::string text;
    const int8_t piece = position.Squares[static_cast<size_t>(move.From)];
    const int kind = std::abs(piece);
    // Castling (also a Chess960 king's move onto its rook) is named by the
    // side the king goes to.
    const MoveEffects effects = moveEffects(position, move);
    if (effects.Castle) {
        text = effects.KingTo % 8 == 6 ? "O-O" : "O-O-O";
    } else if (kind == RulePawn) {
        // A pawn that changes file captures, en passant onto an empty square too.
        if (move.From % 8 != move.To % 8) {
            text += fileLetter(move.From);
            text += 'x';
        }
        text += fileLetter(move.To);
        text += rankDigit(move.To);
        if (move.Promotion != RuleEmpty) {
            text += '=';
            text += kPieceLetters[move.Promotion];
        }
    } else {
        text += kPieceLetters[kind];
        // The other pieces of the kind that can go to the same square decide
        // the disambiguation: the file when it tells them apart, else the
        // rank, else both.
        std::vector<RuleMove> rivals;
        legalMovesOnto(position, static_cast<RulePiece>(kind), move.To, rivals);
        bool ambiguous = false, sameFile = false, sameRank = false;
        for (const RuleMove& r : rivals) {
            if (r.From == move.From || moveEffects(position, r).Castle) continue;
            ambiguous = true;
            sameFile = sameFile || r.From % 8 == move.From % 8;
            sameRank = sameRank || r.From / 8 == move.From / 8;
        }
        if (ambiguous && (!sameFile || sameRank)) text += fileLetter(move.From);
        if (ambiguous && sameFile) text += rankDigit(move.From);
        if (position.Squares[static_cast<size_t>(move.To)] != RuleEmpty) text += 'x';
        text += fileLetter(move.To);
        text += rankDigit(move.To);
    }
    ChessPosition after = position;
    applyMove(after, move);
    if (sideInCheck(after, after.WhiteToMove)) text += isCheckmate(after) ? '#' : '+';
    return text;
}

std::vector<std::string> sanTexts(ChessPosition start, const std::vector<RuleMove>& moves) {
    std::vector<std::string> texts;
    texts.reserve(moves.size());
    for (const RuleMove& m : moves) {
        if (!moveIsLegal(start, m)) break;
        texts.push_back(sanText(start, m));
        applyMove(start, m);
    }
    return texts;
}

std::string numberedMoveText(int64_t moveNumber, bool white, std::string_view san) {
    return std::to_string(moveNumber) + (white ? ". " : "... ") + std::string(san);
}

std::vector<std::string> numberedMoveTexts(const std::vector<std::string>& san, int64_t firstMoveNumber, bool whiteStarts) {
    std::vector<std::string> texts;
    texts.reserve(san.size());
    for (size_t ply = 0; ply < san.size(); ++ply) {
        const size_t fromWhite = ply + (whiteStarts ? 0 : 1);  // plies since a White move began the first move
        texts.push_back(numberedMoveText(firstMoveNumber + static_cast<int64_t>(fromWhite / 2), fromWhite % 2 == 0, san[ply]));
    }
    return texts;
}

std::string resultText(std::string_view result) {
    if (result == "1-0" || result == "0-1") return std::string(result);
    if (result == "1/2-1/2") return "\xC2\xBD-\xC2\xBD";
    return {};
}
