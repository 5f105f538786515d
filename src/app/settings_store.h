#pragma once
// The settings' one registry value: HKEY_CURRENT_USER\Software\Varnek\Tarrowind,
// "SettingsJSONV62User" (REG_SZ JSON text); the older "SettingsJSONV60User"
// is read when the current value cannot be. Windows build only.
#include "app/display_choices.h"
#include "app/games_choice.h"
#include "app/settings.h"

// The stored settings, clamped; the defaults when nothing usable is stored.
// Never fails and never creates the key.
Settings loadSettings();

// Clamps s and writes it as the current value. False when a real field is
// not a finite number or the registry refuses the key or the write.
bool saveSettings(const Settings& s);

// The games to play: "GamesSource" (REG_DWORD 0, 1 or 2) and "GamesPath"
// (REG_SZ) in the same key. Missing or unreadable values play the famous games.
GamesChoice loadGamesChoice();
// Writes both values; false when the registry refuses the key or a write.
bool saveGamesChoice(const GamesChoice& choice);

// How the board and the game are shown: one REG_DWORD per field of
// TW_DISPLAY_CHOICE_FIELDS in the same key. A missing value, one of another
// type or one out of range keeps that field's default.
DisplayChoices loadDisplayChoices();
// Writes every field; false when the registry refuses the key or a write.
bool saveDisplayChoices(const DisplayChoices& choices);
