#pragma once
// The one record that configures the whole program, and its field table: each
// field's stored JSON key, default and limits are written once, in
// TW_SETTINGS_FIELDS, and the record, its defaults, the clamping and the JSON
// form are all derived from that list.
#include <array>
#include <cstdint>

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
constexpr FieldLimits choice(int64_t last, int64_t replacement) {
    return {FieldRule::Choice, 0, double(last), double(replacement)};
}
constexpr FieldLimits fixedValue() { return {FieldRule::Fixed}; }

// X(type, member, JSON key, default, limits), in the order the keys are stored.
#define TW_SETTINGS_FIELDS(X)                                                                   \
    X(double, CameraSpeed, "camera_speed", 0.7, fixedValue())                                   \
    X(double, OrbitSpeed, "orbit_speed", 0.7, range(0.0, 4.0))                                  \
    X(double, FlySpeed, "fly_speed", 1.0, range(0.2, 3.0))                                      \
    X(double, DiveEverySec, "dive_every_sec", 44.0, range(16.0, 180.0))                         \
    X(double, FlyDurationSec, "fly_duration_sec", 8.0, range(3.0, 40.0))                        \
    X(double, FlyHeight, "fly_height", 0.68, range(0.35, 1.8))                                  \
    X(double, CameraDistance, "camera_distance", 9.5, range(5.5, 18.0))                         \
    X(double, FieldOfView, "field_of_view", 52.0, fixedValue())                                 \
    X(int64_t, PieceCount, "piece_count", 32, fixedValue())                                     \
    X(bool, RandomizeEachStart, "randomize_each_start", true, fixedValue())                     \
    X(int64_t, WireframeThickness, "wireframe_thickness", 2, range(1, 6))                       \
    X(int64_t, WireOverlayOpacity, "wire_overlay_opacity", 16, range(0, 100))                   \
    X(int64_t, FPS, "fps", 60, range(kMinFramesPerSecond, kMaxFramesPerSecond))                 \
    X(bool, FlyThroughEnabled, "fly_through_enabled", false, fixedValue())                      \
    X(double, BoardRotationDegPerSec, "board_rotation_deg_per_sec", 0.0, fixedValue())          \
    X(int64_t, RenderMode, "render_mode", 2, choice(2, 0))                                      \
    X(double, LightStrength, "light_strength", 0.75, range(0.0, 2.0))                           \
    X(double, AmbientLight, "ambient_light", 0.2, range(0.0, 1.0))                              \
    X(double, ShadingContrast, "shading_contrast", 1.1, range(0.1, 2.5))                        \
    X(double, SpecularStrength, "specular_strength", 0.2, range(0.0, 1.5))                      \
    X(bool, MovingLight, "moving_light", false, freeValue())                                    \
    X(int64_t, PolygonDetail, "polygon_detail", 2, choice(2, 1))                                \
    X(bool, ChessGameEnabled, "chess_game_enabled", true, fixedValue())                         \
    X(int64_t, GameMode, "game_mode", 2, fixedValue())                                          \
    X(int64_t, MoveGapMode, "move_gap_mode", 1, choice(1, 1))                                   \
    X(double, MoveGapSec, "move_gap_sec", 0.5, range(0.0, 20.0))                                \
    X(double, MoveGapMinSec, "move_gap_min_sec", 0.4, range(0.0, 20.0))                         \
    X(double, MoveGapMaxSec, "move_gap_max_sec", 1.0, range(0.0, 20.0))                         \
    X(double, CaptureGlowSec, "capture_glow_sec", 0.5, fixedValue())                            \
    X(int64_t, HistoricalFont, "historical_font", 8, fixedValue())                              \
    X(bool, ShowMovingHand, "show_moving_hand", false, freeValue())                             \
    X(int64_t, HandOpacity, "hand_opacity", 100, range(0, 100))                                 \
    X(bool, DisplayCapturedPieces, "display_captured_pieces", true, freeValue())                \
    X(int64_t, CapturedPieceScale, "captured_piece_scale", 50, range(10, 100))                  \
    X(int64_t, CapturedPieceDimness, "captured_piece_dimness", 70, fixedValue())                \
    X(int64_t, CapturedSpotlightIntensity, "captured_spotlight_intensity", 80, fixedValue())    \
    X(int64_t, InitialView, "initial_view", 0, choice(3, 0))                                    \
    X(double, CameraTiltDeg, "camera_tilt_deg", 0.0, range(-30.0, 30.0))                        \
    X(int64_t, ShadingStyle, "shading_style", 0, choice(1, 0))                                  \
    X(int64_t, SmoothingAmount, "smoothing_amount", 100, range(0, 100))

struct Settings {
#define TW_SETTINGS_MEMBER(type, member, key, value, limits) type member = value;
    TW_SETTINGS_FIELDS(TW_SETTINGS_MEMBER)
#undef TW_SETTINGS_MEMBER
};

enum class FieldKind { Real, Integer, Flag };

// One row of the field table. Exactly one of the member pointers is set,
// the one of Kind.
struct SettingsField {
    const char* Key;
    FieldKind Kind;
    double Settings::*Real = nullptr;
    int64_t Settings::*Integer = nullptr;
    bool Settings::*Flag = nullptr;
    double Default = 0;  // a flag's default is 1 or 0
    FieldLimits Limits;
};

constexpr SettingsField settingsField(const char* key, double Settings::*m, double value, FieldLimits limits) {
    return {key, FieldKind::Real, m, nullptr, nullptr, value, limits};
}
constexpr SettingsField settingsField(const char* key, int64_t Settings::*m, int64_t value, FieldLimits limits) {
    return {key, FieldKind::Integer, nullptr, m, nullptr, double(value), limits};
}
constexpr SettingsField settingsField(const char* key, bool Settings::*m, bool value, FieldLimits limits) {
    return {key, FieldKind::Flag, nullptr, nullptr, m, value ? 1.0 : 0.0, limits};
}

#define TW_SETTINGS_ROW(type, member, key, value, limits) \
    settingsField(key, &Settings::member, static_cast<type>(value), limits),
inline constexpr std::array settingsFields = {TW_SETTINGS_FIELDS(TW_SETTINGS_ROW)};
#undef TW_SETTINGS_ROW

Settings defaultSettings();
// Applies every field's limits, then lets the gap minimum win over the
// maximum: the maximum is raised, the minimum never lowered.
Settings clampSettings(Settings s);

// The process-wide settings, loaded once at start-up.
extern Settings currentSettings;
