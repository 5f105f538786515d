#!/usr/bin/env bash
# measure-fps.sh [SECONDS] [PATH TO Tarrowind.scr]
#
# Runs the full-screen saver under Wine on a virtual 1280x1024 display with
# the frame-rate limit stored as 60 and then as 30, and reports for each the
# frame rate achieved and the processor time used over SECONDS (default 10).
#
# Frames are counted from outside the program: with WINEDEBUG=+wgl Wine logs
# one glxdrv_wglSwapBuffers line for every buffer swap, that is for every
# frame shown. Processor time is utime + stime of the saver's process (all
# its threads, Mesa's rendering threads included) from /proc; 100% is one
# core fully busy.
#
# Note that OpenGL is Mesa's software renderer here, so the figures measure
# this machine's processor, not a graphics card.
set -euo pipefail

root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
seconds=${1:-10}
scr=${2:-$root/build/windows/Tarrowind.scr}

if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  if [ ! -f "$scr" ]; then
    echo "measure-fps: building $scr"
    (cd "$root" && cmake --preset windows >/dev/null && cmake --build --preset windows --target Tarrowind)
  fi
  exec "$root/tools/with-wine-env" bash "$(readlink -f "$0")" "$seconds" "$(readlink -f "$scr")"
fi

# shellcheck source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
ticks_per_second=$(getconf CLK_TCK)
work=$(mktemp -d /tmp/tw-fps.XXXXXX)
saver_pid=""
cleanup() {
  if [ -n "$saver_pid" ] && [ -e "/proc/$saver_pid" ]; then kill "$saver_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
# The X server copies every frame to the screen; its share is shown apart.
x_ticks() {
  if [ -n "${TW_XVFB_PID:-}" ] && [ -e "/proc/$TW_XVFB_PID/stat" ]; then cpu_ticks "$TW_XVFB_PID"; else echo 0; fi
}

# A fresh Wine prefix keeps working in the background for a while after its
# first program starts (font and registry set-up); one unmeasured run of the
# saver gets that out of the way, so it is not counted against the frame rate.
WINEDEBUG=-all wine "$scr" /s >/dev/null 2>&1 &
saver_pid=$!
sleep 8
xdotool key space
wait "$saver_pid" 2>/dev/null || true
saver_pid=""

results=()
for fps in 60 30; do
  WINEDEBUG=-all tw_set_settings "{\"fps\":$fps}"
  log="$work/saver-$fps.log"
  xdotool mousemove 640 512
  WINEDEBUG=-all,+wgl wine "$scr" /s >"$log" 2>&1 &
  saver_pid=$!

  # Start counting once frames flow and the start-up work is behind.
  for _ in $(seq 300); do
    [ "$(tw_count_swaps "$log")" -gt 0 ] && break
    sleep 0.1
  done
  if [ "$(tw_count_swaps "$log")" -eq 0 ]; then
    echo "measure-fps: no frame from the saver within 30 s (fps $fps)" >&2
    exit 1
  fi
  sleep 2

  t0=$(tw_now_ms); f0=$(tw_count_swaps "$log"); c0=$(cpu_ticks "$saver_pid"); x0=$(x_ticks)
  sleep "$seconds"
  t1=$(tw_now_ms); f1=$(tw_count_swaps "$log"); c1=$(cpu_ticks "$saver_pid"); x1=$(x_ticks)

  xdotool key space
  for _ in $(seq 100); do
    tw_alive "$saver_pid" || break
    sleep 0.05
  done
  wait "$saver_pid" 2>/dev/null || true
  saver_pid=""

  results+=("$(awk -v fps="$fps" -v f=$((f1 - f0)) -v ms=$((t1 - t0)) -v c=$((c1 - c0)) -v x=$((x1 - x0)) \
    -v hz="$ticks_per_second" -v xvfb="${TW_XVFB_PID:-}" 'BEGIN {
      s = ms / 1000
      printf "limit %2d fps: %5.1f frames/s achieved (%d frames in %.1f s); saver CPU %5.1f%% of one core", fps, f / s, f, s, 100 * c / hz / s
      if (xvfb != "") printf ", Xvfb %5.1f%%", 100 * x / hz / s
    }')")
done

echo
echo "Tarrowind frame rate, full screen 1280x1024, Wine + Mesa software OpenGL, $(nproc) cores"
printf '  %s\n' "${results[@]}"
