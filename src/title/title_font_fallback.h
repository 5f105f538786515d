#pragma once
// The fonts for the letters a title font lacks: a line of the title split
// into pieces by the font each is drawn in, the embedded condensed face and
// the system's faces tried in turn, made once per font of the pack. All GDI
// work goes through titlePlatform.
#include <string>
#include <vector>

#include "title/title_state.h"

// The title's weight, and the face of a font that cannot be made in its own
// face: "Segoe UI", the face of Windows' own texts, whose font links reach
// the scripts of the system's other fonts.
inline constexpr int kTitleWeight = 700;
inline constexpr const char* kFallbackFace = "Segoe UI";

// A piece of a line of text drawn in one font.
struct TitleTextPiece {
    TitleFont Font = 0;
    std::u16string Text;
    bool operator==(const TitleTextPiece&) const = default;
};

// `text` split into pieces by font, for `font` of the current pack: each
// character in `font` where it has a glyph for it, otherwise in the first
// face of titleFallbackFaces() that the system has and that has the glyph
// (at the same height and weight; the embedded face is installed for the
// process when it is first tried), and where none has it in "Segoe UI",
// whose font links on Windows reach further still. Spaces, punctuation and
// combining marks stay in the piece before them when its font has them, so
// that a name in a right-to-left script stays one piece, which the system
// orders from right to left. The whole text is one piece in `font` when the
// font's glyphs cannot be told or `font` is not one of the pack's.
std::vector<TitleTextPiece> titleTextPieces(const std::u16string& text, TitleFont font);

// Installs the embedded condensed face for the process, once, when first
// needed (a title that lacks letters, the move line).
void installEmbeddedFallbackFont();

// The faces tried, in order, for characters a title font lacks: the
// embedded condensed face (Latin, Cyrillic, Greek), then system faces of
// Windows and of common Linux font packages (which Wine shows) that cover
// other scripts.
const std::vector<std::u16string>& titleFallbackFaces();
