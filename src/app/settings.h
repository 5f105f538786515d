#pragma once
// The one record that configures the whole program, its defaults and limits.
#include <cstdint>

struct Settings {
    double CameraSpeed = 0.7;
    double OrbitSpeed = 0.7;
    double FlySpeed = 1.0;
    double DiveEverySec = 44.0;
    double FlyDurationSec = 8.0;
    double FlyHeight = 0.68;
    double CameraDistance = 9.5;
    double FieldOfView = 52.0;
    int64_t PieceCount = 32;
    bool RandomizeEachStart = true;
    int64_t WireframeThickness = 2;
    int64_t WireOverlayOpacity = 16;
    int64_t FPS = 60;
    bool FlyThroughEnabled = false;
    double BoardRotationDegPerSec = 0.0;
    int64_t RenderMode = 2;
    double LightStrength = 0.75;
    double AmbientLight = 0.2;
    double ShadingContrast = 1.1;
    double SpecularStrength = 0.2;
    bool MovingLight = false;
    int64_t PolygonDetail = 2;
    bool ChessGameEnabled = true;
    int64_t GameMode = 2;
    int64_t MoveGapMode = 1;
    double MoveGapSec = 0.5;
    double MoveGapMinSec = 0.4;
    double MoveGapMaxSec = 1.0;
    double CaptureGlowSec = 0.5;
    int64_t HistoricalFont = 8;
    bool ShowMovingHand = false;
    int64_t HandOpacity = 100;
    bool DisplayCapturedPieces = true;
    int64_t CapturedPieceScale = 50;
    int64_t CapturedPieceDimness = 70;
    int64_t CapturedSpotlightIntensity = 80;
    int64_t InitialView = 0;
    double CameraTiltDeg = 0.0;
    int64_t ShadingStyle = 0;
    int64_t SmoothingAmount = 100;
};

Settings defaultSettings();
Settings clampSettings(Settings s);

// The process-wide settings, loaded once at start-up.
extern Settings currentSettings;
