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
    // this thread. The only other thread is the saver's read of the user's
    // PGN games (chess/user_games.h), which calls no Windows or GL function.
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
    const bool settingsWindow = parsed.mode == ProgramMode::config;
    if (!loadTables(settingsWindow ? WinNeed::Settings : WinNeed::Saver, missing)) {
        reportMissingFunction(missing);
        return 0;
    }
    if (settingsWindow) {
        win.InitCommonControls();
        runConfigWindow();
        return 0;
    }
    runScreensaver(parsed.mode == ProgramMode::preview, parsed.parent);
    return 0;
}
