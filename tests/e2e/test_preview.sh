#!/usr/bin/env bash
# Preview runs inside a stand-in for the control panel's preview window
# (preview_host.exe): the saver draws the board inside that window only,
# ignores keys and clicks over it, and ends with status 0 soon after the host
# destroys its window. A host window of a single pixel gets no drawing and
# does not bring the saver down.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

read -r screen_w screen_h < <(tw_screen_size)
tw_clear_settings
tw_warm_up
# Keep the cursor away from the host windows until a check moves it there.
xdotool mousemove $((screen_w - 10)) $((screen_h - 10))

# After the host destroyed its window, the saver must be gone within 2 s.
check_ends_with_host() {
  local what=$1
  if ! tw_wait_exit "$TW_HOST_PID" 30; then
    tw_fail "$what: the preview host did not end"
    return
  fi
  if tw_wait_exit "$TW_SAVER_PID" 2; then
    if [ "$TW_EXIT_STATUS" -eq 0 ]; then
      tw_pass "$what: the saver ended $TW_WAITED_MS ms after the host window was destroyed, status 0"
    else
      tw_fail "$what: the saver ended with status $TW_EXIT_STATUS"
    fi
  else
    tw_fail "$what: the saver was still running 2 s after the host window was destroyed"
  fi
}

# The board must show in the preview box. Wine 8 does not put OpenGL output
# of a child window onto a parent window that belongs to another process: it
# renders into an off-screen X window of the child's size (a child of Wine's
# 1x1 holder window at -1,-1) and leaves the host's box as it was. When the
# box shows no board, that off-screen window is read instead.
check_preview_board() {
  local shot=$1 w=$2 h=$3 x=$4 y=$5 white black offscreen
  { read -r white; read -r black; } < <(tw_image "$shot" colour "${w}x${h}+${x}+${y}" FFFFFF -- \
    colour "${w}x${h}+${x}+${y}" 000000)
  if [ "$white" -gt 0 ] || [ "$black" -gt 0 ]; then
    tw_check_board "$shot" "${w}x${h}+${x}+${y}" "board inside the ${w}x${h} preview box"
    return
  fi
  if ! offscreen=$(tw_preview_gl_window "$w" "$h" "preview-${w}x${h}-gl-window"); then
    tw_fail "the preview box shows no board and there is no ${w}x${h} GL window of the saver; see $shot"
    return
  fi
  tw_log "the host's box is untouched (Wine); reading the saver's GL window: $offscreen"
  tw_check_board "$offscreen" "$((w - 1))x$((h - 1))+0+0" "board in the saver's ${w}x${h} preview window"
}

# --- a 320x240 preview ------------------------------------------------------
host_ms=$(tw_limit_ms 300)
tw_start_preview_host 320 240 "$host_ms" || { tw_fail "preview host did not start"; tw_finish; }
host_started=$(tw_now_ms)
read -r px py pw ph <<<"$TW_HOST_CLIENT"
tw_start_saver /p "$TW_HOST_HWND"
tw_wait_frames 3 30 || tw_fail "320x240 preview: fewer than 3 frames in 30 s"
shot=$(tw_screenshot preview-320x240)
tw_log "screenshot $shot"
if tw_alive "$TW_SAVER_PID"; then
  check_preview_board "$shot" "$pw" "$ph" "$px" "$py"
  # The saver stays in its preview: no board squares anywhere else, as a
  # full-screen window would show.
  n=$(tw_count_colour "$shot" "$((screen_w / 2))x${screen_h}+$((screen_w / 2))+0" FFFFFF)
  if [ "$n" -eq 0 ]; then
    tw_pass "nothing of the saver outside the preview"
  else
    tw_fail "$n white pixels outside the preview: the saver did not stay in its preview; see $shot"
  fi

  # Input over the preview does not end the saver.
  xdotool mousemove $((px + pw / 2)) $((py + ph / 2))
  xdotool click 1
  xdotool click 3
  xdotool key space
  xdotool key Escape
  xdotool mousemove $((px + 20)) $((py + 20))
  # The loop reads its messages before each frame: once a few more frames
  # are out, the input has been seen.
  tw_wait_more_frames 5 30 || tw_fail "320x240 preview: no frames after the input"
  if tw_alive "$TW_SAVER_PID"; then
    tw_pass "keys, clicks and mouse movement over the preview leave the saver running"
  else
    tw_fail "input over the preview ended the saver"
  fi
  xdotool mousemove $((screen_w - 10)) $((screen_h - 10))
  tw_screenshot preview-after-input >/dev/null
else
  tw_fail "/p $TW_HOST_HWND: the saver ended before its host window"
fi
tw_log "destroying the host window $(($(tw_now_ms) - host_started)) ms after it opened"
tw_stop_preview_host
check_ends_with_host "320x240 preview"

# --- a 1x1 preview ----------------------------------------------------------
tw_start_preview_host 1 1 "$(tw_limit_ms 300)" || { tw_fail "preview host did not start"; tw_finish; }
read -r px py pw ph <<<"$TW_HOST_CLIENT"
tw_start_saver /p "$TW_HOST_HWND"
# The saver makes its context, then runs its loop: watched for 4 s from there.
if tw_wait_for 30 grep -q wglMakeCurrent "$TW_SAVER_LOG"; then
  tw_sleep 4
  shot=$(tw_screenshot preview-1x1)
  if tw_alive "$TW_SAVER_PID"; then
    tw_pass "1x1 preview: the saver is still running 4 s after making its context"
  else
    tw_fail "1x1 preview: the saver ended before its host window"
  fi
  colour=$(tw_pixel "$shot" "$px" "$py")
  if [ "$colour" = "808080" ]; then
    tw_pass "1x1 preview: the pixel keeps the host's grey"
  else
    tw_fail "1x1 preview: the pixel is #$colour, expected the host's grey #808080"
  fi
  swaps=$(tw_count_swaps "$TW_SAVER_LOG")
  if [ "$swaps" -eq 0 ]; then
    tw_pass "1x1 preview: no frame was shown (no buffer swap)"
  else
    tw_fail "1x1 preview: $swaps buffer swaps in a 1x1 window; see $TW_SAVER_LOG"
  fi
else
  tw_fail "1x1 preview: Wine's log shows no OpenGL context, so swaps cannot be counted; see $TW_SAVER_LOG"
fi
tw_stop_preview_host
check_ends_with_host "1x1 preview"

tw_finish
