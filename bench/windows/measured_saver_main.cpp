// The saver as measured by tools/measure-frame-cost.sh: the same program as
// Tarrowind.scr, except that it leaves out the frame's passes named in the
// environment variable TW_LEAVE_OUT ("solid,title"; see framePassName), so
// that what each pass costs can be read from the difference. Only this
// measuring build reads the variable.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "frame/frame.h"
#include "host/win_api.h"
#include "saver/entry.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    const char* names = std::getenv("TW_LEAVE_OUT");
    const std::optional<uint32_t> leftOut = framePassesFromNames(names ? names : "");
    if (!leftOut) {
        std::fprintf(stderr, "TW_LEAVE_OUT names a pass the frame does not have: %s\n", names);
        return 2;
    }
    frameState.LeftOutPasses = *leftOut;
    return runTarrowind(utf8Arguments(__argc, __wargv), loadPlatformTables);
}
