#pragma once
// The one way the program reports a failure: a modal message box with no
// owner, caption "Tarrowind", an error icon and an OK button. Windows build
// only.
#include <string_view>

// Shows the UTF-8 text and waits for OK; does nothing when the platform
// tables could not be loaded.
void showError(std::string_view text);
