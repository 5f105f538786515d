#pragma once
// How the board and the game are shown beyond the settings' JSON text: smooth
// edges, shadows, reflections, the board set and what follows the game.
// Stored beside the JSON text as registry values of their own, one REG_DWORD
// each (see settings_store.h), as the games' choice is; each field is one row
// of TW_DISPLAY_CHOICE_FIELDS with its value name, default and largest value.
#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>

// The board sets. The numbers are the stored ones and the positions in the
// settings window's list.
enum class BoardSetChoice : int64_t { Classic = 0, Walnut = 1, Marble = 2, Tournament = 3 };

// X(type, member, registry value name, default, largest stored value)
#define TW_DISPLAY_CHOICE_FIELDS(X)                                   \
    X(bool, SmoothEdges, "SmoothEdges", true, 1)                      \
    X(bool, Shadows, "Shadows", true, 1)                              \
    X(bool, Reflections, "Reflections", false, 1)                     \
    X(BoardSetChoice, BoardSet, "BoardSet", BoardSetChoice::Classic, 3) \
    X(bool, ShowMoves, "ShowMoves", true, 1)                          \
    X(bool, MarkLastMove, "MarkLastMove", true, 1)                    \
    X(bool, EvaluationBar, "EvaluationBar", false, 1)

struct DisplayChoices {
#define TW_DISPLAY_CHOICE_MEMBER(type, member, name, value, last) type member = value;
    TW_DISPLAY_CHOICE_FIELDS(TW_DISPLAY_CHOICE_MEMBER)
#undef TW_DISPLAY_CHOICE_MEMBER
};

// One stored value: its name and how it reads from and writes to the record.
struct DisplayChoiceField {
    const char* Name;
    uint32_t Default;
    uint32_t Last;
    uint32_t (*Read)(const DisplayChoices&);
    void (*Write)(DisplayChoices&, uint32_t);
};

template <auto Member>
uint32_t readDisplayChoice(const DisplayChoices& c) {
    return static_cast<uint32_t>(c.*Member);
}
template <auto Member, typename T>
void writeDisplayChoice(DisplayChoices& c, uint32_t value) {
    if constexpr (std::is_same_v<T, bool>)
        c.*Member = value != 0;
    else
        c.*Member = static_cast<T>(value);
}

#define TW_DISPLAY_CHOICE_ROW(type, member, name, value, last)                                              \
    DisplayChoiceField{name, static_cast<uint32_t>(value), last, &readDisplayChoice<&DisplayChoices::member>, \
                       &writeDisplayChoice<&DisplayChoices::member, type>},
inline constexpr std::array displayChoiceFields = {TW_DISPLAY_CHOICE_FIELDS(TW_DISPLAY_CHOICE_ROW)};
#undef TW_DISPLAY_CHOICE_ROW

// The record with each field taken from read(name) where that gives a value
// up to the field's largest; a missing or larger value keeps the default.
template <typename ReadValue>
DisplayChoices displayChoicesFrom(ReadValue read) {
    DisplayChoices choices;
    for (const DisplayChoiceField& field : displayChoiceFields) {
        const std::optional<uint32_t> stored = read(field.Name);
        if (stored && *stored <= field.Last) field.Write(choices, *stored);
    }
    return choices;
}

// The process-wide choices, loaded once at start-up.
extern DisplayChoices currentDisplayChoices;
