/*
 * Moves values between the controls of the settings window and the program's records, reaching the
 * controls through the FormAccess table. One table pairs controls with fields of Settings, and
 * showing, reading and validating all walk it; a smaller one does the same for the display
 * choices' check boxes. Confirming has a fixed order: validate, wait for the read of the user's
 * games when they are to be played, read the controls, save, replace the current records, close.
 * That read's progress is shared in settingsForm, where a serial ties a result to its request, and
 * a result can resume a waiting confirmation.
 */
#include "settings_window/settings_form.h"

#include <array>

#include "settings_window/form_numbers.h"
#include "settings_window/settings_layout.h"

namespace {

// The control decides which branch showField and readField take, and which FieldKind
// controlsFitTheirFields accepts for it.
enum class FieldControl { EditBox, List, Slider, Check };

// Being constexpr, the lookup runs while the table below is built by the compiler.
// controlsFitTheirFields then dereferences the results in a constant expression, so a key that
// gave a null pointer would stop the build.
constexpr const SettingsField* fieldWithKey(const char* key) { return settingsFieldWithKey(key); }

// One of the 24 fields the window shows, with its control. An edit box shows
// a real or an integer field, as the field table says, and is named in the
// messages by its row's words.
struct ShownField {
    int Id;
    FieldControl Control;
    const SettingsField* Field;
    // Set for an edit box and null for the other controls, which controlsFitTheirFields enforces;
    // validateNumberControls relies on that and dereferences it without a test.
    NumberText SettingsTexts::*Words = nullptr;
};

using enum FieldControl;
// The order matters to validateNumberControls, which warns about the first box in error it meets:
// the entries go down the left column of the layout, then down the right one. A new field belongs
// at its place on the screen.
constexpr std::array<ShownField, 24> kShownFields = {{
    {kOrbitSpeedBox, EditBox, fieldWithKey("orbit_speed"), &SettingsTexts::OrbitSpeed},
    {kCameraDistanceBox, EditBox, fieldWithKey("camera_distance"), &SettingsTexts::CameraDistance},
    {kCameraTiltBox, EditBox, fieldWithKey("camera_tilt_deg"), &SettingsTexts::CameraTilt},
    {kInitialViewList, List, fieldWithKey("initial_view")},
    {kGapModeList, List, fieldWithKey("move_gap_mode")},
    {kFixedGapBox, EditBox, fieldWithKey("move_gap_sec"), &SettingsTexts::FixedGap},
    {kRandomMinimumBox, EditBox, fieldWithKey("move_gap_min_sec"), &SettingsTexts::RandomMinimum},
    {kRandomMaximumBox, EditBox, fieldWithKey("move_gap_max_sec"), &SettingsTexts::RandomMaximum},
    {kShowCapturedCheck, Check, fieldWithKey("display_captured_pieces")},
    {kCapturedScaleBox, EditBox, fieldWithKey("captured_piece_scale"), &SettingsTexts::CapturedScale},
    {kShowHandCheck, Check, fieldWithKey("show_moving_hand")},
    {kHandOpacitySlider, Slider, fieldWithKey("hand_opacity")},
    {kWireThicknessBox, EditBox, fieldWithKey("wireframe_thickness"), &SettingsTexts::WireThickness},
    {kFrameRateBox, EditBox, fieldWithKey("fps"), &SettingsTexts::FrameRate},
    {kRenderModeList, List, fieldWithKey("render_mode")},
    {kShadingStyleList, List, fieldWithKey("shading_style")},
    {kSmoothingSlider, Slider, fieldWithKey("smoothing_amount")},
    {kWireOpacitySlider, Slider, fieldWithKey("wire_overlay_opacity")},
    {kPolygonDetailList, List, fieldWithKey("polygon_detail")},
    {kLightStrengthBox, EditBox, fieldWithKey("light_strength"), &SettingsTexts::LightStrength},
    {kAmbientLightBox, EditBox, fieldWithKey("ambient_light"), &SettingsTexts::AmbientLight},
    {kShadingContrastBox, EditBox, fieldWithKey("shading_contrast"), &SettingsTexts::ShadingContrast},
    {kSpecularStrengthBox, EditBox, fieldWithKey("specular_strength"), &SettingsTexts::SpecularStrength},
    {kMovingLightCheck, Check, fieldWithKey("moving_light")},
}};

// Lists hold choices, sliders integer fields, check boxes flags, edit boxes numbers.
constexpr bool controlsFitTheirFields() {
    for (const ShownField& f : kShownFields) {
        const FieldKind kind = f.Field->Kind;
        const bool fits = f.Control == EditBox ? kind == FieldKind::Real || kind == FieldKind::Integer
                          : f.Control == Check ? kind == FieldKind::Flag
                          : f.Control == List  ? kind == FieldKind::Choice
                                               : kind == FieldKind::Integer;
        // Both sides are flags, so this refuses an edit box without words as well as another
        // control that has them.
        if (!fits || (f.Control == EditBox) != (f.Words != nullptr)) return false;
    }
    return true;
}
// showField and readField pick the member pointer for a slider, a list or a check box from the
// control alone. A wrong pairing, such as a slider on a real field, would go through the wrong
// pointer at run time; here it fails the build.
static_assert(controlsFitTheirFields());

// Gives "." both when the table has no such entry and when the entry returns an empty string, so
// the parsing and formatting calls receive a separator of at least one character.
std::string decimalSeparatorOf(const FormAccess& window) {
    std::string separator = window.DecimalSeparator ? window.DecimalSeparator(window.Context) : ".";
    return separator.empty() ? "." : separator;
}

const SettingsTexts& textsOf(const FormAccess& window) {
    return window.Texts ? window.Texts(window.Context) : englishSettingsTexts();
}

void showField(const FormAccess& window, const ShownField& f, const Settings& s, std::string_view separator) {
    const SettingsField& field = *f.Field;
    switch (f.Control) {
    case EditBox:
        // Only a real number needs the separator; a whole number is written as plain digits.
        setTextControl(window, f.Id,
                       field.Kind == FieldKind::Real ? localNumberText(s.*field.Real, separator)
                                                     : std::to_string(s.*field.Integer));
        break;
    case List:
        setCombo(window, f.Id, field.ReadChoice(s));
        break;
    case Slider:
        setSlider(window, f.Id, s.*field.Integer);
        break;
    case Check:
        setCheck(window, f.Id, s.*field.Flag);
        break;
    }
}

// The fallback of an edit box that does not hold a number is the field's
// value in s, the record being built on currentSettings.
void readField(const FormAccess& window, const ShownField& f, Settings& s, std::string_view separator) {
    const SettingsField& field = *f.Field;
    switch (f.Control) {
    case EditBox:
        if (field.Kind == FieldKind::Real) {
            s.*field.Real = parseFloatOr(getTextControl(window, f.Id), s.*field.Real, separator);
        } else {
            s.*field.Integer = parseIntOr(getTextControl(window, f.Id), s.*field.Integer);
        }
        break;
    case List:
        // getCombo turns "nothing selected" into 0, so WriteChoice is not handed a negative index.
        field.WriteChoice(s, getCombo(window, f.Id));
        break;
    case Slider:
        s.*field.Integer = getSlider(window, f.Id);
        break;
    case Check:
        s.*field.Flag = getCheck(window, f.Id);
        break;
    }
}

// Takes the number from the slider itself, so the label agrees with what the control holds: a
// position of 40 is shown as "40%".
void updatePercentLabel(const FormAccess& window, int sliderId, int labelId) {
    setTextControl(window, labelId, std::to_string(getSlider(window, sliderId)) + "%");
}

void setEnabled(const FormAccess& window, int id, bool enabled) { window.SetEnabled(window.Context, id, enabled); }

// A move-gap box is acceptable when it holds a number from 0 to the limit (20).
bool gapInRange(const std::optional<double>& gap) { return gap && *gap >= 0 && *gap <= kMoveGapLimitSec; }

// Warns about the box in error and gives it the focus.
void warnAbout(const FormAccess& window, int id, std::string_view text) {
    // The message box is modal, so the focus is moved after the user has closed it and lands on
    // the box to correct.
    window.ShowWarning(window.Context, text);
    window.FocusControl(window.Context, id);
}

// True when the box's text is a number inside its field's limits.
bool numberFits(const FormAccess& window, const ShownField& f, std::string_view separator) {
    const SettingsField& field = *f.Field;
    const std::string text = getTextControl(window, f.Id);
    if (field.Kind == FieldKind::Real) {
        const std::optional<double> value = parseDecimal(text, separator);
        // Text that is not a number gives an empty optional, which fails before the value is
        // looked at. The limits themselves are accepted.
        return value && *value >= field.Limits.Lower && *value <= field.Limits.Upper;
    }
    // Text that does not parse as a whole number fails here, even where the same text would pass
    // as a real one. The parsed value is compared as double, like the limits.
    const std::optional<int64_t> value = parseInteger(text);
    return value && double(*value) >= field.Limits.Lower && double(*value) <= field.Limits.Upper;
}

// These boxes are kept out of the single-field test: those of the mode not chosen may hold
// anything, and the two random ones also depend on each other.
bool isMoveGapBox(int id) { return id == kFixedGapBox || id == kRandomMinimumBox || id == kRandomMaximumBox; }

}  // namespace

void setTextControl(const FormAccess& window, int id, std::string_view text) {
    window.SetText(window.Context, id, text);
}
std::string getTextControl(const FormAccess& window, int id) { return window.GetText(window.Context, id); }
void setCheck(const FormAccess& window, int id, bool checked) { window.SetCheck(window.Context, id, checked); }
bool getCheck(const FormAccess& window, int id) { return window.GetCheck(window.Context, id); }
void setCombo(const FormAccess& window, int id, int64_t index) { window.SetSelection(window.Context, id, index); }
int64_t getCombo(const FormAccess& window, int id) {
    const int64_t index = window.GetSelection(window.Context, id);
    // A negative index becomes 0, so callers can cast the result to a choice enum. Only the lower
    // end is corrected; an index past the last item is passed on as it is.
    return index < 0 ? 0 : index;
}
void setSlider(const FormAccess& window, int id, int64_t position) {
    window.SetSliderPosition(window.Context, id, position);
}
int64_t getSlider(const FormAccess& window, int id) { return window.GetSliderPosition(window.Context, id); }

void populateSettingsControls(const FormAccess& window, const Settings& s) {
    // Clamping comes before showing, so a record with a value out of range appears with the
    // corrected value.
    const Settings clamped = clampSettings(s);
    const std::string separator = decimalSeparatorOf(window);
    for (const ShownField& f : kShownFields) showField(window, f, clamped, separator);
    // The labels and enabled states are worked out from what the sliders and lists now hold, so
    // these calls must follow the loop. Before it they would reflect the positions shown earlier.
    updateWireOpacityLabel(window);
    updateHandOpacityLabel(window);
    updateSmoothingAmountLabel(window);
    updateSmoothingControlsEnabled(window);
    updateMoveGapControlsEnabled(window);
}

Settings readSettingsControls(const FormAccess& window) {
    Settings s = currentSettings;
    const std::string separator = decimalSeparatorOf(window);
    for (const ShownField& f : kShownFields) readField(window, f, s, separator);
    // The clamp matters even after a successful validation, because the gap boxes of the other
    // mode are read without having been checked: with random gaps chosen, a 50 left in the
    // fixed-gap box still parses and is left to this call.
    return clampSettings(s);
}

bool validateMoveGapControls(const FormAccess& window) {
    const SettingsTexts& texts = textsOf(window);
    const std::string separator = decimalSeparatorOf(window);
    // Each mode looks only at its own boxes, so text left in the disabled ones cannot hold up a
    // confirmation.
    if (MoveGapModeChoice(getCombo(window, kGapModeList)) != MoveGapModeChoice::Fixed) {
        const std::optional<double> minimum = parseDecimal(getTextControl(window, kRandomMinimumBox), separator);
        const std::optional<double> maximum = parseDecimal(getTextControl(window, kRandomMaximumBox), separator);
        if (!gapInRange(minimum) || !gapInRange(maximum)) {
            // When both boxes are wrong the minimum gets the focus, being the first of the two;
            // the maximum gets it only when the minimum is in range.
            warnAbout(window, gapInRange(minimum) ? kRandomMaximumBox : kRandomMinimumBox, texts.RandomGapRange);
            return false;
        }
        // Both optionals hold a value by now, since gapInRange refuses an empty one. Equal values
        // pass: 3 and 3 is accepted, while 5 and 3 sends the user to the maximum box.
        if (*minimum > *maximum) {
            warnAbout(window, kRandomMaximumBox, texts.RandomGapOrder);
            return false;
        }
        return true;
    }
    if (!gapInRange(parseDecimal(getTextControl(window, kFixedGapBox), separator))) {
        warnAbout(window, kFixedGapBox, texts.FixedGapRange);
        return false;
    }
    return true;
}

bool validateNumberControls(const FormAccess& window) {
    const SettingsTexts& texts = textsOf(window);
    const std::string separator = decimalSeparatorOf(window);
    for (const ShownField& f : kShownFields) {
        // Sliders, lists and check boxes have no typed text that could be wrong.
        if (f.Control != EditBox) continue;
        if (isMoveGapBox(f.Id)) {
            // The gaps of the chosen mode, together, where the first of them stands.
            const bool random = MoveGapModeChoice(getCombo(window, kGapModeList)) == MoveGapModeChoice::Random;
            // The mode's check runs when the walk reaches the first box of that mode and covers
            // its partner as well. In random mode the fixed box is passed over, the minimum box
            // triggers the check of both, and the maximum box is passed over. This keeps the
            // warning in reading order and avoids giving it twice.
            if (f.Id == (random ? kRandomMinimumBox : kFixedGapBox) && !validateMoveGapControls(window)) return false;
            continue;
        }
        if (numberFits(window, f, separator)) continue;
        const SettingsField& field = *f.Field;
        // The row's name may carry an access-key mark, which belongs in a label but not in a
        // message; shownText takes it out.
        const std::string name = shownText((texts.*f.Words).Name);
        const std::string_view pattern = field.Kind == FieldKind::Real ? texts.NumberRange : texts.WholeNumberRange;
        warnAbout(window, f.Id,
                  fillIn(pattern, {name, localNumberText(field.Limits.Lower, separator),
                                   localNumberText(field.Limits.Upper, separator)}));
        return false;
    }
    return true;
}

void updateWireOpacityLabel(const FormAccess& window) { updatePercentLabel(window, kWireOpacitySlider, kWireOpacityLabel); }
void updateHandOpacityLabel(const FormAccess& window) { updatePercentLabel(window, kHandOpacitySlider, kHandOpacityLabel); }
void updateSmoothingAmountLabel(const FormAccess& window) {
    updatePercentLabel(window, kSmoothingSlider, kSmoothingLabel);
}

void updateSmoothingControlsEnabled(const FormAccess& window) {
    const bool smoothed = ShadingStyleChoice(getCombo(window, kShadingStyleList)) == ShadingStyleChoice::Smoothed;
    setEnabled(window, kSmoothingSlider, smoothed);
    setEnabled(window, kSmoothingLabel, smoothed);
}

// The boxes of the other mode are disabled but not emptied, so their text survives a change of
// mode and readSettingsControls still reads it.
void updateMoveGapControlsEnabled(const FormAccess& window) {
    const bool random = MoveGapModeChoice(getCombo(window, kGapModeList)) == MoveGapModeChoice::Random;
    setEnabled(window, kFixedGapBox, !random);
    setEnabled(window, kRandomMinimumBox, random);
    setEnabled(window, kRandomMaximumBox, random);
}

bool updateSliderLabel(const FormAccess& window, int sliderId) {
    switch (sliderId) {
    case kWireOpacitySlider:
        updateWireOpacityLabel(window);
        return true;
    case kHandOpacitySlider:
        updateHandOpacityLabel(window);
        return true;
    case kSmoothingSlider:
        updateSmoothingAmountLabel(window);
        return true;
    default:
        return false;
    }
}

namespace {

// The display choices' check boxes, each with its flag.
struct DisplayCheck {
    int Id;
    bool DisplayChoices::*Flag;
};
// Showing and reading both walk this table, so an entry here serves both directions. The assertion
// below compares its size with the fields of DisplayChoices, so a field added there without a
// control stops the build.
constexpr std::array<DisplayCheck, 6> kDisplayChecks = {{
    {kShowMovesCheck, &DisplayChoices::ShowMoves},
    {kEvaluationBarCheck, &DisplayChoices::EvaluationBar},
    {kShadowsCheck, &DisplayChoices::Shadows},
    {kReflectionsCheck, &DisplayChoices::Reflections},
    {kMarkLastMoveCheck, &DisplayChoices::MarkLastMove},
    {kSmoothEdgesCheck, &DisplayChoices::SmoothEdges},
}};

// The board sets' list holds them in the order of BoardSetChoice.
constexpr int64_t kLastBoardSet = static_cast<int64_t>(BoardSetChoice::Tournament);

// Every display choice has its control: the check boxes and the board sets' list.
static_assert(kDisplayChecks.size() + 1 == displayChoiceFields.size());

}  // namespace

void populateDisplayChoiceControls(const FormAccess& window, const DisplayChoices& choices) {
    for (const DisplayCheck& check : kDisplayChecks) setCheck(window, check.Id, choices.*check.Flag);
    // The range is tested on the number, so a stored value for which the list has no item is
    // caught before it reaches the control.
    const int64_t boardSet = static_cast<int64_t>(choices.BoardSet);
    setCombo(window, kBoardSetList, boardSet >= 0 && boardSet <= kLastBoardSet ? boardSet : 0);
}

DisplayChoices readDisplayChoiceControls(const FormAccess& window, DisplayChoices stored) {
    for (const DisplayCheck& check : kDisplayChecks) stored.*check.Flag = getCheck(window, check.Id);
    const int64_t boardSet = getCombo(window, kBoardSetList);
    // Only the upper end needs a test, as getCombo does not return a negative index.
    stored.BoardSet = static_cast<BoardSetChoice>(boardSet <= kLastBoardSet ? boardSet : 0);
    return stored;
}

void restoreDefaultControls(const FormAccess& window) {
    populateSettingsControls(window, defaultSettings());
    populateDisplayChoiceControls(window, DisplayChoices{});
    // Only the source goes back to its default; the path box keeps its text, so the user can
    // choose that path again without typing it. No read is started.
    setCombo(window, kGamesSourceList, static_cast<int64_t>(GamesSource::Famous));
}

SettingsFormState settingsForm;

// A serial of 0 tells confirmSettings that no read has been asked for; a waiting confirmation is
// dropped too.
void resetSettingsFormState() { settingsForm = SettingsFormState{}; }

void populateGamesControls(const FormAccess& window, const GamesChoice& choice) {
    setCombo(window, kGamesSourceList, static_cast<int64_t>(choice.Source));
    // The box must be filled before the next line, because requestGamesRead takes the path from
    // the box and not from choice.
    setTextControl(window, kGamesPathBox, choice.Path);
    if (choice.Source != GamesSource::Famous && !choice.Path.empty()) requestGamesRead(window);
}

GamesChoice readGamesControls(const FormAccess& window) {
    return {gamesSourceFromNumber(getCombo(window, kGamesSourceList)), getTextControl(window, kGamesPathBox)};
}

void requestGamesRead(const FormAccess& window) {
    GamesReadState& read = settingsForm.GamesRead;
    // A new serial makes earlier reads stale. With reads 1 and 2 both under way, finishGamesRead
    // drops the result numbered 1 and accepts the one numbered 2, in whichever order they arrive.
    read.Serial += 1;
    read.Path = getTextControl(window, kGamesPathBox);
    // ConfirmWaiting is left as it is, so a confirmation that waits for an earlier read now waits
    // for this one.
    read.Done = false;
    read.Games = 0;
    setTextControl(window, kGamesStatusText, textsOf(window).ReadingGames);
    // This call comes last so that a read which finishes within it finds the new serial in place,
    // and so that its result and summary are not overwritten by the lines above.
    window.StartGamesRead(window.Context, read.Path, read.Serial);
}

void finishGamesRead(const FormAccess& window, int64_t serial, std::string_view summary, size_t games) {
    GamesReadState& read = settingsForm.GamesRead;
    if (serial != read.Serial) return;
    read.Done = true;
    read.Games = games;
    // The result and the status line are in place before a waiting confirmation resumes, since
    // confirmSettings uses Done and Games and may quote the status line in its message.
    setTextControl(window, kGamesStatusText, summary);
    if (read.ConfirmWaiting) {
        // Cleared before the call, because confirmSettings may set it again: the path in the box
        // can have changed since, and then another read has to be awaited.
        read.ConfirmWaiting = false;
        confirmSettings(window);
    }
}

namespace {
void playMyGamesInsteadOfTheFamous(const FormAccess& window) {
    // A source other than the famous games is the user's own choice and is left alone.
    if (gamesSourceFromNumber(getCombo(window, kGamesSourceList)) == GamesSource::Famous)
        setCombo(window, kGamesSourceList, static_cast<int64_t>(GamesSource::Mine));
}
}  // namespace

void gamesPathTyped(const FormAccess& window) { playMyGamesInsteadOfTheFamous(window); }

void browseForGames(const FormAccess& window) {
    const std::string chosen = window.ChooseGamesFile(window.Context, getTextControl(window, kGamesPathBox));
    if (chosen.empty()) return;
    setTextControl(window, kGamesPathBox, chosen);
    playMyGamesInsteadOfTheFamous(window);
    requestGamesRead(window);
}

void confirmSettings(const FormAccess& window) {
    // After a wait, finishGamesRead calls this function again from the top. Everything is then
    // validated and read afresh, since the controls could be changed in the meantime.
    if (!validateNumberControls(window)) return;
    const GamesChoice choice = readGamesControls(window);
    if (choice.Source != GamesSource::Famous) {
        // The games are those of the latest read of this path: one under way
        // is waited for (the window stays responsive), none yet is started.
        GamesReadState& read = settingsForm.GamesRead;
        // The box can hold a path typed since the last request: with read 3 done for one folder
        // and another folder now in the box, read 4 is started here.
        if (read.Serial == 0 || read.Path != choice.Path) requestGamesRead(window);
        // Tested after the request, so a read that finishes within requestGamesRead lets the
        // confirmation go straight on.
        if (!read.Done) {
            read.ConfirmWaiting = true;
            return;
        }
        const size_t games = read.Games;
        if (choice.Source == GamesSource::Mine && games == 0) {
            // The status line holds the summary of the finished read, which becomes the end of the
            // message.
            window.ShowError(window.Context,
                             std::string(textsOf(window).NoGames) + getTextControl(window, kGamesStatusText) + ".");
            return;
        }
    }
    const Settings s = readSettingsControls(window);
    const DisplayChoices display = readDisplayChoiceControls(window, currentDisplayChoices);
    // The saves run in this order and stop at the first that fails. The current records are
    // replaced only when all three have succeeded.
    if (window.SaveSettings(window.Context, s) && window.SaveGamesChoice(window.Context, choice) &&
        window.SaveDisplayChoices(window.Context, display)) {
        currentSettings = s;
        currentGamesChoice = choice;
        currentDisplayChoices = display;
        window.CloseWindow(window.Context);
    } else {
        window.ShowError(window.Context, textsOf(window).SaveFailed);
    }
}

void cancelSettings(const FormAccess& window) { window.CloseWindow(window.Context); }

void openAuthorWebsite(const FormAccess& window) {
    const std::string_view address = authorWebsiteAddress();
    if (!window.OpenAddress(window.Context, address)) {
        // The message names the site by its host alone, without scheme or path.
        window.ShowError(window.Context, fillIn(textsOf(window).OpenFailed, {hostNameOf(address)}));
    }
}
