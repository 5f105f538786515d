#!/usr/bin/env bash
# The settings window on a display of 144 DPI (Wine's LogPixels): every
# position and size, the window's size and the fonts grow by 144/96, and the
# whole window still fits, unclipped, on a 1600x1200 screen. Runs on a
# display and in a Wine prefix of its own, so the changed DPI reaches no other
# check. The screenshot settings-144dpi.png is kept.
if [ -z "${TW_HIDPI_ENVIRONMENT:-}" ] && [ $# -ge 2 ]; then
  exec env -u DISPLAY -u WINEPREFIX TW_HIDPI_ENVIRONMENT=1 TW_SCREEN=1600x1200x24 \
    "$(cd "$(dirname "$0")/../.." && pwd)/tools/with-wine-env" bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
tw_init "$@"

dpi=144
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
  tw_fail "could not set LogPixels"
tw_clear_settings
tw_warm_up

tw_start_saver /c
tw_run_settings_driver "layout at $dpi DPI" layout "$dpi"

# The whole window lies on the screen (xwininfo gives the X window's place).
png=$(tw_screenshot "settings-${dpi}dpi")
if tw_wait_window '^Tarrowind - Settings$' 5; then
  read -r wx wy ww wh < <(xwininfo -id "$TW_WINDOW" |
    awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
         /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }')
  read -r sw sh < <(tw_screen_size)
  if [ "$wx" -ge 0 ] && [ "$wy" -ge 0 ] && [ $((wx + ww)) -le "$sw" ] && [ $((wy + wh)) -le "$sh" ]; then
    tw_pass "the ${ww}x${wh} window lies inside the ${sw}x${sh} screen at $wx,$wy"
  else
    tw_fail "the ${ww}x${wh} window at $wx,$wy leaves the ${sw}x${sh} screen; see $png"
  fi
else
  tw_fail "no X window named 'Tarrowind - Settings'"
fi

tw_run_settings_driver "close box" close
tw_expect_ended "close box"
tw_finish
