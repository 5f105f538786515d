#include "chess/pgn_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/text_utf.h"

namespace {
// Windows-1252 characters 0x80..0x9F; the five unassigned bytes stand for
// themselves, as in ISO 8859-1, like every byte from 0xA0 up.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 1, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3, cp = c & 0x07;
        } else {
            return false;
        }
        for (size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size()) return false;
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::string fromWindows1252(std::string_view s) {
    std::u32string cps;
    cps.reserve(s.size());
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        cps.push_back(c >= 0x80 && c < 0xA0 ? kWindows1252High[c - 0x80] : static_cast<char32_t>(c));
    }
    return utf32ToUtf8(cps);
}

// A tag value as shown: UTF-8 (or Windows-1252 read as such), control
// characters as spaces, trimmed, cut to kPgnMaxTagBytes at a character start.
std::string cleanTagText(std::string value) {
    for (char& c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    if (!isValidUtf8(value)) value = fromWindows1252(value);
    const size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    value.erase(0, first);
    value.erase(value.find_last_not_of(' ') + 1);
    if (value.size() > kPgnMaxTagBytes) {
        size_t cut = kPgnMaxTagBytes;
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
        value.resize(cut);
        value.erase(value.find_last_not_of(' ') + 1);
    }
    return value;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// Characters that end a movetext token.
bool endsToken(char c) { return isSpace(c) || c == '{' || c == '}' || c == '(' || c == ')' || c == ';' || c == '[' || c == ']' || c == '$'; }

int8_t pieceFromLetter(char c) {
    switch (c) {
        case 'N': return RuleKnight;
        case 'B': return RuleBishop;
        case 'R': return RuleRook;
        case 'Q': return RuleQueen;
        case 'K': return RuleKing;
        case 'P': return RulePawn;
    }
    return RuleEmpty;
}

// Resolves one SAN move (check marks, annotations and "e.p." already
// removed) in the position: the one legal move it names, or a reason.
bool resolveSan(const ChessPosition& pos, std::string_view san, RuleMove& move, const char*& problem,
                std::vector<RuleMove>& candidates) {
    problem = "unreadable move";
    candidates.clear();
    if (san == "O-O" || san == "0-0" || san == "O-O-O" || san == "0-0-0") {
        const int base = pos.WhiteToMove ? 0 : 56;
        legalMovesOnto(pos, RuleKing, base + (san.size() == 3 ? 6 : 2), candidates);
        for (const RuleMove& m : candidates)
            if (m.From == base + 4) {
                move = m;
                return true;
            }
        problem = "illegal move";
        return false;
    }
    int8_t kind = RulePawn;
    const bool hasLetter = !san.empty() && pieceFromLetter(san[0]) != RuleEmpty;
    if (hasLetter) {
        kind = pieceFromLetter(san[0]);
        san.remove_prefix(1);
    }
    int8_t promotion = RuleEmpty;
    if (kind == RulePawn && !san.empty()) {
        const char last = san.back();
        const int8_t p = pieceFromLetter(static_cast<char>(last >= 'a' && last != 'b' ? last - 32 : last));
        if (p >= RuleKnight && p <= RuleQueen) {
            promotion = p;
            san.remove_suffix(1);
            if (!san.empty() && san.back() == '=') san.remove_suffix(1);
        }
    }
    std::string_view rest;
    char kept[4];
    size_t keptCount = 0;
    for (char c : san) {
        if (c == 'x' || c == ':' || c == '-') continue;
        if (keptCount == sizeof kept) return false;
        kept[keptCount++] = c;
    }
    rest = std::string_view(kept, keptCount);
    if (rest.size() < 2) return false;
    const char tf = rest[rest.size() - 2], tr = rest[rest.size() - 1];
    if (tf < 'a' || tf > 'h' || tr < '1' || tr > '8') return false;
    const int to = (tr - '1') * 8 + (tf - 'a');
    int fromFile = -1, fromRank = -1;
    for (size_t i = 0; i + 2 < rest.size(); ++i) {
        const char c = rest[i];
        if (c >= 'a' && c <= 'h' && fromFile < 0 && fromRank < 0)
            fromFile = c - 'a';
        else if (c >= '1' && c <= '8' && fromRank < 0)
            fromRank = c - '1';
        else
            return false;
    }
    // Long algebraic without a piece letter ("g1f3", "e1g1") names the piece
    // by its square.
    if (!hasLetter && fromFile >= 0 && fromRank >= 0) {
        const int8_t there = pos.Squares[static_cast<size_t>(fromRank * 8 + fromFile)];
        if (there != RuleEmpty) kind = static_cast<int8_t>(std::abs(there));
    }
    // A pawn without a file stays on its file; one with a file captures.
    if (kind == RulePawn && fromFile < 0) fromFile = to % 8;
    legalMovesOnto(pos, static_cast<RulePiece>(kind), to, candidates);
    int found = 0;
    for (const RuleMove& m : candidates) {
        if (fromFile >= 0 && m.From % 8 != fromFile) continue;
        if (fromRank >= 0 && m.From / 8 != fromRank) continue;
        if (m.Promotion != promotion) continue;
        // Castling is O-O or O-O-O, or the king's move from its square ("Ke1g1").
        if (kind == RuleKing && std::abs(m.To % 8 - m.From % 8) == 2 && fromRank < 0) continue;
        move = m;
        ++found;
    }
    if (found == 1) return true;
    problem = found == 0 ? "illegal move" : "ambiguous move";
    return false;
}

struct Parser {
    std::string_view Text;
    size_t Pos = 0;
    PgnReadResult& Result;
    std::string Label;
    int64_t GameNumber = 0;
    std::vector<RuleMove> Candidates;
    std::vector<PgnMove> Moves;  // the moves of the game being read
    // Comments of the main line (not of variations) are read for evaluations.
    bool InMovetext = false;
    std::vector<Evaluation> Evaluations;  // those of the game being read, move by move

    // An evaluation belongs to the move before it; a move's first one counts.
    // A move without one leaves a gap that no later comment fills.
    void noteComment(std::string_view comment) {
        Evaluation value;
        if (Moves.empty() || Evaluations.size() + 1 != Moves.size() || !evaluationFromComment(comment, value)) return;
        Evaluations.push_back(value);
    }

    bool atEnd() const { return Pos >= Text.size(); }
    bool atLineStart() const { return Pos == 0 || Text[Pos - 1] == '\n' || Text[Pos - 1] == '\r'; }

    void skipLine() {
        while (!atEnd() && Text[Pos] != '\n') ++Pos;
    }

    // Skips white space, comments and escape lines; false at the end of the text.
    bool skipFiller(std::string* problem) {
        while (!atEnd()) {
            const char c = Text[Pos];
            if (isSpace(c)) {
                ++Pos;
            } else if (c == '%' && atLineStart()) {
                skipLine();
            } else if (c == ';') {
                skipLine();
            } else if (c == '{') {
                const size_t close = Text.find('}', Pos + 1);
                if (close == std::string_view::npos) {
                    Pos = Text.size();
                    if (problem != nullptr && problem->empty()) *problem = "unterminated comment";
                    return false;
                }
                if (InMovetext) noteComment(Text.substr(Pos + 1, close - Pos - 1));
                Pos = close + 1;
            } else {
                return true;
            }
        }
        return false;
    }

    // Reads a tag pair at '['; false when it is malformed (the rest of its
    // line is skipped).
    bool readTag(std::string& name, std::string& value) {
        ++Pos;  // '['
        while (!atEnd() && (Text[Pos] == ' ' || Text[Pos] == '\t')) ++Pos;
        const size_t start = Pos;
        while (!atEnd() && (std::isalnum(static_cast<unsigned char>(Text[Pos])) || Text[Pos] == '_')) ++Pos;
        name.assign(Text.substr(start, Pos - start));
        while (!atEnd() && (Text[Pos] == ' ' || Text[Pos] == '\t')) ++Pos;
        if (name.empty() || atEnd() || Text[Pos] != '"') {
            skipLine();
            return false;
        }
        ++Pos;
        value.clear();
        while (!atEnd() && Text[Pos] != '"' && Text[Pos] != '\n') {
            if (Text[Pos] == '\\' && Pos + 1 < Text.size() && (Text[Pos + 1] == '"' || Text[Pos + 1] == '\\')) ++Pos;
            // Only as much of a tag as can be shown is kept (with room for the
            // bytes a Windows-1252 text grows by).
            if (value.size() < 4 * kPgnMaxTagBytes) value += Text[Pos];
            ++Pos;
        }
        if (atEnd() || Text[Pos] != '"') {
            skipLine();
            return false;
        }
        ++Pos;
        while (!atEnd() && (Text[Pos] == ' ' || Text[Pos] == '\t')) ++Pos;
        if (atEnd() || Text[Pos] != ']') {
            skipLine();
            return false;
        }
        ++Pos;
        return true;
    }

    // Skips a variation from its '(' to the matching ')'; false when the
    // text ends first.
    bool skipVariation() {
        const bool inMovetext = InMovetext;
        InMovetext = false;
        const bool closed = skipVariationText();
        InMovetext = inMovetext;
        return closed;
    }

    bool skipVariationText() {
        int depth = 0;
        while (!atEnd()) {
            const char c = Text[Pos];
            if (c == '(') {
                ++depth;
                ++Pos;
            } else if (c == ')') {
                ++Pos;
                if (--depth == 0) return true;
            } else if (c == '{' || c == ';' || (c == '%' && atLineStart())) {
                std::string problem;
                if (!skipFiller(&problem) && !problem.empty()) return false;
            } else {
                ++Pos;
            }
        }
        return false;
    }

    void skipGame(std::string reason) {
        Result.Order.push_back(-1 - static_cast<int64_t>(Result.Problems.size()));
        std::string text = Label.empty() ? std::string() : Label + ", ";
        Result.Problems.push_back(text + "game " + std::to_string(GameNumber) + ": " + reason);
    }

    // Reads one game from its first tag or move to its result, the next
    // game's tags or the end of the text.
    void readGame() {
        ++GameNumber;
        PgnGame g;
        g.Number = GameNumber;
        std::string problem;
        std::string tagResult, setUp, fen;
        std::string name, value;
        // Tag section.
        while (skipFiller(&problem) && Text[Pos] == '[') {
            if (!readTag(name, value)) continue;
            if (name == "White") g.White = cleanTagText(value);
            else if (name == "Black") g.Black = cleanTagText(value);
            else if (name == "Event") g.Event = cleanTagText(value);
            else if (name == "Site") g.Site = cleanTagText(value);
            else if (name == "Result") tagResult = cleanTagText(value);
            else if (name == "SetUp") setUp = cleanTagText(value);
            else if (name == "FEN") fen = value;
            else if (name == "Date") {
                const std::string date = cleanTagText(value);
                if (date.size() >= 4 && std::all_of(date.begin(), date.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
                    g.Year = date.substr(0, 4);
            }
        }
        ChessPosition pos = standardStartPosition();
        int64_t firstMoveNumber = 1;
        if (!fen.empty() && setUp != "0") {
            std::string reason;
            if (!positionFromFen(fen, pos, reason)) {
                if (problem.empty()) problem = reason;
            } else {
                g.Fen = fen.substr(0, fen.find_last_not_of(" \t") + 1);
                g.Fen.erase(0, g.Fen.find_first_not_of(" \t"));
                // The full-move number, when present, numbers the moves in reasons.
                size_t fields = 0, i = 0;
                while (i < fen.size() && fields < 5) {
                    while (i < fen.size() && isSpace(fen[i])) ++i;
                    while (i < fen.size() && !isSpace(fen[i])) ++i;
                    ++fields;
                }
                const int64_t n = std::atoll(fen.c_str() + std::min(i, fen.size()));
                if (n > 0 && n < 100000) firstMoveNumber = n;
                g.FirstMoveNumber = firstMoveNumber;
            }
        }
        const bool blackStarts = !pos.WhiteToMove;
        std::string termination;
        std::vector<RuleMove>& candidates = Candidates;
        std::vector<PgnMove>& moves = Moves;
        moves.clear();
        Evaluations.clear();
        InMovetext = true;
        // Movetext.
        while (true) {
            if (!skipFiller(&problem)) break;
            const char c = Text[Pos];
            if (c == '[') break;  // the next game's tags: this one has no result
            if (c == '(') {
                if (!skipVariation()) {
                    if (problem.empty()) problem = "unterminated variation";
                    Pos = Text.size();
                    break;
                }
                continue;
            }
            if (c == ')' || c == ']' || c == '}') {
                ++Pos;
                continue;
            }
            if (c == '$') {
                ++Pos;
                while (!atEnd() && std::isdigit(static_cast<unsigned char>(Text[Pos]))) ++Pos;
                continue;
            }
            const size_t start = Pos;
            while (!atEnd() && !endsToken(Text[Pos])) ++Pos;
            std::string_view token = Text.substr(start, Pos - start);
            if (token == "*" || token == "1-0" || token == "0-1" || token == "1/2-1/2") {
                termination = token;
                break;
            }
            // A move number, "12." or "12...", possibly joined to its move.
            if (!token.empty() && std::isdigit(static_cast<unsigned char>(token[0])) && token.substr(0, 3) != "0-0") {
                size_t digits = 0;
                while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits]))) ++digits;
                size_t dots = digits;
                while (dots < token.size() && token[dots] == '.') ++dots;
                if (dots == digits && dots < token.size()) {
                    if (problem.empty()) problem = "unreadable move " + std::string(token);
                    continue;
                }
                token.remove_prefix(dots);
            }
            while (!token.empty() && (token.front() == '.')) token.remove_prefix(1);
            // Annotations and check marks.
            while (!token.empty() && (token.back() == '!' || token.back() == '?' || token.back() == '+' || token.back() == '#'))
                token.remove_suffix(1);
            if (token.empty() || token == "e.p." || token == "ep") continue;
            if (token.size() > 4 && token.substr(token.size() - 4) == "e.p.") token.remove_suffix(4);
            if (token.size() > 4 && token.substr(token.size() - 2) == "ep") token.remove_suffix(2);
            if (!problem.empty()) continue;  // the game is already lost: read on to its end
            // The move as a reason names it: "23...Nf3".
            auto written = [&] {
                const int64_t ply = static_cast<int64_t>(moves.size()) + (blackStarts ? 1 : 0);
                return std::to_string(firstMoveNumber + ply / 2) + (ply % 2 == 0 ? "." : "...") +
                       std::string(token.substr(0, 16));
            };
            if (moves.size() >= kPgnMaxPlies) {
                problem = "more than " + std::to_string(kPgnMaxPlies) + " moves (plies)";
                continue;
            }
            RuleMove m;
            const char* why = nullptr;
            if (!resolveSan(pos, token, m, why, candidates)) {
                problem = std::string(why) + " " + written();
                continue;
            }
            applyMove(pos, m);
            moves.push_back(packPgnMove(m));
        }
        InMovetext = false;
        if (problem.empty() && moves.empty()) problem = "no moves";
        if (!problem.empty()) {
            skipGame(problem);
            return;
        }
        g.Moves.assign(moves.begin(), moves.end());  // exactly as long as the game
        g.Mate = isCheckmate(pos);
        if (settleGameEvaluations(Evaluations, moves.size(), pos)) g.Evaluations = Evaluations;
        const std::string& r = tagResult.empty() ? termination : tagResult;
        g.Result = (r == "1-0" || r == "0-1" || r == "1/2-1/2") ? r : "*";
        Result.Order.push_back(static_cast<int64_t>(Result.Games.size()));
        Result.Games.push_back(std::move(g));
    }

    void run() {
        if (Text.substr(0, 3) == "\xEF\xBB\xBF") Pos = 3;
        while (skipFiller(nullptr)) {
            if (Result.Order.size() >= kPgnMaxGames) {
                Result.Problems.push_back((Label.empty() ? std::string() : Label + ": ") + "only the first " +
                                          std::to_string(kPgnMaxGames) + " games are read");
                return;
            }
            const size_t before = Pos;
            readGame();
            if (Pos == before) ++Pos;  // never stand still on a stray character
        }
    }
};

std::filesystem::path pathFromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8FromPath(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

bool hasPgnExtension(const std::filesystem::path& path) {
    std::string ext = utf8FromPath(path.extension());
    std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return ext == ".pgn";
}

void readPgnFile(const std::filesystem::path& path, const std::string& label, PgnReadResult& result) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    const std::string name = label.empty() ? utf8FromPath(path.filename()) : label;
    if (ec) {
        result.Problems.push_back(name + ": cannot be read");
        return;
    }
    if (size > kPgnMaxFileBytes) {
        result.Problems.push_back(name + ": larger than 64 MB, not read");
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        result.Problems.push_back(name + ": cannot be read");
        return;
    }
    result.Read = true;
    readPgnText(text, result, label);
}
}  // namespace

void readPgnText(std::string_view text, PgnReadResult& result, std::string_view label) {
    Parser parser{text, 0, result, std::string(label), 0, {}, {}, false, {}};
    parser.run();
}

PgnReadResult readPgnPath(const std::string& path) {
    PgnReadResult result;
    if (path.empty()) {
        result.Problems.push_back("no file or folder chosen");
        return result;
    }
    const std::filesystem::path p = pathFromUtf8(path);
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(p, ec)) {
            std::error_code fileError;
            if (entry.is_regular_file(fileError) && hasPgnExtension(entry.path())) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        if (files.empty()) result.Problems.push_back("no .pgn files in the folder");
        for (const auto& f : files) {
            if (result.Order.size() >= kPgnMaxGames) break;
            readPgnFile(f, utf8FromPath(f.filename()), result);
        }
        return result;
    }
    if (!std::filesystem::exists(p, ec)) {
        result.Problems.push_back("the file does not exist");
        return result;
    }
    readPgnFile(p, {}, result);
    return result;
}

PgnMove packPgnMove(RuleMove move) {
    return static_cast<PgnMove>(move.From | (move.To << 6) | (move.Promotion << 12));
}

RuleMove unpackPgnMove(PgnMove move) {
    return {static_cast<int8_t>(move & 63), static_cast<int8_t>((move >> 6) & 63), static_cast<int8_t>(move >> 12)};
}

std::string pgnMovesText(const PgnGame& game) {
    std::string text;
    text.reserve(game.Moves.size() * 5);
    for (PgnMove m : game.Moves) {
        if (!text.empty()) text += ' ';
        text += moveCoordinateText(unpackPgnMove(m));
    }
    return text;
}

ChessPosition pgnStartPosition(const PgnGame& game) {
    ChessPosition pos = standardStartPosition();
    std::string reason;
    if (!game.Fen.empty()) positionFromFen(game.Fen, pos, reason);
    return pos;
}

std::string pgnReadSummary(const PgnReadResult& result) {
    const size_t skipped = result.Order.size() - result.Games.size();
    if (!result.Read) return result.Problems.empty() ? std::string("nothing read") : result.Problems.front();
    std::string text = std::to_string(result.Games.size()) + (result.Games.size() == 1 ? " game read" : " games read");
    if (skipped > 0) text += ", " + std::to_string(skipped) + " skipped";
    if (!result.Problems.empty()) text += " (" + result.Problems.front() + ")";
    return text;
}
