/*
 * Selects the tables to play from and turns a game's move text into moves and matching
 * evaluations. The space-splitting in splitMoves serves both results, so one index means the same
 * ply in each.
 */
#include "chess/game_library.h"

#include <string_view>

#include "chess/chess_state.h"

HistoricalLibrary historicalLibrary() {
    if (chess.LibraryOverride != nullptr) return *chess.LibraryOverride;
    return {historicalGames, historicalGameCount, historicalEvents, historicalEventCount, historicalEvaluations,
            historicalEvaluationCount};
}

uint32_t movesFingerprint(const char* moves) {
    uint32_t h = 0x811c9dc5u;
    // The unsigned cast keeps bytes from 0x80 up from sign-extending and changing the hash; null
    // and empty text both give the start value.
    for (const char* c = moves; c != nullptr && *c != '\0'; ++c) h = (h ^ static_cast<unsigned char>(*c)) * 0x01000193u;
    return h;
}

std::vector<Evaluation> historicalGameEvaluations(const HistoricalLibrary& library, size_t index) {
    if (library.Evaluations == nullptr || index >= library.EvaluationCount || index >= library.GameCount) return {};
    const HistoricalEvaluations& e = library.Evaluations[index];
    const char* moves = library.Games[index].Moves;
    // Values pair with plies by index, so a three-move text needs exactly three.
    if (e.Values == nullptr || e.MovesFingerprint != movesFingerprint(moves) || e.Count != splitMoves(moves).size()) return {};
    return std::vector<Evaluation>(e.Values, e.Values + e.Count);
}

std::vector<RuleMove> libraryGameMoves(const char* moves) {
    std::vector<RuleMove> out;
    // An unreadable text still takes a slot, keeping later moves at their ply.
    for (const std::string& text : splitMoves(moves))
        out.push_back(moveFromCoordinateText(text).value_or(RuleMove{-1, -1, RuleEmpty}));
    return out;
}

std::vector<std::string> splitMoves(const char* moves) {
    std::vector<std::string> out;
    if (moves == nullptr) return out;
    std::string_view text(moves);
    size_t pos = 0;
    while (pos < text.size()) {
        // In "e2e4  e7e5" the second pass starts at 4, finds 6 and ends at 10.
        size_t start = text.find_first_not_of(' ', pos);
        if (start == std::string_view::npos) break;
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        out.emplace_back(text.substr(start, end - start));
        pos = end;
    }
    return out;
}
