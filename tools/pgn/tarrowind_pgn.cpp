// tarrowind_pgn FILE...: the games of PGN files (or folders) as the screen
// saver reads them, one line per game in file order:
//     ok<TAB>White<TAB>Black<TAB>Year<TAB>Event<TAB>Site<TAB>FEN or -<TAB>e2e4 e7e5 ...<TAB>e4 e5 ...<TAB>evaluations
//     skipped<TAB>reason
// The moves come in coordinate notation and then in SAN as the saver writes
// them; the evaluations are those of the "[%eval ...]" comments, one per move
// ("0.17 0.25 ... #-3"), or - when the game has none.
// tarrowind_pgn --library prints the built-in games in the same columns, with
// the evaluations the library carries.
// Exit status 0 when every file was read (even if games were skipped), 1
// when one could not be read, 2 without a file.
#include <cstdio>
#include <string>
#include <vector>

#include "chess/game_library.h"
#include "chess/move_notation.h"
#include "chess/pgn_reader.h"

namespace {
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) {
        if (!text.empty()) text += ' ';
        text += w;
    }
    return text;
}

std::string sanColumn(const PgnGame& g) {
    std::vector<RuleMove> moves;
    moves.reserve(g.Moves.size());
    for (PgnMove m : g.Moves) moves.push_back(unpackPgnMove(m));
    return joined(sanTexts(pgnStartPosition(g), moves));
}

std::string evaluationColumn(const std::vector<Evaluation>& evaluations) {
    if (evaluations.empty()) return "-";
    std::vector<std::string> texts;
    texts.reserve(evaluations.size());
    for (Evaluation e : evaluations) texts.push_back(evaluationText(e));
    return joined(texts);
}

void printLibrary() {
    const HistoricalLibrary library = historicalLibrary();
    std::string out;
    for (size_t i = 0; i < library.GameCount; ++i) {
        const HistoricalGame& g = library.Games[i];
        const HistoricalEventInfo info = i < library.EventCount ? library.Events[i] : HistoricalEventInfo{"", ""};
        const std::vector<std::string> moves = splitMoves(g.Moves);
        out += std::string("ok\t") + g.White + "\t" + g.Black + "\t" + g.Year + "\t" + info.Event + "\t" + info.Location +
               "\t-\t" + joined(moves) + "\t" + joined(sanTexts(standardStartPosition(), libraryGameMoves(g.Moves))) + "\t" +
               evaluationColumn(historicalGameEvaluations(library, i)) + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarrowind_pgn FILE...\n       tarrowind_pgn --library\n");
        return 2;
    }
    if (argc == 2 && std::string(argv[1]) == "--library") {
        printLibrary();
        return 0;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const PgnReadResult r = readPgnPath(argv[i]);
        if (!r.Read) {
            std::fprintf(stderr, "tarrowind_pgn: %s: %s\n", argv[i], pgnReadSummary(r).c_str());
            status = 1;
            continue;
        }
        std::string out;
        std::vector<bool> reasonShown(r.Problems.size(), false);
        for (int64_t entry : r.Order) {
            if (entry < 0) {
                reasonShown[static_cast<size_t>(-1 - entry)] = true;
                out += "skipped\t" + r.Problems[static_cast<size_t>(-1 - entry)] + "\n";
                continue;
            }
            const PgnGame& g = r.Games[static_cast<size_t>(entry)];
            out += "ok\t" + g.White + "\t" + g.Black + "\t" + g.Year + "\t" + g.Event + "\t" + g.Site + "\t" +
                   (g.Fen.empty() ? std::string("-") : g.Fen) + "\t" + pgnMovesText(g) + "\t" + sanColumn(g) + "\t" +
                   evaluationColumn(g.Evaluations) + "\n";
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        // Notes that belong to no game: files of a folder that could not be
        // read, limits that were reached.
        for (size_t i = 0; i < r.Problems.size(); ++i)
            if (!reasonShown[i]) std::fprintf(stderr, "tarrowind_pgn: %s\n", r.Problems[i].c_str());
    }
    return status;
}
