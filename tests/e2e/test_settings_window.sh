#!/usr/bin/env bash
# The settings window of the real Tarrowind.scr, driven from another process
# (settings_driver.exe) with Windows messages: /c, /c:<hwnd> and no argument
# open it; with the handle of a window (/c:<hwnd> or /c <hwnd>) it belongs to
# that window, sits on its middle and keeps it disabled until it closes; a
# second /c brings the open window forward and ends; every control is where it belongs with its identifier and text;
# the enabling rules, percentage labels and move-gap messages work, and a
# number that does not read or lies outside its limits is reported with the
# focus on its box; Restore
# Defaults then Cancel stores nothing; OK stores the clamped record and the
# display choices (the board set, shadows, reflections, smooth edges, the
# move line, the last move's marks, the evaluation bar), or the defaults
# after Restore Defaults; a stored BoardSet of 9 shows Classic and is left
# as it is until OK; a key that refuses writing gives the save
# message and keeps the window open. Closing ends the process with status 0.
# The Games section: "My games" with a file holding no playable game is
# refused with a message and the window stays open with the status line
# filled; with a readable file OK stores GamesSource and GamesPath beside the
# unchanged JSON text; a typed path turns Play to "My games" and the status
# line follows it; while a 64 MB file is read the window answers and paints
# and Cancel closes it (the time it took is in the driver's report). A stored text of 5,000 or 100,000 characters is read
# whole: its values are shown and OK keeps them.
# The screenshots settings-96dpi.png, settings-controls.png and
# settings-games.png are kept.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

stored_text() { tw_reg_value 'HKCU\Software\Varnek\Tarrowind' SettingsJSONV62User; }

tw_clear_settings
tw_warm_up

tw_start_saver /c
tw_run_settings_driver "layout at 96 DPI" layout 96
tw_screenshot settings-96dpi >/dev/null
tw_run_settings_driver "controls" controls
tw_screenshot settings-controls >/dev/null
tw_run_settings_driver "Restore Defaults then Cancel" restore-cancel
tw_expect_ended "/c, Restore Defaults, Cancel"

tw_start_saver /c:1234
tw_run_settings_driver "/c:1234 (no window) opens the window" close
tw_expect_ended "/c:1234, close box"

# Started by the Screen Saver settings with their window's handle.
scr_win=$(winepath -w "$TW_SCR" 2>/dev/null | tr -d '\r')
tw_run_settings_driver "/c:<hwnd>: owned, centred, modal" owned "$scr_win" colon
tw_run_settings_driver "/c <hwnd>: owned, centred, modal" owned "$scr_win" space

tw_start_saver /c
tw_run_settings_driver "a second /c brings the first window forward" second "$scr_win"
tw_run_settings_driver "the first window still closes" close
tw_expect_ended "/c, second /c, close box"

tw_start_saver
tw_run_settings_driver "no argument opens the window" close
tw_expect_ended "no argument, close box"

tw_start_saver /c
tw_run_settings_driver "typed values then OK" save
tw_expect_ended "/c, OK"

games="$WINEPREFIX/drive_c/tarrowind-games"
mkdir -p "$games"
printf '[White "Doe, Jane"]\n\n1. e4 e5 2. Ke3 *\n' >"$games/unplayable.pgn"
printf '[White "Doe, Jane"]\n[Black "Roe, Richard"]\n\n1. e4 e5 2. Nf3 Nc6 *\n' >"$games/club.pgn"
tw_clear_settings
tw_start_saver /c
tw_run_settings_driver "My games with nothing to play" games-unreadable 'C:\tarrowind-games\unplayable.pgn'
tw_screenshot settings-games >/dev/null
tw_run_settings_driver "My games saved" games-saved 'C:\tarrowind-games\club.pgn'
tw_expect_ended "/c, My games, OK"
tw_clear_settings

tw_start_saver /c
tw_run_settings_driver "typed paths followed by the status line" games-typed 'C:\tarrowind-games\club.pgn' \
  'C:\tarrowind-games\unplayable.pgn'
tw_expect_ended "/c, typed paths, Cancel"

# Just under the 64 MB the reader takes: the same short game over and over.
"$TW_PYTHON" - "$games/big.pgn" <<'PY'
import sys
game = b'[White "Doe, Jane"]\n[Black "Roe, Richard"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 *\n\n'
with open(sys.argv[1], "wb") as f:
    f.write(game * ((64 * 1024 * 1024 - 4096) // len(game)))
PY
tw_start_saver /c
tw_run_settings_driver "Cancel while a 64 MB file is read" games-big-cancel 'C:\tarrowind-games\big.pgn'
tw_expect_ended "/c, 64 MB file, Cancel"
rm -f "$games/big.pgn"

tw_set_settings '{"fps":30,"render_mode":0,"orbit_speed":2,"move_gap_mode":0,"smoothing_amount":5}'
tw_start_saver /c
tw_run_settings_driver "Restore Defaults then OK" restore-ok
tw_expect_ended "/c, Restore Defaults, OK"

# A stored board set past the list shows as Classic; it stays stored as it
# is until OK writes the shown one.
store_key='HKCU\Software\Varnek\Tarrowind'
tw_clear_settings
tw_reg_store "$store_key" BoardSet REG_DWORD 9
tw_start_saver /c
tw_run_settings_driver "BoardSet 9 shows Classic" expect-text 1164 Classic
tw_run_settings_driver "BoardSet 9, close box" close
tw_expect_ended "/c, BoardSet 9, close box"
if tw_reg_is "$store_key" BoardSet 0x9; then
  tw_pass "BoardSet 9 is left as stored when the window closes without OK"
else
  tw_fail "BoardSet after the close box: $(tw_reg_value "$store_key" BoardSet)"
fi
tw_start_saver /c
tw_run_settings_driver "BoardSet 9, OK" save-as-shown
tw_expect_ended "/c, BoardSet 9, OK"
if tw_reg_is "$store_key" BoardSet 0x0; then
  tw_pass "OK writes the Classic board set shown for BoardSet 9"
else
  tw_fail "BoardSet after OK: $(tw_reg_value "$store_key" BoardSet)"
fi

# A stored text is read whole, however long: its values are shown, and OK
# keeps them.
for length in 5000 100000; do
  tw_clear_settings
  tw_run_settings_driver "a stored text of $length characters" store-padded "$length"
  tw_start_saver /c
  tw_run_settings_driver "$length characters: the stored frame rate is shown" expect-text 1112 20
  tw_run_settings_driver "$length characters: the stored tilt is shown" expect-text 1136 -7.5
  tw_run_settings_driver "$length characters: OK" save-as-shown
  tw_expect_ended "/c, $length characters, OK"
  if stored_text | grep -q '"fps":20,' && stored_text | grep -q '"camera_tilt_deg":-7.5,'; then
    tw_pass "$length characters: OK kept the stored values"
  else
    tw_fail "$length characters: OK lost the stored values: $(stored_text)"
  fi
done

tw_clear_settings
tw_start_saver /c
tw_run_settings_driver "a key that refuses writing" unwritable
tw_expect_ended "/c, failed save, Cancel"

tw_clear_settings
tw_finish
