/*
 * Holds the process-wide settings record and forces any record into its permitted values by
 * walking the field table row by row.
 */
#include "app/settings.h"

#include "app/clamp.h"

Settings currentSettings;

Settings defaultSettings() { return Settings{}; }

namespace {
template <typename T>
void applyLimits(T& v, T defaultValue, const FieldLimits& l) {
    switch (l.Rule) {
        case FieldRule::Free:
            break;
        case FieldRule::Range:
            v = limit(v, static_cast<T>(l.Lower), static_cast<T>(l.Upper));
            break;
        case FieldRule::Choice:
            // The replacement can differ from the default: a polygon_detail of 5 exceeds 2 and
            // becomes Medium (1), though the default is High.
            if (v < 0 || v > static_cast<T>(l.Upper)) v = static_cast<T>(l.Replacement);
            break;
        case FieldRule::Fixed:
            v = defaultValue;
            break;
    }
}
}  // namespace

Settings clampSettings(Settings s) {
    const Settings defaults{};
    for (const SettingsField& f : settingsFields) {
        // A constant's row has null member pointers, which the cases below would dereference.
        if (f.Constant) continue;
        switch (f.Kind) {
            case FieldKind::Real:
                applyLimits(s.*(f.Real), defaults.*(f.Real), f.Limits);
                break;
            case FieldKind::Integer:
                applyLimits(s.*(f.Integer), defaults.*(f.Integer), f.Limits);
                break;
            case FieldKind::Flag:
                if (f.Limits.Rule == FieldRule::Fixed) s.*(f.Flag) = defaults.*(f.Flag);
                break;
            case FieldKind::Choice: {
                int64_t v = f.ReadChoice(s);
                applyLimits(v, f.ReadChoice(defaults), f.Limits);
                f.WriteChoice(s, v);
                break;
            }
        }
    }
    // Must follow the loop: both gaps are then within their range, so the raised maximum is too. A
    // minimum of 3 and maximum of 1 become 3 and 3.
    if (s.MoveGapMinSec > s.MoveGapMaxSec) s.MoveGapMaxSec = s.MoveGapMinSec;
    return s;
}
