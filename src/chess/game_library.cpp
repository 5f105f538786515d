#include "chess/game_library.h"

#include <string_view>

std::vector<std::string> historicalGameMoves(size_t index) {
    std::vector<std::string> moves;
    if (index >= historicalGameCount || historicalGames[index].Moves == nullptr) return moves;
    std::string_view rest = historicalGames[index].Moves;
    while (!rest.empty()) {
        const size_t end = rest.find(' ');
        const std::string_view move = rest.substr(0, end);
        if (!move.empty()) moves.emplace_back(move);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return moves;
}
