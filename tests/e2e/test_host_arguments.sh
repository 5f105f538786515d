#!/usr/bin/env bash
# Host requests that leave the saver nothing to do end at once with status 0,
# without a window or a message: /a (the password change of Windows 95), /p
# without a handle, with 0, and with the handle of a window that is gone. A
# second full-screen run while one runs ends the same way, and the first goes
# on until a key ends it.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

# ends_at_once WHAT ARGS...: the saver started with ARGS ends within 10 s
# (scaled) with status 0; a message box or a window would keep it running.
ends_at_once() {
  local what=$1
  shift
  tw_start_saver "$@"
  if tw_wait_exit "$TW_SAVER_PID" 10; then
    if [ "$TW_EXIT_STATUS" -eq 0 ]; then
      tw_pass "$what: ended after $TW_WAITED_MS ms with status 0"
    else
      tw_fail "$what: ended with status $TW_EXIT_STATUS"
    fi
    [ "$(tw_count_swaps "$TW_SAVER_LOG")" -eq 0 ] && tw_pass "$what: drew no frame" ||
      tw_fail "$what: drew $(tw_count_swaps "$TW_SAVER_LOG") frames"
  else
    tw_screenshot "still-running-$(tr -c 'a-z0-9' '-' <<<"$*")" >/dev/null
    tw_fail "$what: still running after $TW_WAITED_MS ms"
  fi
}

tw_warm_up

# A handle that named a window once: the preview host's, after it closed.
tw_start_preview_host 64 48 "$(tw_limit_ms 300)" || { tw_fail "preview host did not start"; tw_finish; }
gone=$TW_HOST_HWND
tw_stop_preview_host
tw_wait_exit "$TW_HOST_PID" 20 || tw_fail "the preview host did not close"

ends_at_once "/a" /a
ends_at_once "/a with a window handle" /a 788
ends_at_once "/p without a handle" /p
ends_at_once "/p 0" /p 0
ends_at_once "/p:0" /p:0
ends_at_once "/p with the handle of a closed window" /p "$gone"

# --- A second full-screen run ---------------------------------------------
tw_start_saver /s
first=$TW_SAVER_PID
first_log=$TW_SAVER_LOG
if tw_wait_window '^Tarrowind$' 30 && tw_wait_frames 2 30; then
  ends_at_once "/s while another full-screen run goes on" /s
  TW_SAVER_PID=$first TW_SAVER_LOG=$first_log
  windows=$(xdotool search --onlyvisible --name '^Tarrowind$' 2>/dev/null | wc -l)
  [ "$windows" -eq 1 ] && tw_pass "one full-screen window" || tw_fail "$windows full-screen windows"
  tw_wait_more_frames 2 30 && tw_pass "the first run still draws" || tw_fail "the first run stopped drawing"
  tw_key_ends_saver
  # Once it has ended, a new full-screen run starts as usual.
  tw_start_saver /s
  if tw_wait_window '^Tarrowind$' 30 && tw_wait_frames 2 30; then
    tw_pass "a full-screen run after the first has ended draws"
    tw_key_ends_saver
  else
    tw_fail "a full-screen run after the first had ended showed no frames"
  fi
else
  tw_fail "the first full-screen run showed no frames"
fi

tw_finish
