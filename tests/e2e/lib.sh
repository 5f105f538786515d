# shellcheck shell=bash disable=SC2034  # the TW_ variables are read by the check scripts
# Shared helpers for the end-to-end checks of Tarrowind.scr under Wine.
#
# A check script is called as: bash test_x.sh <path to Tarrowind.scr> <output dir>
# and starts with:
#   source "$(dirname "$0")/lib.sh"
#   tw_init "$@"
# tw_init runs the script again inside tools/with-wine-env when no X display
# and Wine prefix are set up yet. Its output goes to <output dir>/<script
# name>, or <output dir>/$TW_OUT_NAME when that is set. Every process a check
# starts is remembered and, if still running at the end, stopped by its pid.
#
# TW_E2E_TIME_SCALE (default 1) stretches every time limit, for machines that
# are busy with other work; the limits themselves are the product's.

TW_E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
TW_ROOT=$(cd "$TW_E2E_DIR/../.." && pwd)
# The Python that has numpy and PIL (Debian's, whatever python3 is first on
# the PATH).
TW_PYTHON=${TW_PYTHON:-/usr/bin/python3}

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

# tw_take_wine_env: uses the display and prefix of the Wine environment this
# check was dealt (TW_WINE_ENV_ID, cmake/windows.cmake) when
# tools/with-wine-env set it up, as under tools/test.sh.
tw_take_wine_env() {
  local env="TW_WINE_ENV_${TW_WINE_ENV_ID:-}"
  if [ -n "${TW_WINE_ENV_ID:-}" ] && [ -n "${!env:-}" ]; then
    export DISPLAY=${!env% *} WINEPREFIX=${!env#* }
  fi
}

# tw_init <Tarrowind.scr> <output dir>
tw_init() {
  if [ $# -lt 2 ]; then
    echo "usage: bash $(basename "$0") <path to Tarrowind.scr> <output dir>" >&2
    exit 2
  fi
  tw_take_wine_env
  if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
    exec "$TW_ROOT/tools/with-wine-env" bash "$0" "$@"
  fi
  TW_SCR=$(readlink -f "$1")
  TW_BUILD=$(dirname "$TW_SCR")
  TW_PREVIEW_HOST="$TW_BUILD/preview_host.exe"
  TW_SETTINGS_DRIVER="$TW_BUILD/settings_driver.exe"
  TW_OUT="$(readlink -m "$2")/${TW_OUT_NAME:-$(basename "$0" .sh)}"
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
      # Up, and ours (another run may have won the race for the number).
      if [ "$(tr -d ' ' 2>/dev/null <"/tmp/.X$n-lock")" = "$TW_NESTED_XPID" ] &&
        xdpyinfo -display ":$n" >/dev/null 2>&1; then up=1; break; fi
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

# tw_wait_for SECONDS COMMAND [ARGS...]: runs COMMAND every 50 ms until it
# succeeds; returns 1 when SECONDS (scaled) pass first. TW_WAITED_MS holds the
# time waited.
tw_wait_for() {
  local start deadline
  start=$(tw_now_ms)
  deadline=$((start + $(tw_limit_ms "$1")))
  shift
  until "$@"; do
    if [ "$(tw_now_ms)" -ge "$deadline" ]; then
      TW_WAITED_MS=$(($(tw_now_ms) - start))
      return 1
    fi
    sleep 0.05
  done
  TW_WAITED_MS=$(($(tw_now_ms) - start))
}

# tw_frames_at_least COUNT [LOG]: true once the saver (or the program whose
# Wine log is LOG) has shown COUNT frames.
tw_frames_at_least() {
  [ "$(tw_count_swaps "${2:-$TW_SAVER_LOG}")" -ge "$1" ]
}

# tw_wait_frames COUNT SECONDS: waits until the saver has shown COUNT frames
# since it started; returns 1 on timeout.
tw_wait_frames() {
  tw_wait_for "$2" tw_frames_at_least "$1"
}

# tw_wait_more_frames COUNT SECONDS: waits until the saver has shown COUNT
# frames more than it had when called. As the render loop reads its messages
# and the mouse before each frame, two more frames also mean that input sent
# before the call has been seen.
tw_wait_more_frames() {
  tw_wait_for "$2" tw_frames_at_least $(($(tw_count_swaps "$TW_SAVER_LOG") + $1))
}

# tw_wait_frames_stop QUIET SECONDS: waits until the saver has shown no new
# frame for QUIET seconds; returns 1 when SECONDS pass first. Both are scaled.
# TW_WAITED_MS holds the time from the call to the last frame seen (0 when
# none came).
tw_wait_frames_stop() {
  local start deadline quiet last count seen
  start=$(tw_now_ms)
  deadline=$((start + $(tw_limit_ms "$2")))
  quiet=$(tw_limit_ms "$1")
  last=$start
  seen=$(tw_count_swaps "$TW_SAVER_LOG")
  TW_WAITED_MS=0
  while [ $(($(tw_now_ms) - last)) -lt "$quiet" ]; do
    [ "$(tw_now_ms)" -ge "$deadline" ] && return 1
    sleep 0.02
    count=$(tw_count_swaps "$TW_SAVER_LOG")
    if [ "$count" -ne "$seen" ]; then
      seen=$count
      last=$(tw_now_ms)
      TW_WAITED_MS=$((last - start))
    fi
  done
}

# tw_reg_value KEY NAME: prints the data of a registry value of this prefix;
# fails when there is none. A query that neither reads the value nor says
# that there is none (a `wine reg` that did not run) is made again, up to
# five times.
tw_reg_value() {
  local text _
  for _ in 1 2 3 4 5; do
    if text=$(wine reg query "$1" /v "$2" 2>&1); then
      sed -n -E "s/^ +$(sed 's/[.]/\\./g' <<<"$2") +REG_[A-Z_]+ +//p" <<<"$(tr -d '\r' <<<"$text")" | grep . || return 1
      return 0
    fi
    grep -q "Unable to find" <<<"$text" && return 1
  done
  return 1
}

# tw_reg_is KEY NAME DATA: true when the value holds DATA; with DATA empty,
# true when there is no such value.
tw_reg_is() {
  local got
  if got=$(tw_reg_value "$1" "$2"); then
    [ -n "$3" ] && [ "$got" = "$3" ]
  else
    [ -z "$3" ]
  fi
}

# tw_wait_registry KEY NAME DATA SECONDS: waits until the value holds DATA
# (with DATA empty: until it is gone); returns 1 on timeout.
tw_wait_registry() {
  tw_wait_for "$4" tw_reg_is "$1" "$2" "$3"
}

# tw_quiet_uninstall ROOT [ARGS...]: runs the QuietUninstallString of the
# Tarrowind entry under ROOT (HKCU or HKLM) as Windows would, with ARGS put
# before its "_?=", which must come last; waits for it. Sets TW_EXIT_STATUS
# (1 when there is no such entry). Its output goes to $TW_OUT/uninstall.log.
tw_quiet_uninstall() {
  local root=$1 command program rest words=() word
  shift
  TW_EXIT_STATUS=1
  command=$(tw_reg_value "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarrowind" \
    QuietUninstallString) || return 1
  program=$(sed -E 's/^"([^"]*)".*/\1/' <<<"$command")
  rest=${command#\"$program\"}
  # Wine joins the arguments with spaces, quoting only those with a space:
  # split at spaces, they give the registered command line back.
  read -r -a words <<<"$rest"
  local before=() last=()
  for word in "${words[@]}"; do
    if [ "${word#_\?=}" != "$word" ] || [ ${#last[@]} -gt 0 ]; then last+=("$word"); else before+=("$word"); fi
  done
  tw_log "quiet uninstall: $command $*"
  wine "$(winepath -u "$program")" "${before[@]}" "$@" "${last[@]}" >"$TW_OUT/uninstall.log" 2>&1
  TW_EXIT_STATUS=$?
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
# and TW_SAVER_LOG (Wine's messages). Wine logs one glxdrv_wglSwapBuffers
# line per shown frame there (WINEDEBUG -all,+wgl), which tw_wait_frames and
# tw_count_swaps read; TW_SAVER_WINEDEBUG, when set, replaces that setting.
# TW_SAVER_LOCALE, when set, is the saver's LC_ALL: the user's language and
# number format as Wine reports them (no such locale need be installed).
tw_start_saver() {
  local log="$TW_OUT/saver-$((${#TW_PIDS[@]} + 1)).log"
  TW_SAVER_LOG=$log
  TW_SAVER_START_MS=$(tw_now_ms)
  WINEDEBUG="${TW_SAVER_WINEDEBUG:--all,+wgl}" env ${TW_SAVER_LOCALE:+LC_ALL=$TW_SAVER_LOCALE} \
    wine "$TW_SCR" "$@" >"$log" 2>&1 &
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
# shows a frozen frame in a window, waits until the frame is on screen (the
# tool has swapped buffers three times, so the first frame is complete and
# drawn twice), takes the screenshot NAME.png and stops the tool. Sets SHOT
# (empty on failure) and OUT (the tool's output, $TW_OUT/NAME.out; Wine's log
# is NAME.wine.log); returns 1 when no frame appeared in 60 s.
tw_show_tool() {
  local name=$1 window=$2 pid log
  shift 2
  OUT="$TW_OUT/$name.out"
  log="$TW_OUT/$name.wine.log"
  SHOT=""
  WINEDEBUG=-all,+wgl wine "$@" >"$OUT" 2>"$log" &
  pid=$!
  TW_PIDS+=("$pid")
  if ! tw_wait_window "$window" 60 || ! tw_wait_for 60 tw_frames_at_least 3 "$log"; then
    tw_fail "$name: no window or frame; tool said: $(tr -d '\r' <"$OUT")"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 1
  fi
  SHOT=$(tw_screenshot "$name")
  tw_log "$name: $(head -n 1 "$OUT" | tr -d '\r')"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

# tw_image PNG QUERY [ARGS...] [-- QUERY [ARGS...]]...: pixel measurements
# by tests/e2e/image_check.py (counts of pixels meeting a condition on r, g,
# b in a region, exact colours, extents, differences between two pictures,
# ...), one line of output per query. Exits 2 on a malformed query.
tw_image() {
  "$TW_PYTHON" "$TW_E2E_DIR/image_check.py" "$@"
}

# tw_count_colour PNG GEOMETRY HEX: number of pixels of exactly the colour
# HEX (e.g. FFFFFF) inside GEOMETRY (WxH+X+Y).
tw_count_colour() {
  tw_image "$1" colour "$2" "$3"
}

# tw_pixel PNG X Y: the colour of one pixel as RRGGBB.
tw_pixel() {
  tw_image "$1" pixel "$2" "$3"
}

# tw_screen_size: prints "W H" of the X screen.
tw_screen_size() {
  xdpyinfo -display "$DISPLAY" | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2]; exit }'
}

# tw_reg_store KEY NAME TYPE DATA: stores a value and reads it back, storing
# it again until a query shows it: a `wine reg` started while another Wine
# process of the prefix ends may change nothing. Fails after 30 s.
tw_reg_store() {
  local shown=$4
  [ "$3" = REG_DWORD ] && shown=$(printf '0x%x' "$4")
  tw_wait_for 30 tw_reg_stored "$1" "$2" "$3" "$4" "$shown" && return 0
  echo "could not store $2 in $1" >&2
  return 1
}
tw_reg_stored() {
  wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1
  tw_reg_is "$1" "$2" "$5"
}

# tw_reg_remove KEY NAME: removes a value, again until a query no longer
# shows it. Fails after 30 s.
tw_reg_remove() {
  tw_wait_for 30 tw_reg_removed "$1" "$2" && return 0
  echo "could not remove $2 from $1" >&2
  return 1
}
tw_reg_removed() {
  wine reg delete "$1" /v "$2" /f >/dev/null 2>&1
  tw_reg_is "$1" "$2" ""
}

# tw_set_settings JSON: stores the saver's settings text in the registry of
# this Wine prefix.
tw_set_settings() {
  tw_reg_store 'HKCU\Software\Varnek\Tarrowind' SettingsJSONV62User REG_SZ "$1"
}

# tw_set_display_choices "NAME=VALUE ...": stores these display choices
# beside the settings text ("BoardSet=2 MarkLastMove=0") and removes every
# other stored one, so the rest take their defaults; stores them again until
# one query shows exactly these. Fails after 30 s.
tw_set_display_choices() {
  tw_wait_for 30 tw_display_choices_stored "$1" && return 0
  echo "could not store the display choices '$1'" >&2
  return 1
}
tw_display_choices_stored() {
  local key='HKCU\Software\Varnek\Tarrowind' choice name listing want got
  local names="SmoothEdges Shadows Reflections BoardSet ShowMoves MarkLastMove EvaluationBar"
  for name in $names; do
    wine reg delete "$key" /v "$name" /f >/dev/null 2>&1 || true
  done
  for choice in $1; do
    wine reg add "$key" /v "${choice%%=*}" /t REG_DWORD /d "${choice#*=}" /f >/dev/null 2>&1
  done
  listing=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
  for name in $names; do
    want=""
    for choice in $1; do
      [ "${choice%%=*}" = "$name" ] && want=$(printf '0x%x' "${choice#*=}")
    done
    got=$(sed -n -E "s/^ +$name +REG_DWORD +//p" <<<"$listing")
    [ "$got" = "$want" ] || return 1
  done
}

# tw_clear_settings: removes the stored settings, so the defaults apply.
tw_clear_settings() {
  wine reg delete 'HKCU\Software\Varnek\Tarrowind' /f >/dev/null 2>&1 || true
}

# tw_start_preview_host W H MILLISECONDS: opens the stand-in preview window,
# which the host destroys after MILLISECONDS or at tw_stop_preview_host,
# whichever comes first; sets TW_HOST_PID, TW_HOST_HWND and TW_HOST_CLIENT
# ("X Y W H" on screen).
tw_start_preview_host() {
  local out="$TW_OUT/preview-host-$1x$2.out" deadline
  : >"$out"
  TW_HOST_STOP="$TW_OUT/preview-host-$1x$2.stop"
  rm -f "$TW_HOST_STOP"
  # Wine's drive Z: is the Unix root.
  wine "$TW_PREVIEW_HOST" "$1" "$2" "$3" "Z:${TW_HOST_STOP//\//\\}" >"$out" 2>&1 &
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

# tw_preview_gl_window W H NAME: Wine 8 does not put OpenGL output of a child
# window onto a parent window of another process: it renders into an
# off-screen X window of the child's size (a child of Wine's 1x1 holder window
# at -1,-1). Saves that window as $TW_OUT/NAME.png and prints the path; fails
# when there is no such window.
tw_preview_gl_window() {
  local id file="$TW_OUT/$3.png"
  xwininfo -root -tree >"$TW_OUT/$3-windows.txt" 2>&1
  id=$(awk -v g="$1x$2+0+0" 'NF > 2 && $(NF - 1) == g && $NF == "+-1+-1" { print $1; exit }' \
    "$TW_OUT/$3-windows.txt")
  [ -n "$id" ] && import -display "$DISPLAY" -window "$id" "$file" 2>/dev/null || return 1
  echo "$file"
}

# tw_stop_preview_host: the preview host destroys its window now.
tw_stop_preview_host() {
  touch "$TW_HOST_STOP"
}

# tw_count_swaps LOG: frames shown so far by the program whose Wine log
# (WINEDEBUG -all,+wgl) is LOG.
tw_count_swaps() {
  grep -c 'wglSwapBuffers' "$1" 2>/dev/null || true
}

# tw_warm_up: starts and ends one small Windows GUI program, so that Wine's
# own one-time start-up work is not counted against the saver's timings.
tw_warm_up() {
  wine "$TW_PREVIEW_HOST" 1 1 0 >/dev/null 2>&1 || true
}

# tw_check_board PNG GEOMETRY WHAT: passes when the region shows the board:
# many pure white and many pure black pixels (each at least 2% of it).
tw_check_board() {
  local png=$1 geom=$2 what=$3 white black area min
  { read -r white; read -r black; } < <(tw_image "$png" colour "$geom" FFFFFF -- colour "$geom" 000000)
  area=$(awk -v g="$geom" 'BEGIN { split(g, a, /[x+]/); print a[1] * a[2] }')
  min=$((area / 50))
  if [ "${white:-0}" -ge "$min" ] && [ "${black:-0}" -ge "$min" ]; then
    tw_pass "$what: $white white and $black black pixels of $area"
    return 0
  fi
  tw_fail "$what: only $white white and $black black pixels of $area (need $min each); see $png"
  return 1
}

# tw_run_settings_driver NAME COMMAND [ARGS]: runs settings_driver.exe against
# the open settings window; passes or fails NAME with it. Its report, and
# what went to stderr (Wine's error messages among it), are shown and kept in
# the output folder.
# Every way the driver fails prints a line. A run that ends non-zero without
# printing anything never reached the driver's code; on a loaded machine
# Wine now and then ends a starting program so. Such a run is logged and the
# driver started once more.
tw_run_settings_driver() {
  local name=$1 out err status attempt
  shift
  out="$TW_OUT/driver-$(echo "$name" | tr 'A-Z' 'a-z' | tr -cs 'a-z0-9' '-' | sed 's/-$//').txt"
  err="${out%.txt}.stderr.txt"
  for attempt in 1 2; do
    WINEDEBUG=-all,err+all wine "$TW_SETTINGS_DRIVER" "$@" >"$out" 2>"$err"
    status=$?
    if [ "$status" -eq 0 ] || [ -s "$out" ] || [ "$attempt" -eq 2 ]; then
      break
    fi
    tw_log "$name: settings_driver.exe ended with status $status before printing anything" \
      "(stderr: $(tr -d '\r' <"$err" | head -n 5 | tr '\n' ' ')); starting it again"
  done
  tr -d '\r' <"$out" | sed 's/^/    /'
  tr -d '\r' <"$err" | sed 's/^/    stderr: /'
  if [ "$status" -eq 0 ]; then
    tw_pass "$name"
  elif [ -s "$out" ]; then
    tw_fail "$name: $status failed check(s); see $out"
  else
    tw_fail "$name: settings_driver.exe ended with status $status without a report, twice"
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
  tw_image "$1" bands "$2"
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
