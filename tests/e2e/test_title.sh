#!/usr/bin/env bash
# The title of the first game: about 3 s into it the players' names stand in
# white capitals above the board with a grey line of event, place and year
# beneath, both centred, crisp, and clear of the board. In a 320x240 preview
# the title is scaled down to fit the window. The screenshots are kept.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

read -r screen_w screen_h < <(tw_screen_size)
tw_clear_settings
tw_warm_up
xdotool mousemove $((screen_w / 2)) $((screen_h / 2))

# title_row_groups PNG GEOMETRY: the bands of rows that hold something
# brighter than black, separated by at least 6 black rows, from the top. One
# line each: first row, last row, leftmost and rightmost column, pixels of
# white (neutral, >= 235), of mid grey (neutral, 100 to 145), partly
# covered (brightest channel 41 to 234) and fully lit (>= 235).
title_row_groups() {
  tw_image "$1" bands "$2"
}

# check_full_screen_title PNG: the players' line, the grey line, then the
# board, as the first three bands of rows from the top.
check_full_screen_title() {
  local png=$1 groups
  groups=$(title_row_groups "$png" "${screen_w}x${screen_h}+0+0")
  echo "$groups" >"$TW_OUT/$(basename "$png" .png)-row-bands.txt"
  local p_first p_last p_left p_right p_white p_grey p_part p_full
  local m_first m_last m_left m_right m_white m_grey
  local s_first
  read -r p_first p_last p_left p_right p_white p_grey p_part p_full < <(sed -n 1p <<<"$groups")
  read -r m_first m_last m_left m_right m_white m_grey _ _ < <(sed -n 2p <<<"$groups")
  read -r s_first _ < <(sed -n 3p <<<"$groups")
  if [ -z "$s_first" ]; then
    tw_fail "expected the players' line, the grey line and the board as separate bands of rows, found: $(tr '\n' ';' <<<"$groups") see $png"
    return
  fi
  local mid=$((screen_w / 2))

  # White capitals: the first band is white with hardly any grey, and sits
  # in the upper part of the screen.
  if [ "$p_white" -ge 2000 ] && [ "$p_grey" -le $((p_white / 10)) ] && [ "$p_last" -lt $((screen_h / 3)) ]; then
    tw_pass "players' line in white: rows $p_first-$p_last, $p_white white and $p_grey grey pixels"
  else
    tw_fail "players' line: rows $p_first-$p_last, $p_white white and $p_grey grey pixels (expected a white band in the top third); see $png"
  fi
  # The grey line beneath it: grey, no white.
  if [ "$m_grey" -ge 300 ] && [ "$m_white" -le $((m_grey / 50)) ] && [ $((m_first - p_last)) -le 40 ]; then
    tw_pass "grey line beneath: rows $m_first-$m_last, $m_grey grey and $m_white white pixels"
  else
    tw_fail "grey line: rows $m_first-$m_last, $m_grey grey and $m_white white pixels, $((m_first - p_last)) rows below the names; see $png"
  fi
  # Centred: the middle of each line within 12 pixels of the screen's middle.
  local p_mid=$(((p_left + p_right) / 2)) m_mid=$(((m_left + m_right) / 2))
  if [ "${p_mid#-}" -ge 0 ] && [ $((p_mid - mid)) -le 12 ] && [ $((mid - p_mid)) -le 12 ] &&
    [ $((m_mid - mid)) -le 12 ] && [ $((mid - m_mid)) -le 12 ]; then
    tw_pass "centred: the names span $p_left-$p_right, the grey line $m_left-$m_right (screen middle $mid)"
  else
    tw_fail "not centred: the names span $p_left-$p_right, the grey line $m_left-$m_right (screen middle $mid); see $png"
  fi
  # Clear of the board: black rows between the title and the scene.
  if [ $((s_first - m_last)) -ge 12 ]; then
    tw_pass "clear of the board: $((s_first - m_last - 1)) black rows between the title and the scene (from row $s_first)"
  else
    tw_fail "the title reaches the scene: only $((s_first - m_last - 1)) black rows between them; see $png"
  fi
  # Crisp: one texel to one pixel, so edges are mostly a single partly lit
  # pixel. Blurred by half a pixel, the partly lit pixels grow to about 0.3
  # of the fully lit ones; sharp text stays well below 0.25.
  local ratio
  ratio=$(awk -v p="$p_part" -v f="$p_full" 'BEGIN { printf "%.3f", (f > 0 ? p / f : 9) }')
  if [ "$p_full" -gt 0 ] && [ $((p_part * 4)) -le "$p_full" ]; then
    tw_pass "crisp: $p_part partly lit pixels against $p_full fully lit in the names (ratio $ratio)"
  else
    tw_fail "blurred: $p_part partly lit pixels against $p_full fully lit in the names (ratio $ratio, at most 0.25); see $png"
  fi
  # The grey of the line beneath is the title's own, drawn unfiltered.
  local exact
  exact=$(tw_count_colour "$png" "${screen_w}x$((m_last - m_first + 1))+0+$m_first" 7A7A7A)
  if [ "$exact" -ge 100 ]; then
    tw_pass "the line beneath has $exact pixels of exactly #7A7A7A"
  else
    tw_fail "the line beneath has only $exact pixels of exactly #7A7A7A; see $png"
  fi
}

# --- full screen, about 3 s into the first game -----------------------------
tw_start_saver /s
# Only the picture is judged here, not how fast it comes (test_fullscreen.sh
# does that), so a slow start on a busy machine is waited for.
if tw_wait_window '^Tarrowind$' 30; then
  tw_log "saver window after $(($(tw_now_ms) - TW_SAVER_START_MS)) ms"
  # The game starts with the saver; the window shows some time later on a
  # busy machine, so 3 s into the game is at least 3 s after the start.
  tw_sleep 3
  shot=$(tw_screenshot title-at-3s)
  tw_log "screenshot $shot"
  check_full_screen_title "$shot"
  tw_check_board "$shot" "$((screen_w / 2))x$((screen_h / 3))+$((screen_w / 4))+$((screen_h / 2))" \
    "the board below the title"
  xdotool key space
  tw_wait_exit "$TW_SAVER_PID" 5 || tw_fail "the saver did not end after a key press"
else
  tw_fail "/s: no visible window named Tarrowind within 30 s"
  tw_cleanup
fi

# --- a 320x240 preview: the title scaled down to fit ------------------------
# check_preview_title PNG W H: within a preview image of W x H, the first
# band of rows is the title, inside the window's width less 18 pixels on
# each side (a little slack for the scaled edges) and above the scene.
check_preview_title() {
  local png=$1 w=$2 h=$3 groups first last left right white s_first
  groups=$(title_row_groups "$png" "${w}x${h}+0+0")
  echo "$groups" >"$TW_OUT/$(basename "$png" .png)-row-bands.txt"
  read -r first last left right white _ < <(sed -n 1p <<<"$groups")
  s_first=$(tail -n 1 <<<"$groups" | awk '{ print $1 }')
  if [ -z "$first" ] || [ "$(wc -l <<<"$groups")" -lt 2 ]; then
    tw_fail "preview: no title above the scene, bands: $(tr '\n' ';' <<<"$groups") see $png"
    return
  fi
  if [ "$white" -ge 40 ] && [ "$first" -ge 1 ] && [ "$last" -lt $((h / 3)) ] &&
    [ "$left" -ge 14 ] && [ "$right" -le $((w - 15)) ] && [ "$s_first" -gt "$last" ]; then
    tw_pass "preview title: rows $first-$last, columns $left-$right of ${w}x${h}, $white white pixels, scene from row $s_first"
  else
    tw_fail "preview title: rows $first-$last, columns $left-$right of ${w}x${h}, $white white pixels, scene from row $s_first (expected a white title in the top third, 18 px in from each side); see $png"
  fi
}

host_ms=$(tw_limit_ms 300)
if tw_start_preview_host 320 240 "$host_ms"; then
  read -r px py pw ph <<<"$TW_HOST_CLIENT"
  tw_start_saver /p "$TW_HOST_HWND"
  # 3 s into the game: at least 3 s after the first frame.
  tw_wait_frames 1 30 || tw_fail "preview: no frame in 30 s"
  tw_sleep 3
  shot=$(tw_screenshot preview-320x240)
  preview="$TW_OUT/preview-title-${pw}x${ph}.png"
  convert "$shot" -crop "${pw}x${ph}+${px}+${py}" +repage "$preview"
  if [ "$(tw_count_colour "$preview" "${pw}x${ph}+0+0" FFFFFF)" -eq 0 ]; then
    # Wine draws a child window's OpenGL into an off-screen window of its
    # own (see test_preview.sh); read that one.
    tw_preview_gl_window "$pw" "$ph" "preview-title-${pw}x${ph}" >/dev/null
  fi
  tw_log "preview image $preview"
  check_preview_title "$preview" "$pw" "$ph"
  tw_stop_preview_host
  tw_wait_exit "$TW_HOST_PID" 30 || true
  tw_wait_exit "$TW_SAVER_PID" 5 || tw_fail "the preview saver did not end with its host"
else
  tw_fail "preview host did not start"
fi

tw_finish
