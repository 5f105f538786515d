/*
 * Shows UTF-8 text through the loaded MessageBoxW; both UTF-16 temporaries live until the box
 * closes.
 */
#include "app/error_message.h"

#include "app/text_utf.h"
#include "host/win_api.h"

void showError(std::string_view text, void* owner) {
    if (!win.MessageBoxW) return;
    win.MessageBoxW(static_cast<HWND>(owner), utf16Ptr(text).get(), utf16Ptr("Tarrowind").get(), MB_ICONERROR | MB_OK);
}
