#pragma once
// What the settings window does with its controls, independent of Windows:
// showing a Settings record, reading one back, checking the move-gap boxes,
// the percentage labels, the enabling rules and the three buttons.
//
// Controls are reached through a FormAccess table. The Windows build fills it
// with calls through the Win32 table (GetDlgItem and the control messages);
// tests fill it with a fake window that stores control states.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/settings.h"

struct FormAccess {
    // Controls, by identifier. Writes to a missing control do nothing; reads
    // of one give "", false, 0.
    void (*SetText)(void* window, int id, std::string_view text);
    std::string (*GetText)(void* window, int id);  // at most 127 UTF-16 units
    void (*SetCheck)(void* window, int id, bool checked);
    bool (*GetCheck)(void* window, int id);
    void (*SetSelection)(void* window, int id, int64_t index);
    int64_t (*GetSelection)(void* window, int id);  // negative: nothing selected
    void (*SetSliderPosition)(void* window, int id, int64_t position);
    int64_t (*GetSliderPosition)(void* window, int id);
    void (*SetEnabled)(void* window, int id, bool enabled);
    // The window and the world around it.
    // A message box owned by the window and modal to it.
    void (*ShowError)(void* window, std::string_view text);
    bool (*SaveSettings)(const Settings& s);
    void (*CloseWindow)(void* window);
    bool (*OpenAddress)(std::string_view address);  // in the default browser
};

// The settings window as the form logic sees it.
struct FormWindow {
    const FormAccess* Access = nullptr;
    void* Handle = nullptr;
};

// The control accessors, with the value conventions of the window: a list
// with nothing selected reads as 0.
void setTextControl(FormWindow window, int id, std::string_view text);
std::string getTextControl(FormWindow window, int id);
void setCheck(FormWindow window, int id, bool checked);
bool getCheck(FormWindow window, int id);
void setCombo(FormWindow window, int id, int64_t index);
int64_t getCombo(FormWindow window, int id);
void setSlider(FormWindow window, int id, int64_t position);
int64_t getSlider(FormWindow window, int id);

// Shows s, clamped, in the 24 controls, then brings the percentage labels
// and the enabled states up to date.
void populateSettingsControls(FormWindow window, const Settings& s);

// A record built from the controls on top of currentSettings (for the fields
// the window does not show), clamped. An edit box whose text is not a number
// leaves its field at the value in currentSettings.
Settings readSettingsControls(FormWindow window);

// True when the move-gap boxes of the selected mode hold numbers from 0 to 20
// (and, in random mode, the minimum is not above the maximum); otherwise
// shows the matching message and returns false.
bool validateMoveGapControls(FormWindow window);

// A slider's value label: its position followed by "%".
void updateWireOpacityLabel(FormWindow window);
void updateHandOpacityLabel(FormWindow window);
void updateSmoothingAmountLabel(FormWindow window);

// The smoothing slider and its label are enabled only for "Smoothed"
// shading; the fixed-gap box only in fixed mode, the two random boxes only in
// random mode.
void updateSmoothingControlsEnabled(FormWindow window);
void updateMoveGapControlsEnabled(FormWindow window);

// The matching label update for a slider; false for any other control.
bool updateSliderLabel(FormWindow window, int sliderId);

// Restore Defaults: shows the defaults; nothing is saved.
void restoreDefaultControls(FormWindow window);

// OK: validates, reads, saves; on success the saved record becomes
// currentSettings and the window closes, otherwise a message says so and the
// window stays open.
void confirmSettings(FormWindow window);

// Cancel (and the close box): closes the window; nothing is saved.
void cancelSettings(FormWindow window);

// The link: opens the author's web site, or says that it could not.
void openAuthorWebsite(FormWindow window);

inline constexpr std::string_view kRandomGapRangeText =
    "The random minimum and maximum must be numbers between 0 and 20 seconds.";
inline constexpr std::string_view kRandomGapOrderText =
    "The random maximum gap cannot be lower than the random minimum gap.";
inline constexpr std::string_view kFixedGapRangeText = "The fixed gap must be a number between 0 and 20 seconds.";
inline constexpr std::string_view kSaveFailedText =
    "Windows could not save the screensaver settings to your user profile.";
