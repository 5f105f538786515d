// The displays around the saver window: which monitors it covers and whether
// the console display is switched on.
#include "saver/display.h"

#include <cstring>

#include "host/win_api.h"
#include "saver/saver_state.h"

namespace {

// GUID_CONSOLE_DISPLAY_STATE; its data is a DWORD: 0 off, 1 on, 2 dimmed.
constexpr GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
constexpr DWORD kDisplayOff = 0;

BOOL CALLBACK collectMonitor(HMONITOR, HDC, LPRECT rect, LPARAM into) {
    auto* monitors = reinterpret_cast<std::vector<ScreenRect>*>(into);
    if (rect) monitors->push_back(ScreenRect{rect->left, rect->top, rect->right, rect->bottom});
    return TRUE;
}

}  // namespace

void readSaverMonitors(HWND window) {
    std::vector<ScreenRect> monitors;
    win.EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&monitors));
    POINT origin{0, 0};
    win.ClientToScreen(window, &origin);
    saver.Monitors = std::move(monitors);
    saver.ClientOrigin = origin;
}

void registerDisplayPower(HWND window) {
    if (!win.RegisterPowerSettingNotification) return;  // before Windows Vista: always drawing
    saver.PowerNotify =
        win.RegisterPowerSettingNotification(window, &kConsoleDisplayState, DEVICE_NOTIFY_WINDOW_HANDLE);
}

void unregisterDisplayPower() {
    if (saver.PowerNotify && win.UnregisterPowerSettingNotification) {
        win.UnregisterPowerSettingNotification(saver.PowerNotify);
    }
    saver.PowerNotify = nullptr;
}

bool noteDisplayPower(LPARAM lParam) {
    const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
    if (!setting || setting->PowerSetting != kConsoleDisplayState) return false;
    if (setting->DataLength < sizeof(DWORD)) return false;
    DWORD state = 0;
    std::memcpy(&state, setting->Data, sizeof state);
    // A dimmed display still shows the frames; only a display that is off
    // pauses drawing.
    const bool wasOff = saver.DisplayOff;
    saver.DisplayOff = state == kDisplayOff;
    return wasOff && !saver.DisplayOff;
}
