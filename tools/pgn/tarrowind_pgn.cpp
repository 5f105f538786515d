// tarrowind_pgn FILE...: the games of PGN files (or folders) as the screen
// saver reads them, one line per game in file order:
//     ok<TAB>White<TAB>Black<TAB>Year<TAB>Event<TAB>Site<TAB>FEN or -<TAB>e2e4 e7e5 ...
//     skipped<TAB>reason
// Exit status 0 when every file was read (even if games were skipped), 1
// when one could not be read, 2 without a file.
#include <cstdio>
#include <string>
#include <vector>

#include "chess/pgn_reader.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarrowind_pgn FILE...\n");
        return 2;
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
                   (g.Fen.empty() ? std::string("-") : g.Fen) + "\t" + pgnMovesText(g) + "\n";
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        // Notes that belong to no game: files of a folder that could not be
        // read, limits that were reached.
        for (size_t i = 0; i < r.Problems.size(); ++i)
            if (!reasonShown[i]) std::fprintf(stderr, "tarrowind_pgn: %s\n", r.Problems[i].c_str());
    }
    return status;
}
