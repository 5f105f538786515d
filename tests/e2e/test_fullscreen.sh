#!/usr/bin/env bash
# Full-screen run: the board is on screen within 2 s of the start, the window
# covers the whole screen, and a key press or a mouse click ends the saver
# with status 0 within 1 s.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

read -r screen_w screen_h < <(tw_screen_size)
tw_clear_settings
tw_warm_up
xdotool mousemove $((screen_w / 2)) $((screen_h / 2))

# Pixel checks on one screenshot of the full-screen saver.
check_fullscreen_picture() {
  local png=$1
  # The board: squares in pure black and white around the middle of the screen.
  tw_check_board "$png" "$((screen_w / 2))x$((screen_h / 2))+$((screen_w / 4))+$((screen_h / 4))" \
    "board in the centre of the screen"

  # Perspective: seen from above one side, the board narrows with distance,
  # so a row of squares a quarter of the way down the board shows fewer
  # white pixels than a row three quarters of the way down.
  local rows
  rows=$(convert "$png" -fill black +opaque white -colorspace gray -scale "1x${screen_h}!" -depth 16 txt:- |
    awk -F'[,:( ]+' 'NR > 1 { v[$2] = $3 / 65535 }
      END {
        first = -1
        for (y = 0; y in v; y++) if (v[y] > 0.02) { if (first < 0) first = y; last = y }
        if (first < 0) { print "0 0 0"; exit }
        far = int(first + (last - first) * 0.25); near = int(first + (last - first) * 0.75)
        printf "%.3f %.3f %d\n", v[far], v[near], (v[far] > 0 && v[near] >= 1.1 * v[far]) }')
  local far_share near_share widens
  read -r far_share near_share widens <<<"$rows"
  if [ "$widens" = 1 ]; then
    tw_pass "perspective: white share of a far row $far_share, of a near row $near_share"
  else
    tw_fail "perspective: white share of a far row $far_share, of a near row $near_share (expected the near row 10% wider); see $png"
  fi

  # The frame outline: thin white lines. Opening the pure-white mask with a
  # 3x3 square removes everything narrower than 3 px; what is left over are
  # the lines, and at least one of them must be long.
  local thin longest
  thin="$TW_OUT/$(basename "$png" .png)-thin-white.png"
  convert "$png" -fill black +opaque white \( +clone -morphology Open Square:1 \) \
    -compose difference -composite -threshold 50% "$thin"
  longest=$(convert "$thin" -define connected-components:verbose=true \
    -define connected-components:area-threshold=20 -connected-components 8 null: 2>/dev/null |
    awk '$NF ~ /255|white|FFFFFF/ { split($2, g, /[x+]/); m = g[1] > g[2] ? g[1] : g[2]; if (m > best) best = m }
         END { print best + 0 }')
  if [ "$longest" -ge $((screen_w / 8)) ]; then
    tw_pass "white frame lines: the longest thin white line spans $longest px"
  else
    tw_fail "white frame lines: the longest thin white line spans only $longest px; see $thin"
  fi

  # Nothing but black far from the board: the four corners of the screen.
  local corner x y n bad=""
  for corner in "0 0" "$((screen_w - 24)) 0" "0 $((screen_h - 24))" "$((screen_w - 24)) $((screen_h - 24))"; do
    read -r x y <<<"$corner"
    n=$(tw_count_colour "$png" "24x24+$x+$y" 000000)
    [ "$n" -eq 576 ] || bad="$bad ($x,$y): $n of 576 black;"
  done
  if [ -z "$bad" ]; then
    tw_pass "the corners of the screen are black"
  else
    tw_fail "corners not black:$bad see $png"
  fi
}

# Full-screen window of the saver class title, covering the screen.
check_window_covers_screen() {
  local geometry
  geometry=$(xdotool getwindowgeometry "$TW_WINDOW" 2>/dev/null | awk '/Position|Geometry/ { printf "%s ", $2 }')
  if [ "$geometry" = "0,0 ${screen_w}x${screen_h} " ]; then
    tw_pass "$1: the window covers the screen (position and size $geometry)"
  else
    tw_fail "$1: window position and size are '$geometry', expected 0,0 ${screen_w}x${screen_h}"
  fi
}

# --- /s: the board within 2 s, then a key press ends the saver ------------
tw_start_saver /s
start=$TW_SAVER_START_MS
if tw_wait_window '^Tarrowind$' 2; then
  tw_log "saver window after $(($(tw_now_ms) - start)) ms"
  check_window_covers_screen "/s"
else
  tw_fail "/s: no visible window named Tarrowind within 2 s"
fi
# The screenshot is taken 2 s after the start.
tw_sleep_until "$((start + $(tw_limit_ms 2)))"
shot=$(tw_screenshot fullscreen-at-2s)
tw_log "screenshot $shot"
check_fullscreen_picture "$shot"

if tw_alive "$TW_SAVER_PID"; then
  sleep 1
  tw_screenshot fullscreen-before-key >/dev/null
fi
tw_key_ends_saver || tw_screenshot fullscreen-after-key >/dev/null

# --- /p without a window handle runs full screen; a click ends it --------
tw_start_saver /p
if tw_wait_window '^Tarrowind$' 5; then
  check_window_covers_screen "/p without handle"
  sleep 1.5
  tw_screenshot preview-without-handle >/dev/null
  xdotool click 1
  if tw_wait_exit "$TW_SAVER_PID" 1; then
    if [ "$TW_EXIT_STATUS" -eq 0 ]; then
      tw_pass "a mouse click ended the saver after $TW_WAITED_MS ms with status 0"
    else
      tw_fail "a mouse click ended the saver with status $TW_EXIT_STATUS"
    fi
  else
    tw_fail "the saver was still running 1 s after a mouse click"
  fi
else
  tw_fail "/p without handle: no visible full-screen window named Tarrowind"
fi

tw_finish
