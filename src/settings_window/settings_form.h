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

#include "app/display_choices.h"
#include "app/games_choice.h"
#include "app/settings.h"
#include "settings_window/settings_texts.h"

struct FormAccess {
    // The window the entries work on, handed to each of them.
    void* Context = nullptr;
    // Controls, by identifier. Writes to a missing control do nothing; reads
    // of one give "", false, 0.
    void (*SetText)(void* context, int id, std::string_view text) = nullptr;
    std::string (*GetText)(void* context, int id) = nullptr;  // at most 127 UTF-16 units
    void (*SetCheck)(void* context, int id, bool checked) = nullptr;
    bool (*GetCheck)(void* context, int id) = nullptr;
    void (*SetSelection)(void* context, int id, int64_t index) = nullptr;
    int64_t (*GetSelection)(void* context, int id) = nullptr;  // negative: nothing selected
    void (*SetSliderPosition)(void* context, int id, int64_t position) = nullptr;
    int64_t (*GetSliderPosition)(void* context, int id) = nullptr;
    void (*SetEnabled)(void* context, int id, bool enabled) = nullptr;
    // The window and the world around it.
    // A message box owned by the window and modal to it, with the error icon.
    void (*ShowError)(void* context, std::string_view text) = nullptr;
    bool (*SaveSettings)(void* context, const Settings& s) = nullptr;
    void (*CloseWindow)(void* context) = nullptr;
    bool (*OpenAddress)(void* context, std::string_view address) = nullptr;  // in the default browser
    bool (*SaveGamesChoice)(void* context, const GamesChoice& choice) = nullptr;
    bool (*SaveDisplayChoices)(void* context, const DisplayChoices& choices) = nullptr;
    // The dialog that picks a PGN file or a folder, opened at current; the
    // chosen path, or empty when the user cancels.
    std::string (*ChooseGamesFile)(void* context, std::string_view current) = nullptr;
    // Starts reading the games at `path` away from the window's thread; when
    // the read is done, finishGamesRead is called with `serial` on the
    // window's thread (never from within this call on Windows).
    void (*StartGamesRead)(void* context, std::string_view path, int64_t serial) = nullptr;
    // The same message box with the warning icon: an entry to correct.
    void (*ShowWarning)(void* context, std::string_view text) = nullptr;
    // The focus moves to the control; an edit box's text is selected.
    void (*FocusControl)(void* context, int id) = nullptr;
    // The window's words, in the user's language.
    const SettingsTexts& (*Texts)(void* context) = nullptr;
    // The user's decimal separator, which the number boxes show and read
    // beside ".".
    std::string (*DecimalSeparator)(void* context) = nullptr;
};

// The Games section's reads of the path: the latest one asked for and what
// it found. A read asked for later wins over one still under way.
struct GamesReadState {
    int64_t Serial = 0;           // the latest read asked for; 0 = none yet
    std::string Path;             // the path it reads
    bool Done = false;            // its result has come
    size_t Games = 0;             // the playable games it found
    bool ConfirmWaiting = false;  // OK was pressed and waits for it
};

struct SettingsFormState {
    GamesReadState GamesRead;
};

extern SettingsFormState settingsForm;
void resetSettingsFormState();

// The control accessors, with the value conventions of the window: a list
// with nothing selected reads as 0.
void setTextControl(const FormAccess& window, int id, std::string_view text);
std::string getTextControl(const FormAccess& window, int id);
void setCheck(const FormAccess& window, int id, bool checked);
bool getCheck(const FormAccess& window, int id);
void setCombo(const FormAccess& window, int id, int64_t index);
int64_t getCombo(const FormAccess& window, int id);
void setSlider(const FormAccess& window, int id, int64_t position);
int64_t getSlider(const FormAccess& window, int id);

// Shows s, clamped, in the 24 controls, then brings the percentage labels
// and the enabled states up to date.
void populateSettingsControls(const FormAccess& window, const Settings& s);

// A record built from the controls on top of currentSettings (for the fields
// the window does not show), clamped. An edit box whose text is not a number
// (a move-gap box of the mode not chosen may hold anything) leaves its field
// at the value in currentSettings.
Settings readSettingsControls(const FormAccess& window);

// True when the move-gap boxes of the selected mode hold numbers from 0 to 20
// (and, in random mode, the minimum is not above the maximum); otherwise
// warns with the matching message, moves the focus to the box in error and
// returns false.
bool validateMoveGapControls(const FormAccess& window);

// True when every enabled number box holds a number inside its field's
// limits (a whole number for a whole-number field), the move gaps as
// validateMoveGapControls checks them. Otherwise warns once, about the
// first box in error in reading order, naming it and its limits, moves the
// focus to it with its text selected, and returns false.
bool validateNumberControls(const FormAccess& window);

// A slider's value label: its position followed by "%".
void updateWireOpacityLabel(const FormAccess& window);
void updateHandOpacityLabel(const FormAccess& window);
void updateSmoothingAmountLabel(const FormAccess& window);

// The smoothing slider and its label are enabled only for "Smoothed"
// shading; the fixed-gap box only in fixed mode, the two random boxes only in
// random mode.
void updateSmoothingControlsEnabled(const FormAccess& window);
void updateMoveGapControlsEnabled(const FormAccess& window);

// The matching label update for a slider; false for any other control.
bool updateSliderLabel(const FormAccess& window, int sliderId);

// The display choices the window shows (the board set, shadows,
// reflections, smooth edges, the move line, the last move's marks and the
// evaluation bar: every field of DisplayChoices), and the choices read back:
// `stored` with the shown ones taken from the controls. A board set outside
// the list shows as Classic.
void populateDisplayChoiceControls(const FormAccess& window, const DisplayChoices& choices);
DisplayChoices readDisplayChoiceControls(const FormAccess& window, DisplayChoices stored);

// Restore Defaults: shows the defaults; nothing is saved.
void restoreDefaultControls(const FormAccess& window);

// OK: validates the number boxes, reads, saves (when the user's games are to
// be played, once the latest read of the path in the box is done, without
// waiting longer); on success the saved records become currentSettings,
// currentGamesChoice and currentDisplayChoices and the window closes, otherwise a message says so and the
// window stays open.
void confirmSettings(const FormAccess& window);

// Cancel (and the close box): closes the window; nothing is saved.
void cancelSettings(const FormAccess& window);

// The link: opens the author's web site, or says that it could not.
void openAuthorWebsite(const FormAccess& window);

// The Games section: the source list and the path from a choice, and the
// status line for that path when it is to be read.
void populateGamesControls(const FormAccess& window, const GamesChoice& choice);
GamesChoice readGamesControls(const FormAccess& window);
// Starts a read of the path in the box; the status line says it is being
// read until finishGamesRead shows what was found.
void requestGamesRead(const FormAccess& window);
// A read is done: when it is the latest one asked for, its summary goes into
// the status line, and an OK waiting for it goes on; an older one is dropped.
void finishGamesRead(const FormAccess& window, int64_t serial, std::string_view summary, size_t games);
// The user changed the path in the box: while Play shows the famous games it
// switches to "My games". The read follows after a short pause (the
// window's timer calls requestGamesRead).
void gamesPathTyped(const FormAccess& window);
// Browse...: the dialog; a chosen file or folder goes into the box, Play
// switches to "My games" when it showed the famous games, and the path is
// read.
void browseForGames(const FormAccess& window);
