#!/usr/bin/env bash
# The display switched off and on while the full-screen saver runs: a
# display-off notification (WM_POWERBROADCAST with the console display state,
# as Windows sends it) stops the frames within a second, after which the
# saver's processor use stays below 1% of a core; display-on brings the
# frames back within a second; a key then ends the saver with status 0.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

hz=$(getconf CLK_TCK)
notify() {
  local out
  out=$(wine "$TW_BUILD/power_notify.exe" "$1" 2>/dev/null | tr -d '\r')
  tw_log "$out"
  [ "${out#sent "$1"}" != "$out" ]
}
# cpu_share PID SECONDS: processor use of PID measured over the next SECONDS
# (scaled), in % of one core (two decimals).
cpu_share() {
  local c0 c1
  c0=$(tw_cpu_ticks "$1")
  tw_sleep "$2"
  c1=$(tw_cpu_ticks "$1")
  awk -v c=$((c1 - c0)) -v hz="$hz" -v s="$2" -v k="${TW_E2E_TIME_SCALE:-1}" \
    'BEGIN { printf "%.2f\n", 100 * c / hz / (s * k) }'
}

tw_clear_settings
tw_warm_up
read -r screen_w screen_h < <(tw_screen_size)
xdotool mousemove $((screen_w / 2)) $((screen_h / 2))
tw_start_saver /s
if ! tw_wait_window '^Tarrowind$' 30; then
  tw_fail "no visible window named Tarrowind"
  tw_finish
fi
tw_wait_frames 10 30 || tw_fail "fewer than 10 frames in 30 s"
on_share=$(cpu_share "$TW_SAVER_PID" 2)
tw_log "display on: the saver uses $on_share% of a core"

# --- display off -----------------------------------------------------------
if ! notify off; then
  tw_fail "the display-off notification could not be sent"
  tw_finish
fi
# The notification was sent, not posted: the saver has handled it when it
# returns. The frames have stopped once none has come for a quarter of a
# second; the last one may come at most a second after the notification.
if tw_wait_frames_stop 0.25 1.25 && [ "$TW_WAITED_MS" -le "$(tw_limit_ms 1)" ]; then
  tw_pass "display off: the last frame came $TW_WAITED_MS ms after the notification"
else
  tw_fail "display off: frames still came a second after the notification"
fi
frames_before=$(tw_count_swaps "$TW_SAVER_LOG")
off_share=$(cpu_share "$TW_SAVER_PID" 4)
frames_off=$(($(tw_count_swaps "$TW_SAVER_LOG") - frames_before))
if awk -v p="$off_share" 'BEGIN { exit !(p < 1) }'; then
  tw_pass "display off: once the frames stopped the saver uses $off_share% of a core (on: $on_share%)"
else
  tw_fail "display off: the saver still uses $off_share% of a core (on: $on_share%)"
fi
if [ "$frames_off" -eq 0 ]; then
  tw_pass "display off: no frame shown in 4 s"
else
  tw_fail "display off: $frames_off frames shown in 4 s"
fi
tw_screenshot display-off >/dev/null

# --- display on again --------------------------------------------------------
frames_before=$(tw_count_swaps "$TW_SAVER_LOG")
notify on || tw_fail "the display-on notification could not be sent"
if tw_wait_for 1 tw_frames_at_least $((frames_before + 1)); then
  tw_pass "display on: frames again after $TW_WAITED_MS ms"
else
  tw_fail "display on: no frame within 1 s"
fi
tw_wait_more_frames 3 30 || tw_fail "display on: fewer than 3 frames in 30 s"
shot=$(tw_screenshot display-on-again)
tw_check_board "$shot" "$((screen_w / 2))x$((screen_h / 2))+$((screen_w / 4))+$((screen_h / 4))" \
  "board shown again after display-on"

tw_key_ends_saver
tw_finish
