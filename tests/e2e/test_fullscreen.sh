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
  local png=$1 white='r == 255 && g == 255 && b == 255'
  # The board: squares in pure black and white around the middle of the screen.
  tw_check_board "$png" "$((screen_w / 2))x$((screen_h / 2))+$((screen_w / 4))+$((screen_h / 4))" \
    "board in the centre of the screen"

  # Perspective: seen from above one side, the board narrows with distance,
  # so a row of squares a quarter of the way down the board shows fewer
  # white pixels than a row three quarters of the way down. The board is the
  # last band of rows, below the title (which shows once the saver has run
  # a while). The frame outline: thin white lines, at least one of them long.
  local scene far near longest
  scene=$(tw_image "$png" bands all | tail -n 1 | cut -d' ' -f1)
  { read -r far near; read -r longest; } < <(tw_image "$png" \
    row-shares "${screen_w}x$((screen_h - ${scene:-0}))+0+${scene:-0}" "$white" 0.25 0.75 -- \
    longest-thin all "$white")
  if [ "${far:-0}" -gt 0 ] && [ $((near * 10)) -ge $((far * 11)) ]; then
    tw_pass "perspective: white share of a far row $far/1000, of a near row $near/1000"
  else
    tw_fail "perspective: white share of a far row $far/1000, of a near row $near/1000 (expected the near row 10% wider); see $png"
  fi
  if [ "${longest:-0}" -ge $((screen_w / 8)) ]; then
    tw_pass "white frame lines: the longest thin white line spans $longest px"
  else
    tw_fail "white frame lines: the longest thin white line spans only $longest px; see $png"
  fi

  # Nothing but black far from the board: the four corners of the screen.
  local corners=("0 0" "$((screen_w - 24)) 0" "0 $((screen_h - 24))" "$((screen_w - 24)) $((screen_h - 24))")
  local corner queries=() counts n i bad=""
  for corner in "${corners[@]}"; do
    queries+=(colour "24x24+${corner% *}+${corner#* }" 000000 --)
  done
  mapfile -t counts < <(tw_image "$png" "${queries[@]}")
  for i in "${!corners[@]}"; do
    n=${counts[$i]:-0}
    [ "$n" -eq 576 ] || bad="$bad (${corners[$i]/ /,}): $n of 576 black;"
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
# The board is on screen once the first frame is complete, that is when the
# second swap begins.
if tw_wait_for "$(awk -v ms=$((start + $(tw_limit_ms 2) - $(tw_now_ms))) 'BEGIN { print (ms > 0 ? ms : 0) / 1000 }')" \
  tw_frames_at_least 2; then
  tw_pass "/s: the first frame was shown $(($(tw_now_ms) - start)) ms after the start"
else
  tw_fail "/s: no frame shown within 2 s of the start ($(tw_count_swaps "$TW_SAVER_LOG") swaps)"
fi
# The screenshot is taken once the render loop has shown frames of its own
# after the first one, near the camera's starting pose (a stretched time
# limit must not turn the camera further before the picture is judged).
tw_wait_frames 2 30
tw_wait_more_frames 2 30
shot=$(tw_screenshot fullscreen-shown)
tw_log "screenshot $shot"
check_fullscreen_picture "$shot"
tw_key_ends_saver || tw_screenshot fullscreen-after-key >/dev/null

# --- A mouse click ends the saver -----------------------------------------
tw_start_saver /s
if tw_wait_window '^Tarrowind$' 30; then
  tw_wait_frames 2 30 || tw_fail "/s: no frame shown in 30 s"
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
  tw_fail "/s: no visible full-screen window named Tarrowind"
fi

tw_finish
