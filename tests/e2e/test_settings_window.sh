#!/usr/bin/env bash
# The settings window of the real Tarrowind.scr, driven from another process
# (settings_driver.exe) with Windows messages: /c, /c:<hwnd> and no argument
# open it; every control is where it belongs with its identifier and text;
# the enabling rules, percentage labels and move-gap messages work; Restore
# Defaults then Cancel stores nothing; OK stores the clamped record, or the
# defaults after Restore Defaults; a key that refuses writing gives the save
# message and keeps the window open. Closing ends the process with status 0.
# The Games section: "My games" with a file holding no playable game is
# refused with a message and the window stays open with the status line
# filled; with a readable file OK stores GamesSource and GamesPath beside the
# unchanged JSON text; a typed path turns Play to "My games" and the status
# line follows it; while a 64 MB file is read the window answers and paints
# and Cancel closes it (the time it took is in the driver's report).
# The screenshots settings-96dpi.png, settings-controls.png and
# settings-games.png are kept.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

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
tw_run_settings_driver "/c:1234 opens the window" close
tw_expect_ended "/c:1234, close box"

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

tw_clear_settings
tw_start_saver /c
tw_run_settings_driver "a key that refuses writing" unwritable
tw_expect_ended "/c, failed save, Cancel"

tw_clear_settings
tw_finish
