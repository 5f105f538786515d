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


std::string fromWindows1252(std::string_view s) {
    std::u32string cps;
    cps.reserve(s.size());
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        cps.push_back(c >= 0x80 && c < 0xA0 ? kWindows1252High[c - 0x80] : static_cast<char32_t>(c));
    }
    return utf32ToUtf8(cps);
}

// A text as shown in a title or a message: UTF-8 (or Windows-1252 read as
// such), control characters (C0, DEL and C1) as spaces, trimmed, cut to
// maxBytes at a character start.
std::string shownText(std::string value, size_t maxBytes) {
    for (char& c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    if (!isWellFormedUtf8(value)) value = fromWindows1252(value);
    // C1 controls are U+0080..U+009F, in UTF-8 0xC2 0x80..0x9F.
    for (size_t i = 0; i + 1 < value.size(); ++i)
        if (value[i] == '\xC2' && static_cast<unsigned char>(value[i + 1]) < 0xA0) value.replace(i, 2, " ");
    const size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    value.erase(0, first);
    value.erase(value.find_last_not_of(' ') + 1);
    if (value.size() > maxBytes) {
        size_t cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
        value.resize(cut);
        value.erase(value.find_last_not_of(' ') + 1);
    }
    return value;
}

std::string cleanTagText(std::string value) { return shownText(std::move(value), kPgnMaxTagBytes); }

// The variants played: standard chess (under the names programs give it)
// and Chess960; the name lower-cased, without spaces, dashes and underscores.
enum class PgnVariant { Standard, Chess960, Other };
PgnVariant variantOf(const std::string& name) {
    std::string key;
    for (char c : name)
        if (c != ' ' && c != '-' && c != '_') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key.empty() || key == "standard" || key == "chess" || key == "normal" || key == "fromposition" ||
        key == "orthodox" || key == "classical")
        return PgnVariant::Standard;
    if (key == "chess960" || key == "fischerandom" || key == "fischerrandom" || key == "960") return PgnVariant::Chess960;
    return PgnVariant::Other;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// Characters that end a movetext token.
bool endsToken(char c) { return isSpace(c) || c == '{' || c == '}' || c == '(' || c == ')' || c == ';' || c == '[' || c == ']' || c == '$'; }

// Only capitals count, so the b of "bxc3" stays a file and is not taken for a bishop.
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
        const bool kingSide = san.size() == 3;
        const int base = pos.WhiteToMove ? 0 : 56;
        const size_t right = (pos.WhiteToMove ? 0u : 2u) + (kingSide ? 0u : 1u);
        legalMovesOnto(pos, RuleKing, base + (pos.Chess960 ? pos.CastlingRookFile[right] : kingSide ? 6 : 2), candidates);
        for (const RuleMove& m : candidates)
            if (const MoveEffects e = moveEffects(pos, m); e.Castle && (e.KingTo == base + 6) == kingSide) {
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
        if (kind == RuleKing && fromRank < 0 && moveEffects(pos, m).Castle) continue;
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

    // Stops at the line end without passing it; skipFiller then takes it as white space.
    void skipLine() {
        while (!atEnd() && Text[Pos] != '\n') ++Pos;
    }

    // A tag pair starts at: '[' first on its line (after blanks), a name
    // and a quote. A tag section cannot stand inside a comment or a
    // variation, so it ends one that was left open.
    bool tagPairAt(size_t at) const {
        if (at >= Text.size() || Text[at] != '[') return false;
        for (size_t b = at; b > 0 && Text[b - 1] != '\n' && Text[b - 1] != '\r'; --b)
            if (Text[b - 1] != ' ' && Text[b - 1] != '\t') return false;
        size_t i = at + 1;
        while (i < Text.size() && (Text[i] == ' ' || Text[i] == '\t')) ++i;
        const size_t name = i;
        while (i < Text.size() && (std::isalnum(static_cast<unsigned char>(Text[i])) || Text[i] == '_')) ++i;
        if (i == name) return false;
        while (i < Text.size() && (Text[i] == ' ' || Text[i] == '\t')) ++i;
        return i < Text.size() && Text[i] == '"';
    }

    // The first line in [from, to) that starts a tag pair, or npos.
    size_t tagLineIn(size_t from, size_t to) const {
        for (size_t nl = Text.find('\n', from); nl != std::string_view::npos && nl + 1 < to; nl = Text.find('\n', nl + 1)) {
            size_t i = nl + 1;
            while (i < to && (Text[i] == ' ' || Text[i] == '\t' || Text[i] == '\r')) ++i;
            if (i < to && tagPairAt(i)) return i;
        }
        return std::string_view::npos;
    }

    // Reads a comment from its '{' to its '}' and moves past it. One left
    // open ends at the next tag pair's line, or at the end of the text. Kept
    // out of line, so that skipFiller, called before every token, stays small
    // enough to be inlined.
    enum class CommentEnd { Closed, AtTagPair, AtEnd };
    [[gnu::noinline]] CommentEnd readComment() {
        const size_t close = Text.find('}', Pos + 1);
        const size_t tag = tagLineIn(Pos + 1, close == std::string_view::npos ? Text.size() : close);
        if (tag != std::string_view::npos) {
            Pos = tag;
            return CommentEnd::AtTagPair;
        }
        if (close == std::string_view::npos) {
            Pos = Text.size();
            return CommentEnd::AtEnd;
        }
        if (InMovetext) noteComment(Text.substr(Pos + 1, close - Pos - 1));
        Pos = close + 1;
        return CommentEnd::Closed;
    }

    // Skips white space, comments and escape lines; false at the end of the
    // text. A comment left open sets problem.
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
                const CommentEnd end = readComment();
                if (end == CommentEnd::Closed) continue;
                if (problem != nullptr && problem->empty()) *problem = "unterminated comment";
                return end == CommentEnd::AtTagPair;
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
        // A line end stops the value too, so a missing quote costs this one line and not the text
        // up to the next quote.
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

    // Skips a variation from its '(' to the matching ')'; false, with
    // problem set, when the text or the game (at a tag pair) ends first.
    // Evaluations in a variation are not the game's.
    bool skipVariation(std::string& problem) {
        const bool inMovetext = InMovetext;
        InMovetext = false;
        const bool closed = skipVariationText(problem);
        InMovetext = inMovetext;
        return closed;
    }

    bool skipVariationText(std::string& problem) {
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
                std::string comment;
                if (!skipFiller(&comment) || !comment.empty()) {
                    if (problem.empty()) problem = comment.empty() ? "unterminated variation" : comment;
                    return false;
                }
            } else if (c == '[' && tagPairAt(Pos)) {
                break;
            } else {
                ++Pos;
            }
        }
        if (problem.empty()) problem = "unterminated variation";
        return false;
    }

    // "club.pgn, game 3: " or "game 3: ".
    std::string gameLabel() const {
        return (Label.empty() ? std::string() : Label + ", ") + "game " + std::to_string(GameNumber) + ": ";
    }

    void skipGame(const std::string& reason) {
        Result.Order.push_back(-1 - static_cast<int64_t>(Result.Problems.size()));
        Result.Problems.push_back(gameLabel() + reason);
    }

    // Reads one game from its first tag or move to its result, the next
    // game's tags or the end of the text.
    void readGame() {
        ++GameNumber;
        PgnGame g;
        g.Number = GameNumber;
        std::string problem;
        std::string tagResult, setUp, fen, variant;
        std::string name, value;
        // Tag section.
        while (skipFiller(&problem) && Text[Pos] == '[') {
            if (!readTag(name, value)) continue;
            const std::string_view tag = name;  // compared by length first
            if (tag == "White") g.White = cleanTagText(value);
            else if (tag == "Black") g.Black = cleanTagText(value);
            else if (tag == "Event") g.Event = cleanTagText(value);
            else if (tag == "Site") g.Site = cleanTagText(value);
            else if (tag == "Result") tagResult = cleanTagText(value);
            else if (tag == "SetUp") setUp = cleanTagText(value);
            else if (tag == "FEN") fen = value;
            else if (tag == "Variant") variant = value;
            else if (tag == "Date") {
                const std::string date = cleanTagText(value);
                if (date.size() >= 4 && std::all_of(date.begin(), date.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
                    g.Year = date.substr(0, 4);
            }
        }
        ChessPosition pos = standardStartPosition();
        const PgnVariant kind = variantOf(variant);
        if (kind == PgnVariant::Other && problem.empty()) problem = "variant " + cleanTagText(variant) + " is not played";
        g.Chess960 = pos.Chess960 = kind == PgnVariant::Chess960;
        int64_t firstMoveNumber = 1;
        std::string note;
        if (!fen.empty() && setUp != "0") {
            std::string reason;
            if (!positionFromFen(fen, pos, reason, g.Chess960, &note)) {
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
                if (!skipVariation(problem)) break;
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
            // A result joined to the last move ("h6*", "Qxf7#1-0") ends the
            // game after it; no move ends in these characters.
            std::string_view glued;
            const char last = token.empty() ? ' ' : token.back();
            if (last == '*' || last == '0' || last == '1' || last == '2')
                for (std::string_view r : {"*", "1-0", "0-1", "1/2-1/2"})
                    if (token.size() > r.size() && token.substr(token.size() - r.size()) == r) {
                        glued = r;
                        token.remove_suffix(r.size());
                        break;
                    }
            do {  // one token; break ends it
                // A move number, "12." or "12...", possibly joined to its move.
                if (!token.empty() && std::isdigit(static_cast<unsigned char>(token[0])) && token.substr(0, 3) != "0-0") {
                    size_t digits = 0;
                    while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits]))) ++digits;
                    size_t dots = digits;
                    while (dots < token.size() && token[dots] == '.') ++dots;
                    if (dots == digits && dots < token.size()) {
                        if (problem.empty()) problem = "unreadable move " + shownText(std::string(token), 16);
                        break;
                    }
                    token.remove_prefix(dots);
                }
                while (!token.empty() && (token.front() == '.')) token.remove_prefix(1);
                // Annotations and check marks.
                while (!token.empty() && (token.back() == '!' || token.back() == '?' || token.back() == '+' || token.back() == '#'))
                    token.remove_suffix(1);
                if (token.empty() || token == "e.p." || token == "ep") break;
                if (token.size() > 4 && token.substr(token.size() - 4) == "e.p.") token.remove_suffix(4);
                if (token.size() > 4 && token.substr(token.size() - 2) == "ep") token.remove_suffix(2);
                if (!problem.empty()) break;  // the game is already lost: read on to its end
                // The move as a reason names it: "23...Nf3".
                auto written = [&] {
                    const int64_t ply = static_cast<int64_t>(moves.size()) + (blackStarts ? 1 : 0);
                    return std::to_string(firstMoveNumber + ply / 2) + (ply % 2 == 0 ? "." : "...") +
                           shownText(std::string(token), 16);
                };
                if (moves.size() >= kPgnMaxPlies) {
                    problem = "more than " + std::to_string(kPgnMaxPlies) + " moves (plies)";
                    break;
                }
                RuleMove m;
                const char* why = nullptr;
                if (!resolveSan(pos, token, m, why, candidates)) {
                    problem = std::string(why) + " " + written();
                    break;
                }
                applyMove(pos, m);
                moves.push_back(packPgnMove(m));
            } while (false);
            if (!glued.empty()) {
                termination = glued;
                break;
            }
        }
        InMovetext = false;
        if (problem.empty() && moves.empty()) problem = "no moves";
        if (!problem.empty()) {
            skipGame(problem);
            return;
        }
        if (!note.empty()) Result.Problems.push_back(gameLabel() + note);
        g.Moves.assign(moves.begin(), moves.end());  // exactly as long as the game
        g.Mate = isCheckmate(pos);
        if (settleGameEvaluations(Evaluations, moves.size(), pos)) g.Evaluations = Evaluations;
        const std::string& r = tagResult.empty() ? termination : tagResult;
        g.Result = (r == "1-0" || r == "0-1" || r == "1/2-1/2") ? r : "*";
        Result.Order.push_back(static_cast<int64_t>(Result.Games.size()));
        Result.Games.push_back(std::move(g));
    }

    void run() {
        // Steps over a UTF-8 byte order mark, which would otherwise be read as part of the first
        // token.
        if (Text.substr(0, 3) == "\xEF\xBB\xBF") Pos = 3;
        while (skipFiller(nullptr)) {
            // Order counts read and skipped games of all files so far, as Result is shared between
            // them, so the limit holds for a whole folder.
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

// Turns a file's bytes into the UTF-8 (or Windows-1252) text the parser
// reads: UTF-16 with its byte-order mark is converted; other text stays as
// it is. False, with the reason, for bytes that are not text.
bool decodePgnBytes(std::string_view bytes, std::string& converted, std::string_view& text, std::string& reason) {
    const bool little = bytes.substr(0, 2) == "\xFF\xFE", big = bytes.substr(0, 2) == "\xFE\xFF";
    if (little || big) {
        std::u16string units((bytes.size() - 2) / 2, u'\0');
        for (size_t i = 0; i < units.size(); ++i) {
            const auto lo = static_cast<unsigned char>(bytes[2 + 2 * i + (little ? 0 : 1)]);
            const auto hi = static_cast<unsigned char>(bytes[2 + 2 * i + (little ? 1 : 0)]);
            units[i] = static_cast<char16_t>(lo | hi << 8);
        }
        converted = utf16ToUtf8(units);
        text = converted;
        if (text.find('\0') != std::string_view::npos) {
            reason = "holds NUL characters, not read";
            return false;
        }
        return true;
    }
    if (bytes.find('\0') != std::string_view::npos) {
        reason = "holds NUL bytes but is not UTF-16 text with a byte-order mark, not read";
        return false;
    }
    text = bytes;
    return true;
}

// Paths are built from UTF-8 and named in UTF-8 without the conversions of
// std::filesystem, which throw for text they cannot convert.
std::filesystem::path pathFromUtf8(const std::string& text) {
#if defined(_WIN32)
    const std::u16string units = utf8ToUtf16(text);
    return std::filesystem::path(std::wstring(units.begin(), units.end()));
#else
    return std::filesystem::path(text);
#endif
}

bool hasPgnExtension(const std::filesystem::path& name) {
    const auto& n = name.native();
    if (n.size() < 4) return false;
    const char ext[] = ".pgn";
    for (size_t i = 0; i < 4; ++i) {
        const auto c = n[n.size() - 4 + i];
        if (c != ext[i] && c != ext[i] - (i == 0 ? 0 : 32)) return false;
    }
    return true;
}

// "the file is larger ..." for the file named by the user, "club.pgn is
// larger ..." for a file of a folder.
std::string fileProblem(const std::string& label, const std::string& what) {
    return (label.empty() ? std::string("the file") : label) + " " + what;
}

void readPgnFile(const std::filesystem::path& path, const std::string& label, PgnReadResult& result) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        result.Problems.push_back(fileProblem(label, "cannot be read"));
        return;
    }
    if (size > kPgnMaxFileBytes) {
        result.Problems.push_back(fileProblem(label, "is larger than 64 MB, not read"));
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        result.Problems.push_back(fileProblem(label, "cannot be read"));
        return;
    }
    if (readPgnText(text, result, label)) result.Read = true;
}

// The sort key of one character: its class (punctuation and other symbols,
// then digits, then letters and every other character), then the letter
// without its case and, for Latin-1's accented letters, its accent.
uint32_t nameSortKey(char32_t c) {
    if (c >= '0' && c <= '9') return 1u << 24 | c;
    if (c < 0x80 && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z')) return c;
    if (c >= 'A' && c <= 'Z') c += 32;
    // U+00C0..U+00FF without the signs for times and divided by: the base letter.
    static constexpr char kLatin1Base[] = "aaaaaaaceeeeiiiidnooooo*ouuuuyts" "aaaaaaaceeeeiiiidnooooo/ouuuuyty";
    if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) c = static_cast<char32_t>(kLatin1Base[c - 0xC0]);
    else if (c >= 0x391 && c <= 0x3A9) c += 32;  // Greek capitals
    else if (c >= 0x410 && c <= 0x42F) c += 32;  // Cyrillic capitals
    return 2u << 24 | c;
}
}  // namespace

bool fileNameAsUtf8(const std::filesystem::path& name, std::string& shown) {
#if defined(_WIN32)
    const std::wstring& units = name.native();
    bool valid = true;
    for (size_t i = 0; i < units.size(); ++i) {
        const wchar_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            ++i;
        else if (u >= 0xD800 && u <= 0xDFFF)
            valid = false;
    }
    shown = utf16ToUtf8(std::wstring_view(units));
    return valid;
#else
    const std::string& bytes = name.native();
    const bool valid = isWellFormedUtf8(bytes);
    shown = valid ? bytes : utf16ToUtf8(utf8ToUtf16(bytes));
    return valid;
#endif
}

int compareFileNames(std::string_view a, std::string_view b) {
    const std::u32string x = utf8ToUtf32(a), y = utf8ToUtf32(b);
    size_t i = 0, j = 0;
    auto isDigit = [](char32_t c) { return c >= '0' && c <= '9'; };
    while (i < x.size() && j < y.size()) {
        if (isDigit(x[i]) && isDigit(y[j])) {
            // Numbers by their value: leading zeros aside, the longer is the
            // larger, then digit by digit.
            while (i + 1 < x.size() && x[i] == '0' && isDigit(x[i + 1])) ++i;
            while (j + 1 < y.size() && y[j] == '0' && isDigit(y[j + 1])) ++j;
            size_t ei = i, ej = j;
            while (ei < x.size() && isDigit(x[ei])) ++ei;
            while (ej < y.size() && isDigit(y[ej])) ++ej;
            if (ei - i != ej - j) return ei - i < ej - j ? -1 : 1;
            for (; i < ei; ++i, ++j)
                if (x[i] != y[j]) return x[i] < y[j] ? -1 : 1;
            continue;
        }
        const uint32_t ki = nameSortKey(x[i]), kj = nameSortKey(y[j]);
        if (ki != kj) return ki < kj ? -1 : 1;
        ++i, ++j;
    }
    if (i < x.size() || j < y.size()) return i < x.size() ? 1 : -1;
    // Names equal but for case, accents or leading zeros keep one order.
    return a == b ? 0 : a < b ? -1 : 1;
}

bool readPgnText(std::string_view bytes, PgnReadResult& result, std::string_view label) {
    std::string converted, reason;
    std::string_view text;
    const std::string shownLabel = label.empty() ? std::string() : shownText(std::string(label), std::string::npos);
    if (!decodePgnBytes(bytes, converted, text, reason)) {
        result.Problems.push_back(fileProblem(shownLabel, reason));
        return false;
    }
    Parser parser{text, 0, result, shownLabel, 0, {}, {}, false, {}};
    parser.run();
    return true;
}

PgnReadResult readPgnPath(const std::string& path) {
    PgnReadResult result;
    if (path.empty()) {
        result.Problems.push_back("no file or folder chosen");
        return result;
    }
    const std::filesystem::path p = pathFromUtf8(path);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(p, ec);
    if (std::filesystem::is_directory(status)) {
        struct Entry {
            std::string Name;
            std::filesystem::path Path;
        };
        std::vector<Entry> files;
        std::filesystem::directory_iterator it(p, ec), end;
        if (ec) result.Problems.push_back("the folder cannot be read");
        for (; !ec && it != end; it.increment(ec)) {
            const std::filesystem::path name = it->path().filename();
            if (!hasPgnExtension(name)) continue;
            std::error_code typeError;
            const std::filesystem::file_status type = it->status(typeError);
            if (std::filesystem::is_directory(type)) continue;
            Entry e{{}, it->path()};
            if (!fileNameAsUtf8(name, e.Name)) {
                result.Problems.push_back(shownText(e.Name, std::string::npos) + ": the name is not valid Unicode, not read");
                continue;
            }
            e.Name = shownText(e.Name, std::string::npos);
            if (!std::filesystem::is_regular_file(type)) {
                result.Problems.push_back(fileProblem(e.Name, "is not a regular file, not read"));
                continue;
            }
            files.push_back(std::move(e));
        }
        std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return compareFileNames(a.Name, b.Name) < 0; });
        if (files.empty() && result.Problems.empty()) result.Problems.push_back("no .pgn files in the folder");
        for (const Entry& f : files) {
            if (result.Order.size() >= kPgnMaxGames) break;
            readPgnFile(f.Path, f.Name, result);
        }
        return result;
    }
    if (!std::filesystem::exists(status)) {
        result.Problems.push_back("the file does not exist");
        return result;
    }
    if (!std::filesystem::is_regular_file(status)) {
        result.Problems.push_back("the path is neither a file nor a folder (a device, a pipe or the like), not read");
        return result;
    }
    readPgnFile(p, {}, result);
    return result;
}

PgnMove packPgnMove(RuleMove move) {
    // From takes bits 0 to 5, To bits 6 to 11 and Promotion the bits above. "e2e4" packs as 12 +
    // 28 * 64 = 1804, and "e7e8q" as 52 + 60 * 64 + 5 * 4096 = 24372.
    return static_cast<PgnMove>(move.From | (move.To << 6) | (move.Promotion << 12));
}

RuleMove unpackPgnMove(PgnMove move) {
    return {static_cast<int8_t>(move & 63), static_cast<int8_t>((move >> 6) & 63), static_cast<int8_t>(move >> 12)};
}

std::string pgnMovesText(const PgnGame& game) {
    std::string text;
    // Four characters and a space per move; a promotion letter only makes the text grow a little
    // beyond that.
    text.reserve(game.Moves.size() * 5);
    for (PgnMove m : game.Moves) {
        if (!text.empty()) text += ' ';
        text += moveCoordinateText(unpackPgnMove(m));
    }
    return text;
}

ChessPosition pgnStartPosition(const PgnGame& game) {
    ChessPosition pos = standardStartPosition();
    pos.Chess960 = game.Chess960;
    std::string reason;
    if (!game.Fen.empty()) positionFromFen(game.Fen, pos, reason, game.Chess960);
    return pos;
}

std::string pgnReadSummary(const PgnReadResult& result) {
    const size_t skipped = result.Order.size() - result.Games.size();
    if (!result.Read) return result.Problems.empty() ? std::string("nothing read") : result.Problems.front();
    std::string text = std::to_string(result.Games.size()) + (result.Games.size() == 1 ? " game read" : " games read");
    if (skipped > 0) text += ", " + std::to_string(skipped) + " skipped";
    const auto firstSkip = std::find_if(result.Order.begin(), result.Order.end(), [](int64_t e) { return e < 0; });
    if (firstSkip != result.Order.end())
        text += " (" + result.Problems[static_cast<size_t>(-1 - *firstSkip)] + ")";
    else if (!result.Problems.empty())
        text += " (" + result.Problems.front() + ")";
    return text;
}
