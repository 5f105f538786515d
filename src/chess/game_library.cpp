#include "chess/game_library.h"

#include <string_view>

#include "chess/chess_state.h"

HistoricalLibrary historicalLibrary() {
    if (chess.LibraryOverride != nullptr) return *chess.LibraryOverride;
    return {historicalGames, historicalGameCount, historicalEvents, historicalEventCount};
}

std::vector<RuleMove> libraryGameMoves(const char* moves) {
    std::vector<RuleMove> out;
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
        size_t start = text.find_first_not_of(' ', pos);
        if (start == std::string_view::npos) break;
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        out.emplace_back(text.substr(start, end - start));
        pos = end;
    }
    return out;
}
