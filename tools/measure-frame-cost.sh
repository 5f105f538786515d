#!/usr/bin/env bash
# measure-frame-cost.sh [-r RUNS] [-n FRAMES] [-s STYLES] [-w] [-f] [-g] [BASELINE.scr ...]
#
# Processor time per frame of the full-screen saver under Wine on a virtual
# 1280x1024 display with Mesa's software OpenGL (llvmpipe, LP_NUM_THREADS=2),
# in each drawing style, with the default settings otherwise:
#
#   default      solid with the line overlay, faceted, high detail
#   smoothed     solid with the line overlay, smoothed, high detail
#   solid        solid, faceted          solid-smoothed   solid, smoothed
#   wireframe    lines that invert what lies beneath
#   low          solid with the line overlay, faceted, low detail
#   hand         the default style with the moving hand shown; only the
#                hand is left out (the same frames without it)
#
# (-s "default solid" picks some). A style may name display choices stored
# beside the settings after a colon, comma-separated ("default:BoardSet=2",
# "solid:BoardSet=1,MarkLastMove=0"); without them none are stored (the
# defaults). With -f each style's whole frame also runs with what follows
# the game (the move line, the last move's tints and the evaluation bar: the
# stored ShowMoves, MarkLastMove and EvaluationBar) all on and all off, side
# by side in the same rounds; their cost is the difference. For each style
# the measuring build of the saver (build/windows/measured_saver.scr, the
# saver itself with the passes named in TW_LEAVE_OUT left out) runs whole
# and then (unless -w: whole frames only) with each of the style's passes
# left out in turn; a pass's share is what leaving it out saves, over the
# whole frame. Every BASELINE.scr given (another build of
# the saver, say before a change) runs whole beside it, and so does
# build/windows/minimal_wgl.exe, which only clears and swaps ("clear+swap")
# or also draws a flat board ("clear+board+swap").
#
# With -g every program plays the same game instead of the famous games in
# a random order: the end of Morphy's Opera game (Paris 1858, from 10. Nxb5,
# read as the user's games), with a fixed gap of 0.5 s between moves, so
# that every run draws the same moments (a capture, its glow and burst, the
# captured rows, the title) and the figures vary less from run to run.
#
# The display choices stored beside the settings are the defaults (shadows
# on, reflections off), or those TW_MEASURE_DISPLAY_CHOICES names
# ("Shadows=0 Reflections=1"); the solid styles' shadows and reflections are
# passes of their own, left out in turn like the others.
#
# Each measurement starts the program, lets 100 frames go by (start-up and
# the title's fonts behind it), then counts FRAMES buffer swaps (default 250)
# from Wine's log (WINEDEBUG=+wgl: one glxdrv_wglSwapBuffers line per frame)
# and reads the process's utime + stime from /proc/PID/stat (every thread,
# Mesa's raster threads included) at both ends. The programs take turns
# within each of RUNS rounds (default 3) and the medians are printed, in ms
# of processor time per frame, with the load average before and after: the
# machine may be shared, so compare the figures of one run only.
set -euo pipefail

root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
build=$root/build/windows
runs=3
frames=250
styles="default smoothed solid solid-smoothed wireframe low"
whole_only=""
following=0
fixed_game=0
while getopts "r:n:s:wfg" opt; do
  case $opt in
    f) following=1 ;;
    g) fixed_game=1 ;;
    r) runs=$OPTARG ;;
    n) frames=$OPTARG ;;
    s) styles=$OPTARG ;;
    w) whole_only=-w ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
baselines=("$@")

if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  if [ ! -f "$build/measured_saver.scr" ] || [ ! -f "$build/minimal_wgl.exe" ]; then
    echo "measure-frame-cost: building measured_saver.scr and minimal_wgl.exe"
    (cd "$root" && cmake --preset windows >/dev/null && cmake --build --preset windows --target measured_saver minimal_wgl)
  fi
  full=()
  for s in "${baselines[@]}"; do full+=("$(readlink -f "$s")"); done
  flags=()
  [ -n "$whole_only" ] && flags+=(-w)
  [ "$following" = 1 ] && flags+=(-f)
  [ "$fixed_game" = 1 ] && flags+=(-g)
  exec "$root/tools/with-wine-env" bash "$(readlink -f "$0")" -r "$runs" -n "$frames" -s "$styles" "${flags[@]}" "${full[@]}"
fi

# shellcheck source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export LP_NUM_THREADS=2
ticks_per_second=$(getconf CLK_TCK)
measured=$build/measured_saver.scr
minimal=$build/minimal_wgl.exe
work=$(mktemp -d /tmp/tw-frame-cost.XXXXXX)
pid=""
cleanup() {
  if [ -n "$pid" ] && [ -e "/proc/$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

common='"fps":50'
if [ "$fixed_game" = 1 ]; then
  common+=',"move_gap_mode":0,"move_gap_sec":0.5'
  mkdir -p "$WINEPREFIX/drive_c/tarrowind-measure"
  cat >"$WINEPREFIX/drive_c/tarrowind-measure/opera.pgn" <<'PGN'
[Event "Paris"]
[Site "Paris FRA"]
[Date "1858.??.??"]
[White "Paul Morphy"]
[Black "Duke Karl / Count Isouard"]
[Result "1-0"]
[SetUp "1"]
[FEN "rn2kb1r/p3qppp/2p2n2/1p2p1B1/2B1P3/1QN5/PPP2PPP/R3K2R w KQkq b6 0 10"]

10. Nxb5 cxb5 11. Bxb5+ Nbd7 12. O-O-O Rd8 13. Rxd7 Rxd7 14. Rd1 Qe6
15. Bxd7+ Nxd7 16. Qb8+ Nxb8 17. Rd8# 1-0
PGN
  tw_reg_store 'HKCU\Software\Varnek\Tarrowind' GamesSource REG_DWORD 1
  tw_reg_store 'HKCU\Software\Varnek\Tarrowind' GamesPath REG_SZ 'C:\tarrowind-measure\opera.pgn'
fi

style_json() {
  case ${1%%:*} in
    default) echo "{$common}" ;;
    smoothed) echo "{$common,\"shading_style\":1}" ;;
    solid) echo "{$common,\"render_mode\":1}" ;;
    solid-smoothed) echo "{$common,\"render_mode\":1,\"shading_style\":1}" ;;
    wireframe) echo "{$common,\"render_mode\":0}" ;;
    low) echo "{$common,\"polygon_detail\":0}" ;;
    hand) echo "{$common,\"show_moving_hand\":true}" ;;
    *) echo "measure-frame-cost: unknown style $1" >&2; exit 2 ;;
  esac
}

style_passes() {
  [ -n "$whole_only" ] && return
  case ${1%%:*} in
    wireframe) echo "board board_slab board_frame inverse captured_inverse burst move_line title" ;;
    hand) echo "hand" ;;
    solid | solid-smoothed) echo "board board_slab board_frame shadows reflections solid captured_solid burst move_line title" ;;
    *) echo "board board_slab board_frame shadows reflections solid captured_solid overlay captured_overlay burst move_line title" ;;
  esac
}

# following 0|1: the stored display choices of what follows the game, all
# off or all on.
following_choices() {
  local name
  for name in ShowMoves MarkLastMove EvaluationBar; do
    tw_reg_store 'HKCU\Software\Varnek\Tarrowind' "$name" REG_DWORD "$1"
  done
}
clear_following_choices() {
  local name
  for name in ShowMoves MarkLastMove EvaluationBar; do
    tw_reg_remove 'HKCU\Software\Varnek\Tarrowind' "$name"
  done
}

cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

# wait_swaps LOG COUNT: waits (up to 120 s) until LOG holds COUNT swaps.
wait_swaps() {
  local deadline=$(($(tw_now_ms) + 120000))
  while [ "$(tw_count_swaps "$1")" -lt "$2" ]; do
    if [ "$(tw_now_ms)" -gt "$deadline" ] || ! tw_alive "$pid"; then return 1; fi
    sleep 0.05
  done
}

# measure NAME PROGRAM ARGS...: prints the ms of processor time per frame
# over `frames` swaps after the first 100.
measure() {
  local name=$1 log="$work/$1.log" f0 c0 f1 c1
  shift
  xdotool mousemove 640 512
  WINEDEBUG=-all,+wgl wine "$@" >"$log" 2>&1 &
  pid=$!
  if ! wait_swaps "$log" 100; then
    echo "measure-frame-cost: $name showed no 100 frames" >&2
    return 1
  fi
  f0=$(tw_count_swaps "$log"); c0=$(cpu_ticks "$pid")
  wait_swaps "$log" $((f0 + frames)) || { echo "measure-frame-cost: $name stopped" >&2; return 1; }
  f1=$(tw_count_swaps "$log"); c1=$(cpu_ticks "$pid")
  xdotool key space
  tw_wait_exit "$pid" 10 || kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  awk -v c=$((c1 - c0)) -v f=$((f1 - f0)) -v hz="$ticks_per_second" 'BEGIN { printf "%.2f\n", 1000 * c / hz / f }'
}

# One unmeasured start: a fresh prefix keeps working for a while after its
# first program starts.
tw_set_settings "{$common}"
measure warm-up "$measured" /s >/dev/null || true
# The display choices, stored once the fresh prefix has started a program.
for choice in ${TW_MEASURE_DISPLAY_CHOICES:-}; do
  tw_reg_store 'HKCU\Software\Varnek\Tarrowind' "${choice%%=*}" REG_DWORD "${choice#*=}"
done

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
declare -A figures
record() { figures[$1]="${figures[$1]:-} $2"; }
for round in $(seq "$runs"); do
  echo "measure-frame-cost: round $round of $runs" >&2
  record "minimal|clear" "$(measure minimal "$minimal" /frames 50)"
  record "minimal|board" "$(measure minimal-board "$minimal" /frames 50 /board)"
  for style in $styles; do
    tw_set_settings "$(style_json "$style")"
    case $style in *:*) tw_set_display_choices "$(echo "${style#*:}" | tr ',' ' ')" ;; *) tw_set_display_choices "" ;; esac
    for i in "${!baselines[@]}"; do
      record "$style|baseline$i" "$(measure "baseline$i-$style" "${baselines[$i]}" /s)"
    done
    record "$style|whole" "$(TW_LEAVE_OUT='' measure "$style" "$measured" /s)"
    if [ "$following" = 1 ]; then
      for on in 1 0; do
        following_choices "$on"
        record "$style|following$on" "$(TW_LEAVE_OUT='' measure "$style-following$on" "$measured" /s)"
      done
      clear_following_choices
    fi
    for pass in $(style_passes "$style"); do
      record "$style|-$pass" "$(TW_LEAVE_OUT=$pass measure "$style-$pass" "$measured" /s)"
    done
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
m() { echo "${figures[$1]:-}" | median; }

echo
echo "CPU ms per frame (process, all threads), Wine + llvmpipe LP_NUM_THREADS=2, 1280x1024, 50 fps limit;"
games="the famous games in a random order"
[ "$fixed_game" = 1 ] && games="one game (the end of the Opera game), moves 0.5 s apart"
echo "medians of $runs rounds of $frames frames, $games; load average $load_before before, $load_after after, $(nproc) cores"
printf '  %-22s %7s\n' "clear+swap" "$(m 'minimal|clear')" "clear+board+swap" "$(m 'minimal|board')"
for style in $styles; do
  whole=$(m "$style|whole")
  echo
  line=$(printf '  %-16s this build %6s' "$style" "$whole")
  for i in "${!baselines[@]}"; do
    b=$(m "$style|baseline$i")
    line+=$(awk -v b="$b" -v w="$whole" -v n="$(basename "$(dirname "$(dirname "$(dirname "${baselines[$i]}")")")")" \
      'BEGIN { printf "   %s %6s (this build %.2fx)", n, b, w / b }')
  done
  echo "$line"
  if [ "$following" = 1 ]; then
    on=$(m "$style|following1")
    off=$(m "$style|following0")
    awk -v on="$on" -v off="$off" \
      'BEGIN { printf "    %-18s on %6s   off %6s   cost %5.1f%%  (%+.2f ms)\n", "move line, tints, bar", on, off, 100 * (on - off) / off, on - off }'
  fi
  for pass in $(style_passes "$style"); do
    left=$(m "$style|-$pass")
    awk -v p="$pass" -v l="$left" -v w="$whole" \
      'BEGIN { printf "    %-18s without it %6s   share %5.1f%%  (%+.2f ms)\n", p, l, 100 * (w - l) / w, w - l }'
  done
done
