#include "settings_window/settings_form.h"

#include <array>

#include "settings_window/form_numbers.h"
#include "settings_window/settings_layout.h"

namespace {

enum class FieldControl { RealBox, IntegerBox, List, Slider, Check };

// The 24 fields the window shows, each with its control.
struct ShownField {
    int Id;
    FieldControl Control;
    double Settings::*Real = nullptr;
    int64_t Settings::*Integer = nullptr;
    bool Settings::*Flag = nullptr;
};

constexpr ShownField shown(int id, FieldControl control, double Settings::*m) { return {id, control, m}; }
constexpr ShownField shown(int id, FieldControl control, int64_t Settings::*m) {
    return {id, control, nullptr, m};
}
constexpr ShownField shown(int id, FieldControl control, bool Settings::*m) {
    return {id, control, nullptr, nullptr, m};
}

using enum FieldControl;
constexpr std::array kShownFields = {
    shown(kOrbitSpeedBox, RealBox, &Settings::OrbitSpeed),
    shown(kCameraDistanceBox, RealBox, &Settings::CameraDistance),
    shown(kCameraTiltBox, RealBox, &Settings::CameraTiltDeg),
    shown(kInitialViewList, List, &Settings::InitialView),
    shown(kGapModeList, List, &Settings::MoveGapMode),
    shown(kFixedGapBox, RealBox, &Settings::MoveGapSec),
    shown(kRandomMinimumBox, RealBox, &Settings::MoveGapMinSec),
    shown(kRandomMaximumBox, RealBox, &Settings::MoveGapMaxSec),
    shown(kShowCapturedCheck, Check, &Settings::DisplayCapturedPieces),
    shown(kCapturedScaleBox, IntegerBox, &Settings::CapturedPieceScale),
    shown(kShowHandCheck, Check, &Settings::ShowMovingHand),
    shown(kHandOpacitySlider, Slider, &Settings::HandOpacity),
    shown(kWireThicknessBox, IntegerBox, &Settings::WireframeThickness),
    shown(kFrameRateBox, IntegerBox, &Settings::FPS),
    shown(kRenderModeList, List, &Settings::RenderMode),
    shown(kShadingStyleList, List, &Settings::ShadingStyle),
    shown(kSmoothingSlider, Slider, &Settings::SmoothingAmount),
    shown(kWireOpacitySlider, Slider, &Settings::WireOverlayOpacity),
    shown(kPolygonDetailList, List, &Settings::PolygonDetail),
    shown(kLightStrengthBox, RealBox, &Settings::LightStrength),
    shown(kAmbientLightBox, RealBox, &Settings::AmbientLight),
    shown(kShadingContrastBox, RealBox, &Settings::ShadingContrast),
    shown(kSpecularStrengthBox, RealBox, &Settings::SpecularStrength),
    shown(kMovingLightCheck, Check, &Settings::MovingLight),
};
static_assert(kShownFields.size() == 24);

void showField(FormWindow window, const ShownField& f, const Settings& s) {
    switch (f.Control) {
    case RealBox:
        setTextControl(window, f.Id, realControlText(s.*f.Real));
        break;
    case IntegerBox:
        setTextControl(window, f.Id, std::to_string(s.*f.Integer));
        break;
    case List:
        setCombo(window, f.Id, s.*f.Integer);
        break;
    case Slider:
        setSlider(window, f.Id, s.*f.Integer);
        break;
    case Check:
        setCheck(window, f.Id, s.*f.Flag);
        break;
    }
}

// The fallback of an edit box that does not hold a number is the field's
// value in s, the record being built on currentSettings.
void readField(FormWindow window, const ShownField& f, Settings& s) {
    switch (f.Control) {
    case RealBox:
        s.*f.Real = parseFloatOr(getTextControl(window, f.Id), s.*f.Real);
        break;
    case IntegerBox:
        s.*f.Integer = parseIntOr(getTextControl(window, f.Id), s.*f.Integer);
        break;
    case List:
        s.*f.Integer = getCombo(window, f.Id);
        break;
    case Slider:
        s.*f.Integer = getSlider(window, f.Id);
        break;
    case Check:
        s.*f.Flag = getCheck(window, f.Id);
        break;
    }
}

void updatePercentLabel(FormWindow window, int sliderId, int labelId) {
    setTextControl(window, labelId, std::to_string(getSlider(window, sliderId)) + "%");
}

void setEnabled(FormWindow window, int id, bool enabled) { window.Access->SetEnabled(window.Handle, id, enabled); }

// A move-gap box is acceptable when it holds a number from 0 to 20.
bool gapInRange(const std::optional<double>& gap) { return gap && *gap >= 0 && *gap <= 20; }

}  // namespace

void setTextControl(FormWindow window, int id, std::string_view text) {
    window.Access->SetText(window.Handle, id, text);
}
std::string getTextControl(FormWindow window, int id) { return window.Access->GetText(window.Handle, id); }
void setCheck(FormWindow window, int id, bool checked) { window.Access->SetCheck(window.Handle, id, checked); }
bool getCheck(FormWindow window, int id) { return window.Access->GetCheck(window.Handle, id); }
void setCombo(FormWindow window, int id, int64_t index) { window.Access->SetSelection(window.Handle, id, index); }
int64_t getCombo(FormWindow window, int id) {
    const int64_t index = window.Access->GetSelection(window.Handle, id);
    return index < 0 ? 0 : index;
}
void setSlider(FormWindow window, int id, int64_t position) {
    window.Access->SetSliderPosition(window.Handle, id, position);
}
int64_t getSlider(FormWindow window, int id) { return window.Access->GetSliderPosition(window.Handle, id); }

void populateSettingsControls(FormWindow window, const Settings& s) {
    const Settings clamped = clampSettings(s);
    for (const ShownField& f : kShownFields) showField(window, f, clamped);
    updateWireOpacityLabel(window);
    updateHandOpacityLabel(window);
    updateSmoothingAmountLabel(window);
    updateSmoothingControlsEnabled(window);
    updateMoveGapControlsEnabled(window);
}

Settings readSettingsControls(FormWindow window) {
    Settings s = currentSettings;
    for (const ShownField& f : kShownFields) readField(window, f, s);
    return clampSettings(s);
}

bool validateMoveGapControls(FormWindow window) {
    if (getCombo(window, kGapModeList) != 0) {
        const std::optional<double> minimum = parseDecimal(getTextControl(window, kRandomMinimumBox));
        const std::optional<double> maximum = parseDecimal(getTextControl(window, kRandomMaximumBox));
        if (!gapInRange(minimum) || !gapInRange(maximum)) {
            window.Access->ShowError(kRandomGapRangeText);
            return false;
        }
        if (*minimum > *maximum) {
            window.Access->ShowError(kRandomGapOrderText);
            return false;
        }
        return true;
    }
    if (!gapInRange(parseDecimal(getTextControl(window, kFixedGapBox)))) {
        window.Access->ShowError(kFixedGapRangeText);
        return false;
    }
    return true;
}

void updateWireOpacityLabel(FormWindow window) { updatePercentLabel(window, kWireOpacitySlider, kWireOpacityLabel); }
void updateHandOpacityLabel(FormWindow window) { updatePercentLabel(window, kHandOpacitySlider, kHandOpacityLabel); }
void updateSmoothingAmountLabel(FormWindow window) {
    updatePercentLabel(window, kSmoothingSlider, kSmoothingLabel);
}

void updateSmoothingControlsEnabled(FormWindow window) {
    const bool smoothed = getCombo(window, kShadingStyleList) == 1;
    setEnabled(window, kSmoothingSlider, smoothed);
    setEnabled(window, kSmoothingLabel, smoothed);
}

void updateMoveGapControlsEnabled(FormWindow window) {
    const bool random = getCombo(window, kGapModeList) == 1;
    setEnabled(window, kFixedGapBox, !random);
    setEnabled(window, kRandomMinimumBox, random);
    setEnabled(window, kRandomMaximumBox, random);
}

bool updateSliderLabel(FormWindow window, int sliderId) {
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

void restoreDefaultControls(FormWindow window) { populateSettingsControls(window, defaultSettings()); }

void confirmSettings(FormWindow window) {
    if (!validateMoveGapControls(window)) return;
    const Settings s = readSettingsControls(window);
    if (window.Access->SaveSettings(s)) {
        currentSettings = s;
        window.Access->CloseWindow(window.Handle);
    } else {
        window.Access->ShowError(kSaveFailedText);
    }
}

void cancelSettings(FormWindow window) { window.Access->CloseWindow(window.Handle); }

void openAuthorWebsite(FormWindow window) {
    const std::string_view address = authorWebsiteAddress();
    if (!window.Access->OpenAddress(address)) {
        window.Access->ShowError("Windows could not open " + hostNameOf(address) + " in your default browser.");
    }
}
