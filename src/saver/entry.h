#pragma once
// The program's start-up after the C runtime: platform tables, process
// set-up, settings, command line, and the chosen activity. Windows build only.
#include <string>
#include <vector>

#include "host/win_api.h"

// Fills the platform call tables with what an activity calls (startup first,
// then the saver's or the settings window's); on failure names the missing
// entry point.
using PlatformTableLoader = bool (*)(WinNeed activity, std::wstring& missing);

// Runs the program with the command-line arguments (UTF-8, without the
// program's own name). Always returns 0, the process's exit status, also
// after a failure that was reported in a message box.
int runTarrowind(const std::vector<std::string>& args, PlatformTableLoader loadTables);

// The arguments of a wide argv, without argv[0], as UTF-8.
std::vector<std::string> utf8Arguments(int argc, wchar_t** argv);
