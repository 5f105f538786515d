#pragma once
// A stand-in for the settings window: one state per control of the real
// layout, and a record of the messages, saves, closes and opened addresses.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "settings_window/settings_form.h"
#include "settings_window/settings_layout.h"

namespace form_test {

struct FakeControl {
    std::string Text;
    bool Checked = false;
    int64_t Selection = -1;
    int64_t SliderPosition = 0;
    bool Enabled = true;
};

struct FakeForm {
    std::map<int, FakeControl> Controls;  // by identifier
    std::vector<std::string> Errors;
    std::vector<Settings> Saves;
    bool SaveSucceeds = true;
    int Closes = 0;
    std::vector<std::string> Opened;
    bool OpenSucceeds = true;
};

// The one fake the table's functions reach (the callbacks that take no window).
inline FakeForm* activeFake = nullptr;

inline FakeControl* control(void* window, int id) {
    auto& controls = static_cast<FakeForm*>(window)->Controls;
    const auto found = controls.find(id);
    return found == controls.end() ? nullptr : &found->second;
}

inline const FormAccess kFakeAccess = {
    [](void* w, int id, std::string_view text) {
        if (FakeControl* c = control(w, id)) c->Text = std::string(text);
    },
    [](void* w, int id) { return control(w, id) ? control(w, id)->Text : std::string(); },
    [](void* w, int id, bool checked) {
        if (FakeControl* c = control(w, id)) c->Checked = checked;
    },
    [](void* w, int id) { return control(w, id) && control(w, id)->Checked; },
    [](void* w, int id, int64_t index) {
        if (FakeControl* c = control(w, id)) c->Selection = index;
    },
    [](void* w, int id) { return control(w, id) ? control(w, id)->Selection : int64_t{-1}; },
    [](void* w, int id, int64_t position) {
        if (FakeControl* c = control(w, id)) c->SliderPosition = position;
    },
    [](void* w, int id) { return control(w, id) ? control(w, id)->SliderPosition : int64_t{0}; },
    [](void* w, int id, bool enabled) {
        if (FakeControl* c = control(w, id)) c->Enabled = enabled;
    },
    [](void* w, std::string_view text) { static_cast<FakeForm*>(w)->Errors.emplace_back(text); },
    [](const Settings& s) {
        activeFake->Saves.push_back(s);
        return activeFake->SaveSucceeds;
    },
    [](void* w) { ++static_cast<FakeForm*>(w)->Closes; },
    [](std::string_view address) {
        activeFake->Opened.emplace_back(address);
        return activeFake->OpenSucceeds;
    },
};

// A fake with one control for every identified child of the real layout,
// filled from currentSettings as the window is when it opens. Restores
// currentSettings when it goes.
class FormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        saved = currentSettings;
        activeFake = &fake;
        for (const ControlPlacement& p : settingsWindowLayout("varnek.example")) {
            if (p.Id != 0) fake.Controls[p.Id] = FakeControl{};
        }
    }
    void TearDown() override {
        currentSettings = saved;
        activeFake = nullptr;
    }

    // Opens the window on the given stored record.
    void open(const Settings& stored) {
        currentSettings = stored;
        populateSettingsControls(window(), currentSettings);
    }

    FormWindow window() { return {&kFakeAccess, &fake}; }
    FakeControl& at(int id) { return fake.Controls.at(id); }

    FakeForm fake;
    Settings saved;
};

}  // namespace form_test
