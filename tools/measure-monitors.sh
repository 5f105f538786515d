#!/usr/bin/env bash
# measure-monitors.sh [SECONDS] [PATH TO Tarrowind.scr]
#
# Frame time of the full-screen saver with one monitor (1024x768) and with
# two side by side (1024x768 and 800x600), each on a display nested in a
# virtual one (Xephyr with Xinerama, see tests/e2e/lib.sh), with the
# frame-rate limit stored as 60. For each it reports the frame rate achieved
# over SECONDS (default 10) and the saver's processor time per frame (all
# its threads, Mesa's rendering threads included, from /proc).
#
# OpenGL is Mesa's software renderer here, so the figures measure this
# machine's processor, not a graphics card.
set -uo pipefail

root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
seconds=${1:-10}
scr=$(readlink -f "${2:-$root/build/windows/Tarrowind.scr}")

if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  exec "$root/tools/with-wine-env" bash "$(readlink -f "$0")" "$seconds" "$scr"
fi

source "$root/tests/e2e/lib.sh"
out=$(mktemp -d /tmp/tw-monitors.XXXXXX)
tw_init "$scr" "$out" >/dev/null
hz=$(getconf CLK_TCK)
host_display=$DISPLAY
host_prefix=$WINEPREFIX

# measure NAME HEAD...: one run on a nested display with these heads.
measure() {
  local name=$1 f0 f1 c0 c1 t0 t1
  shift
  export DISPLAY=$host_display WINEPREFIX=$host_prefix
  tw_use_nested_display "$@" >/dev/null || { echo "$name: no nested display"; return 1; }
  tw_set_settings '{"fps":60}'
  # One unmeasured run: a fresh prefix finishes its own set-up meanwhile.
  tw_start_saver /s >/dev/null
  sleep 8
  tw_cleanup_saver
  TW_SAVER_WINEDEBUG=-all,+wgl tw_start_saver /s >/dev/null
  tw_wait_frames 10 60 || { echo "$name: no frames"; tw_cleanup; return 1; }
  sleep 2
  t0=$(tw_now_ms); f0=$(tw_count_swaps "$TW_SAVER_LOG"); c0=$(tw_cpu_ticks "$TW_SAVER_PID")
  sleep "$seconds"
  t1=$(tw_now_ms); f1=$(tw_count_swaps "$TW_SAVER_LOG"); c1=$(tw_cpu_ticks "$TW_SAVER_PID")
  tw_cleanup
  awk -v name="$name" -v f=$((f1 - f0)) -v ms=$((t1 - t0)) -v c=$((c1 - c0)) -v hz="$hz" 'BEGIN {
    s = ms / 1000
    printf "  %-34s %5.1f frames/s, %6.1f ms per frame, saver CPU %5.1f ms per frame (%5.1f%% of a core)\n",
      name, f / s, 1000 * s / f, 1000 * c / hz / f, 100 * c / hz / s }'
}

# Ends the running saver with a key press (or by its pid when that fails).
tw_cleanup_saver() {
  xdotool key space
  tw_wait_exit "$TW_SAVER_PID" 5 || kill "$TW_SAVER_PID" 2>/dev/null
  wait "$TW_SAVER_PID" 2>/dev/null
}

echo "Tarrowind full screen, limit 60 fps, Wine + Mesa software OpenGL, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
measure "one monitor 1024x768" 1024x768+0+0
measure "two monitors 1024x768 + 800x600" 1024x768+0+0 800x600+1024+0
rm -rf "$out"
