#include "app/settings.h"

Settings currentSettings;

Settings defaultSettings() { return Settings{}; }
Settings clampSettings(Settings s) { return s; }  // TODO(settings): limits
