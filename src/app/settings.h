#pragma once
// The one record that configures the whole program, and its field table: each
// field's stored JSON key, default and limits are written once, in
// TW_SETTINGS_FIELDS, and the record, its defaults, the clamping and the JSON
// form are all derived from that list.
#include <array>
#include <cstdint>
#include <type_traits>

#include "host/pacing.h"

// How clampSettings treats a field.
enum class FieldRule {
    Free,    // every value is kept
    Range,   // limited to [Lower, Upper]; a NaN stays
    Choice,  // an enumeration 0..Upper; anything else becomes Replacement
    Fixed,   // always the default, whatever is stored
};

struct FieldLimits {
    FieldRule Rule = FieldRule::Free;
    double Lower = 0;
    double Upper = 0;
    double Replacement = 0;
};

constexpr FieldLimits freeValue() { return {}; }
constexpr FieldLimits range(double lower, double upper) { return {FieldRule::Range, lower, upper, 0}; }
template <typename E>
    requires std::is_enum_v<E>
constexpr FieldLimits choice(E last, E replacement) {
    return {FieldRule::Choice, 0, double(static_cast<int64_t>(last)), double(static_cast<int64_t>(replacement))};
}
constexpr FieldLimits fixedValue() { return {FieldRule::Fixed}; }

// The choice fields. The numbers are the stored ones (and the positions in
// the settings window's lists); clampSettings leaves only the listed values.
enum class RenderModeChoice : int64_t { Wireframe = 0, Solid = 1, SolidWireframe = 2 };
enum class PolygonDetailChoice : int64_t { Low = 0, Medium = 1, High = 2 };
// Stored as 2 (the historical games) whatever the JSON holds; NoGame keeps
// the game out of a frame in the tests.
enum class GameModeChoice : int64_t { NoGame = 0, Historical = 2 };
enum class MoveGapModeChoice : int64_t { Fixed = 0, Random = 1 };
enum class InitialViewChoice : int64_t { WhiteBlack = 0, BlackWhite = 1, BehindWhite = 2, BehindBlack = 3 };
enum class ShadingStyleChoice : int64_t { Faceted = 0, Smoothed = 1 };

// The longest pause between moves, in seconds, for each of the move-gap
// fields (the settings window refuses more).
inline constexpr double kMoveGapLimitSec = 20.0;

// X(type, member, JSON key, default, limits), in the order the keys are
// stored; C(type, constant, JSON key, value) for a key that is stored with
// one fixed value and read by nothing: it has no member, the constant holds
// its value, loading skips it and saving writes the value. The fly-over
// fields are read by nothing either, but a stored value within their limits
// is saved back as it was.
#define TW_SETTINGS_FIELDS(X, C)                                                                \
    X(double, CameraSpeed, "camera_speed", 0.7, fixedValue())                                   \
    X(double, OrbitSpeed, "orbit_speed", 0.7, range(0.0, 4.0))                                  \
    X(double, FlySpeed, "fly_speed", 1.0, range(0.2, 3.0))                                      \
    X(double, DiveEverySec, "dive_every_sec", 44.0, range(16.0, 180.0))                         \
    X(double, FlyDurationSec, "fly_duration_sec", 8.0, range(3.0, 40.0))                        \
    X(double, FlyHeight, "fly_height", 0.68, range(0.35, 1.8))                                  \
    X(double, CameraDistance, "camera_distance", 9.5, range(5.5, 18.0))                         \
    X(double, FieldOfView, "field_of_view", 52.0, fixedValue())                                 \
    C(int64_t, kPieceCount, "piece_count", 32)                                                  \
    C(bool, kRandomizeEachStart, "randomize_each_start", true)                                  \
    X(int64_t, WireframeThickness, "wireframe_thickness", 2, range(1, 6))                       \
    X(int64_t, WireOverlayOpacity, "wire_overlay_opacity", 16, range(0, 100))                   \
    X(int64_t, FPS, "fps", 60, range(kMinFramesPerSecond, kMaxFramesPerSecond))                 \
    C(bool, kFlyThroughEnabled, "fly_through_enabled", false)                                   \
    C(double, kBoardRotationDegPerSec, "board_rotation_deg_per_sec", 0.0)                       \
    X(RenderModeChoice, RenderMode, "render_mode", RenderModeChoice::SolidWireframe,            \
      choice(RenderModeChoice::SolidWireframe, RenderModeChoice::Wireframe))                    \
    X(double, LightStrength, "light_strength", 0.75, range(0.0, 2.0))                           \
    X(double, AmbientLight, "ambient_light", 0.2, range(0.0, 1.0))                              \
    X(double, ShadingContrast, "shading_contrast", 1.1, range(0.1, 2.5))                        \
    X(double, SpecularStrength, "specular_strength", 0.2, range(0.0, 1.5))                      \
    X(bool, MovingLight, "moving_light", false, freeValue())                                    \
    X(PolygonDetailChoice, PolygonDetail, "polygon_detail", PolygonDetailChoice::High,          \
      choice(PolygonDetailChoice::High, PolygonDetailChoice::Medium))                           \
    C(bool, kChessGameEnabled, "chess_game_enabled", true)                                      \
    X(GameModeChoice, GameMode, "game_mode", GameModeChoice::Historical, fixedValue())          \
    X(MoveGapModeChoice, MoveGapMode, "move_gap_mode", MoveGapModeChoice::Random,               \
      choice(MoveGapModeChoice::Random, MoveGapModeChoice::Random))                             \
    X(double, MoveGapSec, "move_gap_sec", 0.5, range(0.0, kMoveGapLimitSec))                    \
    X(double, MoveGapMinSec, "move_gap_min_sec", 0.4, range(0.0, kMoveGapLimitSec))             \
    X(double, MoveGapMaxSec, "move_gap_max_sec", 1.0, range(0.0, kMoveGapLimitSec))             \
    X(double, CaptureGlowSec, "capture_glow_sec", 0.5, fixedValue())                            \
    C(int64_t, kHistoricalFont, "historical_font", 8)                                           \
    X(bool, ShowMovingHand, "show_moving_hand", false, freeValue())                             \
    X(int64_t, HandOpacity, "hand_opacity", 100, range(0, 100))                                 \
    X(bool, DisplayCapturedPieces, "display_captured_pieces", true, freeValue())                \
    X(int64_t, CapturedPieceScale, "captured_piece_scale", 50, range(10, 100))                  \
    X(int64_t, CapturedPieceDimness, "captured_piece_dimness", 70, fixedValue())                \
    X(int64_t, CapturedSpotlightIntensity, "captured_spotlight_intensity", 80, fixedValue())    \
    X(InitialViewChoice, InitialView, "initial_view", InitialViewChoice::WhiteBlack,            \
      choice(InitialViewChoice::BehindBlack, InitialViewChoice::WhiteBlack))                    \
    X(double, CameraTiltDeg, "camera_tilt_deg", 0.0, range(-30.0, 30.0))                        \
    X(ShadingStyleChoice, ShadingStyle, "shading_style", ShadingStyleChoice::Faceted,           \
      choice(ShadingStyleChoice::Smoothed, ShadingStyleChoice::Faceted))                        \
    X(int64_t, SmoothingAmount, "smoothing_amount", 100, range(0, 100))

#define TW_SETTINGS_NO_CONSTANT(type, constant, key, value)
#define TW_SETTINGS_NO_MEMBER(type, member, key, value, limits)
#define TW_SETTINGS_CONSTANT(type, constant, key, value) inline constexpr type constant = value;
TW_SETTINGS_FIELDS(TW_SETTINGS_NO_MEMBER, TW_SETTINGS_CONSTANT)
#undef TW_SETTINGS_CONSTANT

struct Settings {
#define TW_SETTINGS_MEMBER(type, member, key, value, limits) type member = value;
    TW_SETTINGS_FIELDS(TW_SETTINGS_MEMBER, TW_SETTINGS_NO_CONSTANT)
#undef TW_SETTINGS_MEMBER
};
#undef TW_SETTINGS_NO_CONSTANT
#undef TW_SETTINGS_NO_MEMBER

enum class FieldKind { Real, Integer, Flag, Choice };

// One row of the field table. Exactly one of the member pointers (or, for a
// choice, the pair of accessors) is set, the one of Kind, except for a
// constant, which has none. A choice is read and written as its stored number.
struct SettingsField {
    const char* Key;
    FieldKind Kind;
    double Settings::*Real = nullptr;
    int64_t Settings::*Integer = nullptr;
    bool Settings::*Flag = nullptr;
    int64_t (*ReadChoice)(const Settings&) = nullptr;
    void (*WriteChoice)(Settings&, int64_t) = nullptr;
    double Default = 0;  // a flag's default is 1 or 0
    FieldLimits Limits;
    bool Constant = false;  // stored as Default, never read into the record
};

template <typename T>
struct SettingsMember;
template <typename T>
struct SettingsMember<T Settings::*> {
    using Type = T;
};

template <auto Member>
int64_t readChoiceField(const Settings& s) {
    return static_cast<int64_t>(s.*Member);
}
template <auto Member>
void writeChoiceField(Settings& s, int64_t v) {
    s.*Member = static_cast<typename SettingsMember<decltype(Member)>::Type>(v);
}

template <auto Member>
constexpr SettingsField settingsField(const char* key, typename SettingsMember<decltype(Member)>::Type value,
                                      FieldLimits limits) {
    using T = typename SettingsMember<decltype(Member)>::Type;
    if constexpr (std::is_same_v<T, double>) {
        return {key, FieldKind::Real, Member, nullptr, nullptr, nullptr, nullptr, value, limits};
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return {key, FieldKind::Integer, nullptr, Member, nullptr, nullptr, nullptr, double(value), limits};
    } else if constexpr (std::is_same_v<T, bool>) {
        return {key, FieldKind::Flag, nullptr, nullptr, Member, nullptr, nullptr, value ? 1.0 : 0.0, limits};
    } else {
        static_assert(std::is_enum_v<T>);
        return {key,     FieldKind::Choice, nullptr, nullptr, nullptr, &readChoiceField<Member>, &writeChoiceField<Member>,
                double(static_cast<int64_t>(value)), limits};
    }
}

template <typename T>
constexpr SettingsField constantField(const char* key, T value) {
    SettingsField f{};
    f.Key = key;
    f.Kind = FieldKind::Real;
    if constexpr (std::is_same_v<T, int64_t>) f.Kind = FieldKind::Integer;
    if constexpr (std::is_same_v<T, bool>) f.Kind = FieldKind::Flag;
    f.Default = double(value);
    f.Limits = fixedValue();
    f.Constant = true;
    return f;
}

#define TW_SETTINGS_ROW(type, member, key, value, limits) settingsField<&Settings::member>(key, value, limits),
#define TW_SETTINGS_CONSTANT_ROW(type, constant, key, value) constantField<type>(key, constant),
inline constexpr std::array settingsFields = {TW_SETTINGS_FIELDS(TW_SETTINGS_ROW, TW_SETTINGS_CONSTANT_ROW)};
#undef TW_SETTINGS_ROW
#undef TW_SETTINGS_CONSTANT_ROW

// The row of settingsFields with this stored key; in a constant expression
// an unknown key stops the build.
constexpr const SettingsField* settingsFieldWithKey(const char* key) {
    for (const SettingsField& f : settingsFields) {
        const char* a = f.Key;
        const char* b = key;
        while (*a != 0 && *a == *b) ++a, ++b;
        if (*a == *b) return &f;
    }
    throw "no settings field has this key";
}

Settings defaultSettings();
// Applies every field's limits, then lets the gap minimum win over the
// maximum: the maximum is raised, the minimum never lowered.
Settings clampSettings(Settings s);

// The process-wide settings, loaded once at start-up.
extern Settings currentSettings;
