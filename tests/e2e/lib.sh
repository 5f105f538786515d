# shellcheck shell=bash disable=SC2034  # the TW_ variables are read by the check scripts
# Shared helpers for the end-to-end checks of Tarrowind.scr under Wine.
#
# A check script is called as: bash test_x.sh <path to Tarrowind.scr> <output dir>
# and starts with:
#   source "$(dirname "$0")/lib.sh"
#   tw_init "$@"
# tw_init runs the script again inside tools/with-wine-env when no X display
# and Wine prefix are set up yet. Every process a check starts is remembered
# and, if still running at the end, stopped by its pid.
#
# TW_E2E_TIME_SCALE (default 1) stretches every time limit, for machines that
# are busy with other work; the limits themselves are the product's.

TW_E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
TW_ROOT=$(cd "$TW_E2E_DIR/../.." && pwd)

TW_PIDS=()
TW_NESTED_XPID=""
TW_NESTED_PREFIX=""
TW_FAILURES=0
TW_SAVER_PID=""
TW_SAVER_START_MS=0
TW_EXIT_STATUS=""
TW_WINDOW=""

tw_log() { echo "[$(date +%H:%M:%S.%3N)] $*"; }

tw_fail() {
  echo "FAIL: $*"
  TW_FAILURES=$((TW_FAILURES + 1))
}

tw_pass() { echo "ok: $*"; }

tw_now_ms() { echo $(($(date +%s%N) / 1000000)); }

# A time limit in seconds (may be fractional) scaled by TW_E2E_TIME_SCALE, in ms.
tw_limit_ms() {
  awk -v s="$1" -v k="${TW_E2E_TIME_SCALE:-1}" 'BEGIN { printf "%d\n", s * k * 1000 }'
}

tw_sleep() {
  sleep "$(awk -v s="$1" -v k="${TW_E2E_TIME_SCALE:-1}" 'BEGIN { printf "%.3f\n", s * k }')"
}

# tw_sleep_until MS: sleeps until the tw_now_ms clock reaches MS.
tw_sleep_until() {
  local left=$(($1 - $(tw_now_ms)))
  [ "$left" -gt 0 ] && sleep "$(awk -v ms="$left" 'BEGIN { printf "%.3f\n", ms / 1000 }')"
  return 0
}

# tw_init <Tarrowind.scr> <output dir>
tw_init() {
  if [ $# -lt 2 ]; then
    echo "usage: bash $(basename "$0") <path to Tarrowind.scr> <output dir>" >&2
    exit 2
  fi
  if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
    exec "$TW_ROOT/tools/with-wine-env" bash "$0" "$@"
  fi
  TW_SCR=$(readlink -f "$1")
  TW_BUILD=$(dirname "$TW_SCR")
  TW_PREVIEW_HOST="$TW_BUILD/preview_host.exe"
  TW_SETTINGS_DRIVER="$TW_BUILD/settings_driver.exe"
  TW_OUT="$(readlink -m "$2")/$(basename "$0" .sh)"
  if [ ! -f "$TW_SCR" ]; then
    echo "no such file: $TW_SCR" >&2
    exit 2
  fi
  rm -rf "$TW_OUT"
  mkdir -p "$TW_OUT"
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  trap tw_cleanup EXIT
  tw_log "display $DISPLAY, prefix $WINEPREFIX, output $TW_OUT"
}

# Stops the processes this check started that are still running, and the
# nested display and its Wine prefix if tw_use_nested_display made them.
tw_cleanup() {
  local pid
  for pid in "${TW_PIDS[@]}"; do
    if tw_alive "$pid"; then
      kill "$pid" 2>/dev/null
      sleep 0.3
      tw_alive "$pid" && kill -9 "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null
  done
  TW_PIDS=()
  if [ -n "$TW_NESTED_PREFIX" ]; then
    # Every Wine process of this prefix, and only those.
    WINEPREFIX="$TW_NESTED_PREFIX" timeout 20 wineserver -k >/dev/null 2>&1
    WINEPREFIX="$TW_NESTED_PREFIX" timeout 20 wineserver -w >/dev/null 2>&1
    rm -rf "$TW_NESTED_PREFIX"
    TW_NESTED_PREFIX=""
  fi
  if [ -n "$TW_NESTED_XPID" ]; then
    kill "$TW_NESTED_XPID" 2>/dev/null
    wait "$TW_NESTED_XPID" 2>/dev/null
    TW_NESTED_XPID=""
  fi
}

# tw_use_nested_display SCREEN...: moves this check onto an X server nested in
# the current display: Xephyr with one head per SCREEN (WxH+X+Y, where the
# head sits on the joined screen), joined by Xinerama, and a fresh Wine
# prefix whose display driver reads the heads through Xinerama rather than
# XRandR, so that Windows sees one monitor per head. Exports DISPLAY and
# WINEPREFIX; tw_cleanup stops both. Returns 1 when the set-up fails.
tw_use_nested_display() {
  local screens=() head n tries=0
  for head in "$@"; do screens+=(-screen "$head"); done
  n=${TW_NESTED_DISPLAY_FIRST:-180}
  while [ -z "$TW_NESTED_XPID" ] && [ $tries -lt 20 ]; do
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
      n=$((n + 1)); continue
    fi
    tries=$((tries + 1))
    Xephyr ":$n" "${screens[@]}" +xinerama -nolisten tcp -noreset >"$TW_OUT/xephyr.log" 2>&1 &
    TW_NESTED_XPID=$!
    local up=0
    for _ in $(seq 100); do
      tw_alive "$TW_NESTED_XPID" || break
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then up=1; break; fi
      sleep 0.1
    done
    if [ "$up" -eq 0 ]; then
      kill "$TW_NESTED_XPID" 2>/dev/null
      wait "$TW_NESTED_XPID" 2>/dev/null
      TW_NESTED_XPID=""
      n=$((n + 1))
    fi
  done
  [ -n "$TW_NESTED_XPID" ] || { echo "could not start Xephyr; see $TW_OUT/xephyr.log" >&2; return 1; }
  export DISPLAY=":$n"

  TW_NESTED_PREFIX=$(mktemp -d /tmp/tw-wineprefix.XXXXXX)
  export WINEPREFIX="$TW_NESTED_PREFIX"
  timeout 180 wineboot -i >/dev/null 2>&1 || { echo "wineboot failed in $WINEPREFIX" >&2; return 1; }
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /t REG_SZ /d N /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  # The display driver reads these when a process starts: begin afresh.
  timeout 20 wineserver -k >/dev/null 2>&1
  timeout 20 wineserver -w >/dev/null 2>&1
  wineserver -p >/dev/null 2>&1
  tw_log "nested display $DISPLAY with heads $*, prefix $WINEPREFIX"
}

# tw_wait_frames COUNT SECONDS: waits until a saver started with
# TW_SAVER_WINEDEBUG=-all,+wgl has shown COUNT frames; returns 1 on timeout.
tw_wait_frames() {
  local deadline
  deadline=$(($(tw_now_ms) + $(tw_limit_ms "$2")))
  while [ "$(tw_count_swaps "$TW_SAVER_LOG")" -lt "$1" ]; do
    [ "$(tw_now_ms)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# tw_key_ends_saver: presses a key and checks that the running saver ends
# within 1 s with status 0.
tw_key_ends_saver() {
  if ! tw_alive "$TW_SAVER_PID"; then
    tw_fail "the saver ended on its own"
    return 1
  fi
  xdotool key space
  if ! tw_wait_exit "$TW_SAVER_PID" 1; then
    tw_fail "the saver was still running 1 s after a key press"
    return 1
  fi
  if [ "$TW_EXIT_STATUS" -ne 0 ]; then
    tw_fail "a key press ended the saver with status $TW_EXIT_STATUS"
    return 1
  fi
  tw_pass "a key press ended the saver after $TW_WAITED_MS ms with status 0"
}

# tw_cpu_ticks PID: processor time used so far by the process (user and
# system, all threads), in clock ticks (getconf CLK_TCK a second).
tw_cpu_ticks() {
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null
}

# Ends the check: prints the verdict and exits with its status.
tw_finish() {
  tw_cleanup
  if [ "$TW_FAILURES" -eq 0 ]; then
    echo "PASSED: $(basename "$0" .sh) (output in $TW_OUT)"
    exit 0
  fi
  echo "FAILED: $(basename "$0" .sh), $TW_FAILURES failed check(s) (output in $TW_OUT)"
  exit 1
}

# True while the process runs (a child that has exited but was not yet
# waited for counts as gone).
tw_alive() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != "Z" ]
}

# tw_start_saver ARGS... : starts Tarrowind.scr with ARGS; sets TW_SAVER_PID
# and TW_SAVER_LOG (Wine's messages). TW_SAVER_WINEDEBUG, when set, replaces
# WINEDEBUG for the saver: "-all,+wgl" logs one glxdrv_wglSwapBuffers line
# per shown frame.
tw_start_saver() {
  local log="$TW_OUT/saver-$((${#TW_PIDS[@]} + 1)).log"
  TW_SAVER_LOG=$log
  TW_SAVER_START_MS=$(tw_now_ms)
  WINEDEBUG="${TW_SAVER_WINEDEBUG:-$WINEDEBUG}" wine "$TW_SCR" "$@" >"$log" 2>&1 &
  TW_SAVER_PID=$!
  TW_PIDS+=("$TW_SAVER_PID")
  tw_log "started Tarrowind.scr $* (pid $TW_SAVER_PID)"
}

# tw_wait_exit PID SECONDS: waits for PID to end; returns 1 on timeout. On
# success TW_EXIT_STATUS holds its exit status and TW_WAITED_MS the wait.
tw_wait_exit() {
  local pid=$1 start deadline
  start=$(tw_now_ms)
  deadline=$((start + $(tw_limit_ms "$2")))
  TW_EXIT_STATUS=""
  while tw_alive "$pid"; do
    if [ "$(tw_now_ms)" -gt "$deadline" ]; then
      TW_WAITED_MS=$(($(tw_now_ms) - start))
      return 1
    fi
    sleep 0.02
  done
  TW_WAITED_MS=$(($(tw_now_ms) - start))
  wait "$pid"
  TW_EXIT_STATUS=$?
  return 0
}

# tw_wait_window NAME_REGEX SECONDS: waits for a visible X window whose name
# matches; sets TW_WINDOW to its id. Returns 1 on timeout.
tw_wait_window() {
  local deadline
  deadline=$(($(tw_now_ms) + $(tw_limit_ms "$2")))
  TW_WINDOW=""
  while [ "$(tw_now_ms)" -le "$deadline" ]; do
    TW_WINDOW=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$TW_WINDOW" ] && return 0
    sleep 0.05
  done
  xwininfo -root -tree >"$TW_OUT/windows-at-timeout.txt" 2>&1
  return 1
}

# tw_screenshot NAME: saves the whole screen as $TW_OUT/NAME.png and prints
# the path.
tw_screenshot() {
  local file="$TW_OUT/$1.png"
  import -display "$DISPLAY" -window root "$file" 2>/dev/null
  echo "$file"
}

# tw_show_tool NAME WINDOW_REGEX PROGRAM ARGS...: runs a Windows tool that
# shows a frozen frame in a window, waits for the window, takes the screenshot
# NAME.png and stops the tool. Sets SHOT (empty on failure) and OUT (the
# tool's output, $TW_OUT/NAME.out); returns 1 when no window appeared.
# TW_SHOW_WAIT (default 1.5) is how many seconds the frame gets to appear.
tw_show_tool() {
  local name=$1 window=$2 pid
  shift 2
  OUT="$TW_OUT/$name.out"
  SHOT=""
  wine "$@" >"$OUT" 2>&1 &
  pid=$!
  TW_PIDS+=("$pid")
  if ! tw_wait_window "$window" 60; then
    tw_fail "$name: no window; tool said: $(tr -d '\r' <"$OUT")"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 1
  fi
  tw_sleep "${TW_SHOW_WAIT:-1.5}"
  SHOT=$(tw_screenshot "$name")
  tw_log "$name: $(head -n 1 "$OUT" | tr -d '\r')"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

# tw_count_colour PNG GEOMETRY HEX: number of pixels of exactly the colour
# HEX (e.g. FFFFFF) inside GEOMETRY (WxH+X+Y).
tw_count_colour() {
  convert "$1" -crop "$2" +repage -depth 8 -format %c histogram:info:- 2>/dev/null |
    awk -v c="#$3" 'toupper($3) == toupper(c) { sub(":", "", $1); n += $1 } END { print n + 0 }'
}

# tw_pixel PNG X Y: the colour of one pixel as RRGGBB.
tw_pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- 2>/dev/null |
    awk 'NR > 1 { for (i = 1; i <= NF; i++) if ($i ~ /^#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]/) { print toupper(substr($i, 2, 6)); exit } }'
}

# tw_screen_size: prints "W H" of the X screen.
tw_screen_size() {
  xdpyinfo -display "$DISPLAY" | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2]; exit }'
}

# tw_set_settings JSON: stores the saver's settings text in the registry of
# this Wine prefix.
tw_set_settings() {
  wine reg add 'HKCU\Software\Varnek\Tarrowind' /v SettingsJSONV62User /t REG_SZ /d "$1" /f \
    >/dev/null 2>&1
}

# tw_clear_settings: removes the stored settings, so the defaults apply.
tw_clear_settings() {
  wine reg delete 'HKCU\Software\Varnek\Tarrowind' /f >/dev/null 2>&1 || true
}

# tw_start_preview_host W H MILLISECONDS: opens the stand-in preview window;
# sets TW_HOST_PID, TW_HOST_HWND and TW_HOST_CLIENT ("X Y W H" on screen).
tw_start_preview_host() {
  local out="$TW_OUT/preview-host-$1x$2.out" deadline
  : >"$out"
  wine "$TW_PREVIEW_HOST" "$1" "$2" "$3" >"$out" 2>&1 &
  TW_HOST_PID=$!
  TW_PIDS+=("$TW_HOST_PID")
  TW_HOST_OUT=$out
  TW_HOST_HWND=""
  TW_HOST_CLIENT=""
  deadline=$(($(tw_now_ms) + $(tw_limit_ms 20)))
  while [ "$(tw_now_ms)" -le "$deadline" ]; do
    if grep -q '^client ' "$out"; then
      TW_HOST_HWND=$(head -n 1 "$out" | tr -d '\r')
      TW_HOST_CLIENT=$(sed -n 's/^client //p' "$out" | tr -d '\r')
      tw_log "preview host pid $TW_HOST_PID, hwnd $TW_HOST_HWND, client $TW_HOST_CLIENT"
      return 0
    fi
    tw_alive "$TW_HOST_PID" || break
    sleep 0.05
  done
  echo "preview host did not start; its output:" >&2
  cat "$out" >&2
  return 1
}

# tw_count_swaps LOG: frames shown so far by a saver started with
# TW_SAVER_WINEDEBUG=-all,+wgl.
tw_count_swaps() {
  grep -c 'wglSwapBuffers' "$1" 2>/dev/null || true
}

# tw_warm_up: starts and ends one small Windows GUI program, so that Wine's
# own one-time start-up work is not counted against the saver's timings.
tw_warm_up() {
  wine "$TW_PREVIEW_HOST" 1 1 0 >/dev/null 2>&1 || true
}

# tw_check_board PNG GEOMETRY WHAT: passes when the region shows the board:
# many pure white and many pure black pixels.
tw_check_board() {
  local png=$1 geom=$2 what=$3 white black area min
  white=$(tw_count_colour "$png" "$geom" FFFFFF)
  black=$(tw_count_colour "$png" "$geom" 000000)
  area=$(awk -v g="$geom" 'BEGIN { split(g, a, /[x+]/); print a[1] * a[2] }')
  # Each colour must cover at least 2% of the region.
  min=$((area / 50))
  if [ "$white" -ge "$min" ] && [ "$black" -ge "$min" ]; then
    tw_pass "$what: $white white and $black black pixels of $area"
    return 0
  fi
  tw_fail "$what: only $white white and $black black pixels of $area (need $min each); see $png"
  return 1
}

# tw_run_settings_driver NAME COMMAND [ARGS]: runs settings_driver.exe against
# the open settings window; passes or fails NAME with it. Its report is shown
# and kept in the output folder.
tw_run_settings_driver() {
  local name=$1 out status
  shift
  out="$TW_OUT/driver-$(echo "$name" | tr 'A-Z' 'a-z' | tr -cs 'a-z0-9' '-' | sed 's/-$//').txt"
  wine "$TW_SETTINGS_DRIVER" "$@" >"$out" 2>&1
  status=$?
  tr -d '\r' <"$out" | sed 's/^/    /'
  if [ "$status" -eq 0 ]; then
    tw_pass "$name"
  else
    tw_fail "$name: $status failed check(s); see $out"
  fi
}

# tw_expect_ended WHAT: the program started last ends with status 0 within
# 10 s (its window is gone).
tw_expect_ended() {
  if ! tw_wait_exit "$TW_SAVER_PID" 10; then
    tw_fail "$1: still running 10 s after its window closed"
  elif [ "$TW_EXIT_STATUS" -ne 0 ]; then
    tw_fail "$1: exit status $TW_EXIT_STATUS"
  else
    tw_pass "$1: ended with status 0"
  fi
}

# tw_title_row_groups PNG GEOMETRY: the bands of rows that hold something
# brighter than black, separated by at least 6 black rows, from the top. One
# line each: first row, last row, leftmost and rightmost column, pixels of
# white (neutral, >= 235), of mid grey (neutral, 100 to 145), partly
# covered (brightest channel 41 to 234) and fully lit (>= 235).
tw_title_row_groups() {
  convert "$1" -crop "$2" +repage -depth 8 txt:- 2>/dev/null |
    awk -F'[:(), ]+' 'NR > 1 {
        x = $1 + 0; y = $2 + 0; r = $3 + 0; g = $4 + 0; b = $5 + 0
        m = r; if (g > m) m = g; if (b > m) m = b
        if (m <= 40) next
        n[y]++
        if (!(y in lo) || x < lo[y]) lo[y] = x
        if (!(y in hi) || x > hi[y]) hi[y] = x
        neutral = (r - g < 8 && g - r < 8 && r - b < 8 && b - r < 8)
        if (neutral && m >= 235) wh[y]++
        if (neutral && m >= 100 && m <= 145) gr[y]++
        if (m < 235) part[y]++; else full[y]++
        if (y > maxy) maxy = y
      }
      END {
        open = 0
        for (y = 0; y <= maxy + 7; y++) {
          if ((y in n) && n[y] >= 2) {
            if (!open) { open = 1; f = y; mnx = lo[y]; mxx = hi[y]; W = G = P = F = 0 }
            last = y; if (lo[y] < mnx) mnx = lo[y]; if (hi[y] > mxx) mxx = hi[y]
            W += wh[y]; G += gr[y]; P += part[y]; F += full[y]
          } else if (open && y - last >= 6) {
            print f, last, mnx, mxx, W, G, P, F; open = 0
          }
        }
      }'
}

# tw_board_below_title_then_key PNG: the full-screen saver shows the board in
# the lower middle of PNG, and a key press ends it.
tw_board_below_title_then_key() {
  local w h
  read -r w h < <(tw_screen_size)
  tw_check_board "$1" "$((w / 2))x$((h / 3))+$((w / 4))+$((h / 2))" "the board below the title"
  xdotool key space
  tw_wait_exit "$TW_SAVER_PID" 5 || tw_fail "the saver did not end after a key press"
}
