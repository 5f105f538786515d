#pragma once
// The displays around the saver window: the monitors it covers and the
// console display's power state, both kept in the saver's record.
#if !defined(_WIN32)
#error "display.h is for the Windows build only"
#endif
#include <windows.h>

// Reads the monitor rectangles and the client area's screen position of the
// full-screen window.
void readSaverMonitors(HWND window);

// Asks for the console display state to be sent to the window, where the
// system offers that; the system answers at once with the current state.
void registerDisplayPower(HWND window);
void unregisterDisplayPower();

// Takes the display state from a WM_POWERBROADCAST power-setting change
// (its lParam); anything but the console display state is ignored. Returns
// true when the display has just come back on.
bool noteDisplayPower(LPARAM setting);
