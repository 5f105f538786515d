#pragma once
// The screen-saver command line: /s, /p <hwnd>, /c [<hwnd>], /a and their variants.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// changePassword: /a, the password change of Windows 95, which the saver does
// not offer; the program ends at once.
enum class ProgramMode { show, preview, config, changePassword };

struct ProgramArgs {
    ProgramMode Mode = ProgramMode::config;
    uint64_t Parent = 0;  // the preview's parent window, or the settings window's owner (/c:<hwnd>); 0 for none
};

// Reads the arguments (without the program's own name, UTF-8) in order and
// stops at the first one it recognises; with none recognised the settings
// window opens. Never fails.
ProgramArgs parseArgs(const std::vector<std::string>& args);

// A window handle as text: decimal, 0x/0b/0o prefixes, a leading 0 for
// octal, underscores between digits. Not a number gives 0; numbers above
// the 64-bit range give 18446744073709551615.
uint64_t parseHandleNumber(std::string_view text);
