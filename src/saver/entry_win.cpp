#include "saver/entry.h"

#include "app/args.h"
#include "app/error_message.h"
#include "app/settings.h"
#include "app/settings_store.h"
#include "app/text_utf.h"
#include "saver/saver.h"
#include "host/win_api.h"
#include "settings_window/settings_window.h"

namespace {

// Held by the full-screen saver of this session while it runs: a second
// full-screen run finds it taken and ends at once.
constexpr wchar_t kFullScreenMutexName[] = L"Local\\TarrowindSaverV63";

// A preview needs the host's window: without a handle, or with one that names
// no window, there is nothing to draw into and the program ends at once.
bool previewHostUsable(uint64_t parent) {
    if (parent == 0) return false;
    HWND host = reinterpret_cast<HWND>(static_cast<uintptr_t>(parent));
    return !win.IsWindow || win.IsWindow(host);
}

// Runs the saver full screen unless another full-screen run of this session
// holds the mutex.
void runFullScreenAlone() {
    HANDLE mutex = win.CreateMutexW(nullptr, FALSE, kFullScreenMutexName);
    const bool another = mutex && win.GetLastError() == ERROR_ALREADY_EXISTS;
    if (!another) runScreensaver(false, 0);
    if (mutex) win.CloseHandle(mutex);
}

void reportMissingFunction(const std::wstring& missing) {
    showError("Tarrowind cannot start: the system function " + utf16ToUtf8(std::wstring_view(missing)) +
              " was not found.");
}

}  // namespace

std::vector<std::string> utf8Arguments(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc && argv; ++i) {
        if (argv[i]) args.push_back(utf16ToUtf8(std::wstring_view(argv[i])));
    }
    return args;
}

int runTarrowind(const std::vector<std::string>& args, PlatformTableLoader loadTables) {
    // Windows, the OpenGL context, the message loops and the timing stay on
    // this thread. The only other threads read the user's PGN games: the
    // saver's (chess/user_games.h), which calls no Windows or GL function,
    // and the settings window's, which only post what they found to the
    // window.
    std::wstring missing;
    if (!loadTables(WinNeed::Startup, missing)) {
        reportMissingFunction(missing);
        return 0;
    }

    if (win.SetProcessDPIAware) win.SetProcessDPIAware();  // without it, sizes are scaled by the system
    currentSettings = loadSettings();
    currentGamesChoice = loadGamesChoice();
    currentDisplayChoices = loadDisplayChoices();

    // Only now are the chosen activity's libraries loaded: the saver never
    // loads the common controls or the shell, the settings window never
    // loads OpenGL.
    const ProgramArgs parsed = parseArgs(args);
    if (parsed.Mode == ProgramMode::changePassword) return 0;
    const bool settingsWindow = parsed.Mode == ProgramMode::config;
    if (!loadTables(settingsWindow ? WinNeed::Settings : WinNeed::Saver, missing)) {
        reportMissingFunction(missing);
        return 0;
    }
    if (settingsWindow) {
        win.InitCommonControls();
        runConfigWindow(reinterpret_cast<HWND>(static_cast<uintptr_t>(parsed.Parent)));
        return 0;
    }
    if (parsed.Mode == ProgramMode::show) {
        runFullScreenAlone();
    } else if (previewHostUsable(parsed.Parent)) {
        runScreensaver(true, parsed.Parent);
    }
    return 0;
}
