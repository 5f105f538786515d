#include "app/settings.h"

Settings currentSettings;

Settings defaultSettings() { return Settings{}; }

namespace {
// Written as two comparisons so that a NaN, for which both are false, stays.
void clampReal(double& v, double lo, double hi) {
    if (v < lo) {
        v = lo;
    } else if (v > hi) {
        v = hi;
    }
}

void clampInt(int64_t& v, int64_t lo, int64_t hi) {
    if (v < lo) {
        v = lo;
    } else if (v > hi) {
        v = hi;
    }
}

// An enumeration outside its listed values 0..last takes the replacement.
void clampChoice(int64_t& v, int64_t last, int64_t replacement) {
    if (v < 0 || v > last) v = replacement;
}
}  // namespace

Settings clampSettings(Settings s) {
    clampReal(s.OrbitSpeed, 0.0, 4.0);
    clampReal(s.FlySpeed, 0.2, 3.0);
    clampReal(s.DiveEverySec, 16.0, 180.0);
    clampReal(s.FlyDurationSec, 3.0, 40.0);
    clampReal(s.FlyHeight, 0.35, 1.8);
    clampReal(s.CameraDistance, 5.5, 18.0);
    clampInt(s.WireframeThickness, 1, 6);
    clampInt(s.WireOverlayOpacity, 0, 100);
    clampInt(s.FPS, 10, 60);
    clampChoice(s.RenderMode, 2, 0);
    clampReal(s.LightStrength, 0.0, 2.0);
    clampReal(s.AmbientLight, 0.0, 1.0);
    clampReal(s.ShadingContrast, 0.1, 2.5);
    clampReal(s.SpecularStrength, 0.0, 1.5);
    clampChoice(s.PolygonDetail, 2, 1);
    clampChoice(s.MoveGapMode, 1, 1);
    clampReal(s.MoveGapSec, 0.0, 20.0);
    clampReal(s.MoveGapMinSec, 0.0, 20.0);
    clampReal(s.MoveGapMaxSec, 0.0, 20.0);
    // The minimum wins: the maximum is raised, the minimum never lowered.
    if (s.MoveGapMinSec > s.MoveGapMaxSec) s.MoveGapMaxSec = s.MoveGapMinSec;
    clampInt(s.HandOpacity, 0, 100);
    clampInt(s.CapturedPieceScale, 10, 100);
    clampChoice(s.InitialView, 3, 0);
    clampReal(s.CameraTiltDeg, -30.0, 30.0);
    clampChoice(s.ShadingStyle, 1, 0);
    clampInt(s.SmoothingAmount, 0, 100);

    // Fields this release no longer lets vary.
    s.CameraSpeed = 0.7;
    s.FieldOfView = 52.0;
    s.BoardRotationDegPerSec = 0.0;
    s.GameMode = 2;
    s.ChessGameEnabled = true;
    s.CaptureGlowSec = 0.5;
    s.CapturedPieceDimness = 70;
    s.CapturedSpotlightIntensity = 80;
    s.PieceCount = 32;
    s.RandomizeEachStart = true;
    s.HistoricalFont = 8;
    s.FlyThroughEnabled = false;
    return s;
}
