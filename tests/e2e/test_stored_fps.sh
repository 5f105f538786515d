#!/usr/bin/env bash
# The frame-rate limit comes from the settings stored in the registry: with
# {"fps":10} the saver shows no more than 10 frames a second, and with an
# out-of-range value it is held at the lower limit of 10 as well. Frames are
# counted from Wine's log of buffer swaps.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

read -r screen_w screen_h < <(tw_screen_size)
tw_warm_up
xdotool mousemove $((screen_w / 2)) $((screen_h / 2))

window_s=4
# Stored text, and the fewest frames per second that show the value was
# applied: 3 is raised to the lower limit of 10, so clearly more than 3
# frames a second must appear.
for case in '{"fps":10} 1' '{"fps":3} 4'; do
  read -r stored least_fps <<<"$case"
  tw_set_settings "$stored"
  tw_start_saver /s
  if ! tw_wait_window '^Tarrowind$' 30; then
    tw_fail "$stored: no visible window named Tarrowind"
    continue
  fi
  # Counting starts once the first frames are out.
  tw_wait_frames 3 30 || tw_fail "$stored: fewer than 3 frames in 30 s"
  f0=$(tw_count_swaps "$TW_SAVER_LOG")
  t0=$(tw_now_ms)
  sleep "$window_s"
  f1=$(tw_count_swaps "$TW_SAVER_LOG")
  t1=$(tw_now_ms)
  frames=$((f1 - f0))
  # One frame per 100 ms period, one more at the edge of the window, and up
  # to two that catch up on a late schedule.
  most=$(((t1 - t0) * 10 / 1000 + 3))
  least=$(((t1 - t0) * least_fps / 1000))
  if [ "$frames" -ge "$least" ] && [ "$frames" -le "$most" ]; then
    tw_pass "$stored: $frames frames in $((t1 - t0)) ms (allowed $least to $most)"
  else
    tw_fail "$stored: $frames frames in $((t1 - t0)) ms, expected $least to $most; see $TW_SAVER_LOG"
  fi
  tw_screenshot "stored-$(echo "$stored" | tr -dc 'a-z0-9')" >/dev/null
  xdotool key space
  tw_wait_exit "$TW_SAVER_PID" 5 || tw_fail "$stored: the saver did not end after a key press"
done
tw_clear_settings

tw_finish
