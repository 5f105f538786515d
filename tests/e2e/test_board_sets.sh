#!/usr/bin/env bash
# The board set stored beside the settings (BoardSet) is the one the saver
# and its preview draw: Tournament's flat green and cream squares in place of
# Classic's pure black and white, full screen and in the preview box, and
# Walnut's wood; the wireframe style keeps black and white under its lines.
# The screenshots are kept in the output folder.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

read -r screen_w screen_h < <(tw_screen_size)
area=$((screen_w * screen_h))
tw_warm_up
xdotool mousemove $((screen_w - 10)) $((screen_h - 10))
# Tournament's squares, unlit and untextured: (0.24, 0.40, 0.22) and
# (0.82, 0.80, 0.68), within the renderer's rounding.
GREEN='r >= 59 && r <= 63 && g >= 100 && g <= 104 && b >= 54 && b <= 58'
CREAM='r >= 207 && r <= 211 && g >= 202 && g <= 206 && b >= 171 && b <= 175'
WOOD='r > g && g > b && r - b > 60'

# full NAME: the full-screen saver's first frames, kept as NAME.png.
full() {
  tw_start_saver /s
  if ! tw_wait_window "Tarrowind" 30 || ! tw_wait_frames 3 30; then
    tw_fail "$1: no frames in 30 s"
    return 1
  fi
  tw_screenshot "$1" >/dev/null
  tw_key_ends_saver >/dev/null
}

# colours NAME GEOMETRY: "green cream white black wood" pixel counts.
colours() {
  tw_image "$TW_OUT/$1.png" count "$2" "$GREEN" -- count "$2" "$CREAM" -- colour "$2" FFFFFF -- \
    colour "$2" 000000 -- count "$2" "$WOOD" | tr '\n' ' '
}

tw_set_settings '{"orbit_speed":0}'
tw_set_display_choices "BoardSet=3"
if full tournament; then
  read -r green cream white _ _ < <(colours tournament all)
  if [ "$green" -ge $((area / 100)) ] && [ "$cream" -ge $((area / 100)) ] && [ "$white" -lt $((area / 100)) ]; then
    tw_pass "Tournament full screen: $green green and $cream cream pixels, $white pure white"
  else
    tw_fail "Tournament full screen: $green green, $cream cream, $white pure white pixels; see tournament.png"
  fi
fi

# The preview draws the same set.
if tw_start_preview_host 320 240 "$(tw_limit_ms 60)"; then
  read -r px py pw ph <<<"$TW_HOST_CLIENT"
  tw_start_saver /p "$TW_HOST_HWND"
  if tw_wait_frames 3 30; then
    shot=$(tw_screenshot preview-tournament)
    box="${pw}x${ph}+${px}+${py}"
    read -r green cream _ _ _ < <(colours preview-tournament "$box")
    if [ "$green" -eq 0 ] && [ "$cream" -eq 0 ]; then
      # Wine keeps a child window's GL output off the host's box (see test_preview.sh).
      if shot=$(tw_preview_gl_window "$pw" "$ph" preview-tournament-gl-window); then
        box="$((pw - 1))x$((ph - 1))+0+0"
        read -r green cream _ _ _ < <(colours preview-tournament-gl-window "$box")
      fi
    fi
    if [ "$green" -ge 100 ] && [ "$cream" -ge 100 ]; then
      tw_pass "Tournament in the preview: $green green and $cream cream pixels"
    else
      tw_fail "Tournament in the preview: $green green, $cream cream pixels; see $shot"
    fi
  else
    tw_fail "preview: fewer than 3 frames in 30 s"
  fi
  tw_stop_preview_host
  tw_wait_exit "$TW_SAVER_PID" 30 || tw_fail "the preview did not end with its host"
else
  tw_fail "the preview host did not start"
fi

# Walnut: wood-coloured squares, no pure black or white ones.
tw_set_display_choices "BoardSet=1"
if full walnut; then
  read -r _ _ white black wood < <(colours walnut all)
  if [ "$wood" -ge $((area / 10)) ] && [ "$white" -lt $((area / 100)) ]; then
    tw_pass "Walnut full screen: $wood wood-coloured pixels, $white pure white"
  else
    tw_fail "Walnut full screen: $wood wood-coloured, $white pure white pixels; see walnut.png"
  fi
fi

# The wireframe style inverts what lies beneath its lines: its board stays
# black and white whatever the set.
tw_set_settings '{"orbit_speed":0,"render_mode":0}'
if full walnut-wireframe; then
  read -r _ _ white black wood < <(colours walnut-wireframe all)
  if [ "$white" -ge $((area / 50)) ] && [ "$wood" -lt $((area / 100)) ]; then
    tw_pass "Walnut in wireframe: $white pure white pixels (Classic squares), $wood wood-coloured"
  else
    tw_fail "Walnut in wireframe: $white pure white, $wood wood-coloured pixels; see walnut-wireframe.png"
  fi
fi
tw_clear_settings
tw_finish
