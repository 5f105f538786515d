#!/usr/bin/env bash
# measure-title.sh [GAMES] [FRAMES]
#
# Runs build/windows/title_timing.exe full screen under Wine on a virtual
# 1280x1024 display and prints its figures: the time to build one title
# (text rasters, composition, texture upload) over GAMES games (default 40),
# and the time of a whole frame, drawn and swapped, with the title shown and
# without it, over FRAMES frames each (default 600), in alternating blocks.
#
# OpenGL is Mesa's software renderer here, so the figures measure this
# machine's processor, not a graphics card.
set -euo pipefail

root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
exe=$root/build/windows/title_timing.exe
if [ ! -f "$exe" ]; then
  echo "measure-title: building $exe"
  (cd "$root" && cmake --preset windows >/dev/null && cmake --build --preset windows --target title_timing)
fi
if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  exec "$root/tools/with-wine-env" bash "$(readlink -f "$0")" "$@"
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
echo "Tarrowind title timing, Wine + Mesa software OpenGL, $(nproc) cores"
wine "$exe" "${1:-40}" "${2:-600}" | tr -d '\r' | sed 's/^/  /'
