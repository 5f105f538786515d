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
#include "chess/pgn_reader.h"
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
    std::vector<GamesChoice> GamesSaves;
    std::vector<DisplayChoices> DisplaySaves;
    std::string ChosenFile;  // what the file dialog gives
    // The reads of the games asked for: path and serial. With ReadAtOnce each
    // is read and finished within the call; otherwise finishRead does it.
    std::vector<std::pair<std::string, int64_t>> Reads;
    bool ReadAtOnce = true;
    std::vector<std::string> Warnings;
    std::vector<int> Focused;  // the controls given the focus, in order
    const SettingsTexts* Texts = &englishSettingsTexts();
    std::string DecimalSeparator = ".";
};

// The English messages the tests expect.
inline const SettingsTexts& kEnglish = englishSettingsTexts();
inline const std::string_view kRandomGapRangeText = kEnglish.RandomGapRange;
inline const std::string_view kRandomGapOrderText = kEnglish.RandomGapOrder;
inline const std::string_view kFixedGapRangeText = kEnglish.FixedGapRange;
inline const std::string_view kSaveFailedText = kEnglish.SaveFailed;
inline const std::string_view kNoGamesText = kEnglish.NoGames;
inline const std::string_view kReadingGamesText = kEnglish.ReadingGames;

inline FakeControl* control(void* window, int id) {
    auto& controls = static_cast<FakeForm*>(window)->Controls;
    const auto found = controls.find(id);
    return found == controls.end() ? nullptr : &found->second;
}

inline FakeForm& fakeOf(void* context) { return *static_cast<FakeForm*>(context); }
inline void finishFakeRead(void* w, size_t index);

// The table without its context: FormFixture::window() adds the fake.
inline const FormAccess kFakeAccess = {
    nullptr,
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
    [](void* w, const Settings& s) {
        fakeOf(w).Saves.push_back(s);
        return fakeOf(w).SaveSucceeds;
    },
    [](void* w) { ++static_cast<FakeForm*>(w)->Closes; },
    [](void* w, std::string_view address) {
        fakeOf(w).Opened.emplace_back(address);
        return fakeOf(w).OpenSucceeds;
    },
    [](void* w, const GamesChoice& choice) {
        fakeOf(w).GamesSaves.push_back(choice);
        return fakeOf(w).SaveSucceeds;
    },
    [](void* w, const DisplayChoices& choices) {
        fakeOf(w).DisplaySaves.push_back(choices);
        return fakeOf(w).SaveSucceeds;
    },
    [](void* w, std::string_view) { return fakeOf(w).ChosenFile; },
    [](void* w, std::string_view path, int64_t serial) {
        fakeOf(w).Reads.emplace_back(std::string(path), serial);
        if (fakeOf(w).ReadAtOnce) finishFakeRead(w, fakeOf(w).Reads.size() - 1);
    },
    [](void* w, std::string_view text) { fakeOf(w).Warnings.emplace_back(text); },
    [](void* w, int id) { fakeOf(w).Focused.push_back(id); },
    [](void* w) -> const SettingsTexts& { return *fakeOf(w).Texts; },
    [](void* w) { return fakeOf(w).DecimalSeparator; },
};

// Reads the games of read `index` and hands the result to the form.
inline void finishFakeRead(void* w, size_t index) {
    FormAccess form = kFakeAccess;
    form.Context = w;
    const auto& [path, serial] = fakeOf(w).Reads.at(index);
    const PgnReadResult read = readPgnPath(path);
    finishGamesRead(form, serial, pgnReadSummary(read), read.Games.size());
}

// A fake with one control for every identified child of the real layout,
// filled from currentSettings as the window is when it opens. Restores
// currentSettings, currentGamesChoice and currentDisplayChoices when it goes.
class FormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsFormState();
        saved = currentSettings;
        savedGames = currentGamesChoice;
        savedDisplay = currentDisplayChoices;
        for (const ControlPlacement& p : settingsWindowLayout("varnek.example")) {
            if (p.Id != 0) fake.Controls[p.Id] = FakeControl{};
        }
    }
    void TearDown() override {
        currentSettings = saved;
        currentGamesChoice = savedGames;
        currentDisplayChoices = savedDisplay;
    }

    // Opens the window on the given stored record.
    void open(const Settings& stored) {
        currentSettings = stored;
        populateSettingsControls(window(), currentSettings);
        populateDisplayChoiceControls(window(), currentDisplayChoices);
    }

    FormAccess window() {
        FormAccess form = kFakeAccess;
        form.Context = &fake;
        return form;
    }
    FakeControl& at(int id) { return fake.Controls.at(id); }

    FakeForm fake;
    Settings saved;
    GamesChoice savedGames;
    DisplayChoices savedDisplay;
};

}  // namespace form_test
