#pragma once
// The one way the program reports a failure: a modal message box, caption
// "Tarrowind", an error icon and an OK button. Windows build only.
#include <string_view>

// Shows the UTF-8 text and waits for OK; does nothing when the platform
// tables could not be loaded. With an owner window (an HWND) the box belongs
// to it and keeps it disabled until OK; without one it stands alone.
void showError(std::string_view text, void* owner = nullptr);
