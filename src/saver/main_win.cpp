/*
 * Passes the wide command line, converted to UTF-8, to runTarrowind.
 */
#include <windows.h>

#include <cstdlib>

#include "saver/entry.h"
#include "host/win_api.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    return runTarrowind(utf8Arguments(__argc, __wargv), loadPlatformTables);
}
