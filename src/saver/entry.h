#pragma once
// The program's start-up after the C runtime: platform tables, process
// set-up, settings, command line, and the chosen activity. Windows build only.
#include <string>
#include <vector>

// Fills the platform call tables; on failure names the missing entry point.
using PlatformTableLoader = bool (*)(std::wstring& missing);

// Runs the program with the command-line arguments (UTF-8, without the
// program's own name). Always returns 0, the process's exit status, also
// after a failure that was reported in a message box.
int runTarrowind(const std::vector<std::string>& args, PlatformTableLoader loadTables);

// The arguments of a wide argv, without argv[0], as UTF-8.
std::vector<std::string> utf8Arguments(int argc, wchar_t** argv);
