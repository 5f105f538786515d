/*
 * Packs centipawns and mates into one 16-bit number and converts it to and from the PGN text form.
 * Centipawns stop at 30000 and mates begin at 31000, so the size alone tells the two apart, while
 * the sign gives the side. evaluationFromComment cuts the value out of a comment and hands it to
 * readEvaluationText; settleGameEvaluations checks a whole list against the length of its game.
 */
#include "chess/evaluation.h"

#include <algorithm>
#include <cstdlib>

Evaluation centipawnEvaluation(int64_t centipawns) {
    return static_cast<Evaluation>(std::clamp<int64_t>(centipawns, -kEvaluationCentipawnLimit, kEvaluationCentipawnLimit));
}

Evaluation mateEvaluation(bool whiteMates, int64_t moves) {
    const int n = static_cast<int>(std::clamp<int64_t>(moves, 0, kEvaluationMaxMateMoves));
    // A nearer mate has the larger size: mate in 3 is 31997 for White and -31997 for Black, and
    // mate in 0 still keeps its side as 32000 or -32000.
    return static_cast<Evaluation>(whiteMates ? kEvaluationMate - n : -(kEvaluationMate - n));
}

bool evaluationIsMate(Evaluation value) { return std::abs(value) >= kEvaluationMate - kEvaluationMaxMateMoves; }
bool evaluationWhiteMates(Evaluation value) { return evaluationIsMate(value) && value > 0; }
int evaluationMateMoves(Evaluation value) { return evaluationIsMate(value) ? kEvaluationMate - std::abs(value) : 0; }

std::string evaluationText(Evaluation value) {
    if (evaluationIsMate(value))
        return std::string(evaluationWhiteMates(value) ? "#" : "#-") + std::to_string(evaluationMateMoves(value));
    // The sign is written apart from the digits, because -5 / 100 is 0 and would lose it; -5
    // becomes "-0.05", with a zero put before the one-digit remainder.
    const int cp = std::abs(value);
    std::string fraction = std::to_string(cp % 100);
    if (fraction.size() < 2) fraction.insert(0, "0");
    return std::string(value < 0 ? "-" : "") + std::to_string(cp / 100) + "." + fraction;
}

bool readEvaluationText(std::string_view text, Evaluation& value) {
    const bool mate = !text.empty() && text.front() == '#';
    if (mate) text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int64_t whole = 0;
    size_t i = 0;
    // The cap keeps a long run of digits from overflowing and lies far above both limits the value
    // is clamped to later.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) whole = std::min<int64_t>(whole * 10 + (text[i] - '0'), 1000000);
    if (i == 0) return false;
    if (mate) {
        if (i != text.size()) return false;
        value = mateEvaluation(!negative, whole);
        return true;
    }
    // Hundredths, rounded from the third decimal on.
    int64_t hundredths = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        int64_t scale = 10;
        bool roundUp = false;
        size_t digits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
            // The first decimal counts ten and the second one, so "0.5" gives 50; the third only
            // rounds, so "-0.175" gives 18 hundredths and then -18.
            if (digits < 2) hundredths += (text[i] - '0') * scale, scale /= 10;
            else if (digits == 2) roundUp = text[i] >= '5';
        }
        if (digits == 0) return false;
        hundredths += roundUp ? 1 : 0;
    }
    if (i != text.size()) return false;
    const int64_t cp = whole * 100 + hundredths;
    value = centipawnEvaluation(negative ? -cp : cp);
    return true;
}

bool evaluationFromComment(std::string_view comment, Evaluation& value) {
    const size_t at = comment.find("[%eval");
    if (at == std::string_view::npos) return false;
    std::string_view rest = comment.substr(at + 6);
    const size_t close = rest.find(']');
    if (close == std::string_view::npos) return false;
    rest = rest.substr(0, close);
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    if (rest.empty() || !space(rest.front())) return false;
    while (!rest.empty() && space(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && space(rest.back())) rest.remove_suffix(1);
    rest = rest.substr(0, rest.find(','));  // the search depth
    return readEvaluationText(rest, value);
}

bool settleGameEvaluations(std::vector<Evaluation>& evaluations, size_t plies, const ChessPosition& final) {
    // The side to move in final is the one that was mated, hence the negation below; a single
    // missing entry is filled only when that side has no legal reply.
    if (plies > 0 && evaluations.size() + 1 == plies) {
        std::vector<RuleMove> replies;
        legalMoves(final, replies);
        if (replies.empty())
            evaluations.push_back(sideInCheck(final, final.WhiteToMove) ? mateEvaluation(!final.WhiteToMove, 0) : Evaluation{0});
    }
    if (plies > 0 && evaluations.size() == plies) return true;
    evaluations.clear();
    return false;
}
