#!/usr/bin/env bash
# Full-screen run and the mouse: once the grace period is over, the cursor
# may wander up to 5 px from where it rested on either axis without ending
# the saver; the reference point stays put, so a last 1 px step that takes it
# 6 px away ends the saver with status 0.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

read -r screen_w screen_h < <(tw_screen_size)
rest_x=$((screen_w / 2))
rest_y=$((screen_h / 2))
# The frame rate the grace period is counted in.
fps=60
tw_clear_settings
tw_set_settings "{\"fps\":$fps}"
tw_warm_up

# The cursor rests before the saver starts.
xdotool mousemove "$rest_x" "$rest_y"
tw_start_saver /s
if ! tw_wait_window '^Tarrowind$' 30; then
  tw_fail "no visible window named Tarrowind"
  tw_finish
fi
# The 900 ms grace period runs on the saver's own clock from its start. The
# render loop starts after that and never draws a frame before its time on
# the schedule, so its frame 1 + 0.9 fps comes 0.9 s after the start at the
# earliest; with the frame drawn before the loop, that is the shown frame
# 2 + 0.9 fps. Two more frames then mean the loop has tested the mouse once
# the grace period was over and taken its reference point.
after_grace=$((2 + (9 * fps + 9) / 10))
tw_wait_frames "$after_grace" 30 || tw_fail "fewer than $after_grace frames in 30 s"
tw_wait_more_frames 2 30 || tw_fail "no frames after the grace period"
if ! tw_alive "$TW_SAVER_PID"; then
  tw_fail "the saver ended while the cursor was at rest"
  tw_finish
fi

# Offsets from the resting point, in this order, that stay in the dead zone.
for offset in "5 0" "-5 0" "0 5" "0 -5" "5 5" "-5 -5" "5 -5"; do
  read -r dx dy <<<"$offset"
  xdotool mousemove $((rest_x + dx)) $((rest_y + dy))
  # Two frames later the loop has read the move.
  tw_wait_more_frames 2 30
  if tw_alive "$TW_SAVER_PID"; then
    tw_pass "cursor at ($dx, $dy) from its rest: still running"
  else
    tw_fail "cursor at ($dx, $dy) from its rest ended the saver"
    tw_finish
  fi
done
tw_screenshot mouse-in-dead-zone >/dev/null

# One more pixel on y: 6 px from the rest point, though only 1 px from the
# previous position.
xdotool mousemove $((rest_x + 5)) $((rest_y - 6))
if tw_wait_exit "$TW_SAVER_PID" 1; then
  if [ "$TW_EXIT_STATUS" -eq 0 ]; then
    tw_pass "cursor at (5, -6) from its rest ended the saver after $TW_WAITED_MS ms with status 0"
  else
    tw_fail "cursor at (5, -6) ended the saver with status $TW_EXIT_STATUS"
  fi
else
  tw_fail "the saver was still running 1 s after the cursor moved 6 px from its rest"
  tw_screenshot mouse-6px-still-running >/dev/null
fi

tw_finish
