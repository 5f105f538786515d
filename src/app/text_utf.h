#pragma once
// UTF-8 <-> UTF-16 conversion, and zero-terminated UTF-16 buffers for the
// texts handed to Windows.
//
// The program keeps its texts as UTF-8 in std::string. Malformed input never
// fails a conversion: each ill-formed UTF-8 sequence (as the longest invalid
// prefix of a sequence) and each unpaired UTF-16 surrogate becomes U+FFFD.
#include <string>
#include <string_view>

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view units);
// Code points, for work that goes character by character.
std::u32string utf8ToUtf32(std::string_view text);
std::string utf32ToUtf8(std::u32string_view codePoints);  // invalid code points become U+FFFD
// True when text is well-formed UTF-8: no stray or missing continuation
// bytes, overlong forms, surrogates or code points past U+10FFFF.
bool isWellFormedUtf8(std::string_view text);
// text without the spaces, tabs and line breaks at either end.
std::string_view trimmedText(std::string_view text);
#if defined(_WIN32)
// wchar_t is a UTF-16 unit on Windows (GetWindowTextW buffers and the like).
std::string utf16ToUtf8(std::wstring_view units);
#endif

// The character type of a wide system call: wchar_t on Windows, char16_t
// elsewhere (so the portable code and its tests see the same units).
#if defined(_WIN32)
using SystemChar = wchar_t;
#else
using SystemChar = char16_t;
#endif

// A text converted for one system call. Holds its own zero-terminated
// buffer, so the pointer from get() stays valid as long as the holder lives:
// use it within one expression, e.g.
//     win.SetWindowTextW(hwnd, utf16Ptr(title).get());
// or keep the holder in a named variable while the pointer is in use.
struct Utf16Text {
    std::basic_string<SystemChar> Units;  // without the terminating zero
    bool Valid = false;                   // false when the text held a zero character

    // The zero-terminated buffer, or nullptr for an invalid text.
    const SystemChar* get() const { return Valid ? Units.c_str() : nullptr; }
};

// Converts a UTF-8 text for a system call; a text that contains a zero
// character gives a holder whose get() is nullptr.
Utf16Text utf16Ptr(std::string_view text);
