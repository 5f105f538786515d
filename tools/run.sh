#!/usr/bin/env bash
# Builds Tarrowind.scr and shows it.
#
# With a working X display (DISPLAY set and reachable) the saver runs full
# screen on it until a key is pressed. Without one it runs for about 10 s on
# a virtual display, and screenshots taken along the way are saved under
# out/screenshots/.
set -euo pipefail

root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
scr="$root/build/windows/Tarrowind.scr"
shots="$root/out/screenshots"
# shellcheck source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"

# Second stage: inside tools/with-wine-env, on its virtual display.
if [ "${1:-}" = "--on-virtual-display" ]; then
  mkdir -p "$shots"
  rm -f "$shots"/tarrowind-*.png
  xdotool mousemove 640 512
  wine "$scr" /s &
  pid=$!
  start=$(date +%s)
  taken=()
  TW_OUT=$shots
  for at in 2 4 6 8 10; do
    while [ $(($(date +%s) - start)) -lt "$at" ]; do sleep 0.1; done
    taken+=("$(tw_screenshot "tarrowind-${at}s")")
  done
  xdotool key space
  if tw_wait_exit "$pid" 10; then
    status=$TW_EXIT_STATUS
  else
    echo "run: the saver did not end after a key press; stopping it" >&2
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    status=1
  fi
  echo
  echo "Screenshots of the saver (virtual 1280x1024 display):"
  printf '  %s\n' "${taken[@]}"
  echo "The saver ended with status $status."
  exit "$status"
fi

bash "$root/tools/setup.sh"
cmake --preset windows -S "$root" >/dev/null
cmake --build --preset windows --target Tarrowind -j "$(nproc)"

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "Showing Tarrowind on $DISPLAY; press a key to end it."
  exec wine "$scr" /s
fi

echo "No usable X display: running Tarrowind for 10 s on a virtual one."
exec "$root/tools/with-wine-env" bash "$root/tools/run.sh" --on-virtual-display
