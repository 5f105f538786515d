#!/usr/bin/env bash
# The three rendering styles of the pieces, chosen through the stored
# settings, at a close fixed camera (camera_distance 5.5) while the pieces
# still stand in their start position. One screenshot per style is kept in
# the output folder.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pixels.sh"
tw_init "$@"

read -r screen_w screen_h < <(tw_screen_size)
tw_warm_up

# shot NAME JSON: runs the saver with these settings and screenshots it once
# its first frames are out, before the first move (the first move waits for
# the title, about 3 s).
shot() {
  tw_set_settings "{\"orbit_speed\":0,\"camera_distance\":5.5,$2}"
  tw_start_saver /s
  if ! tw_wait_window "Tarrowind" 30; then
    tw_fail "$1: no saver window"
    return 1
  fi
  tw_wait_frames 3 30 || tw_fail "$1: fewer than 3 frames in 30 s"
  tw_screenshot "$1" >/dev/null
  xdotool key Escape
  tw_wait_exit "$TW_SAVER_PID" 10 || tw_fail "$1: the saver did not end on a key"
  return 0
}

shot solid '"render_mode":1,"shading_style":0,"polygon_detail":2'
shot wireframe '"render_mode":0,"polygon_detail":2'
shot solid-wireframe '"render_mode":2,"shading_style":0,"polygon_detail":2,"wire_overlay_opacity":16'
shot smoothed '"render_mode":1,"shading_style":1,"smoothing_amount":100,"polygon_detail":2'
shot low-detail '"render_mode":1,"shading_style":0,"polygon_detail":0'
tw_clear_settings

area=$((screen_w * screen_h))
# The game's title, white and grey and fading in, stands above the scene in
# bands of rows of its own; the pictures are compared below it, from the top
# of the tallest band (the board with its pieces).
scene_top() {
  tw_image "$TW_OUT/$1.png" bands all |
    awk '{ if ($2 - $1 > best) { best = $2 - $1; top = $1 } } END { print top + 0 }'
}
# below_title A [B]: the rows below the title in both pictures.
below_title() {
  local top
  top=$( (scene_top "$1"; [ -n "${2:-}" ] && scene_top "$2") | sort -n | tail -1)
  echo "${screen_w}x$((screen_h - top))+0+${top}"
}
grey_of() { tw_count_rgb "$TW_OUT/$1.png" all "$TW_GREY"; }
# differing A B FUZZ: pixels below the title that differ by more than FUZZ %.
differing() { tw_image "$TW_OUT/$1.png" differ "$(below_title "$1" "$2")" "$TW_OUT/$2.png" "${3:-0}"; }

# Solid: lit pieces in greys; the white pieces bright on the lit side, the
# black pieces dark.
solid_grey=$(grey_of solid)
bright=$(tw_count_rgb "$TW_OUT/solid.png" all 'r == g && g == b && r >= 180 && r < 250')
dark=$(tw_count_rgb "$TW_OUT/solid.png" all 'r == g && g == b && r >= 15 && r < 90')
if [ "$solid_grey" -ge $((area / 40)) ] && [ "$bright" -ge 2000 ] && [ "$dark" -ge 2000 ]; then
  tw_pass "solid: $solid_grey shaded pixels, $bright bright and $dark dark"
else
  tw_fail "solid: $solid_grey shaded pixels, $bright bright, $dark dark; see $TW_OUT/solid.png"
fi

# Wireframe: lines drawn by inverting the pixels beneath, so the picture stays
# pure black and white (no greys), yet the pieces' lines are there; the
# greys are counted below the title.
wire_grey=$(tw_count_rgb "$TW_OUT/wireframe.png" "$(below_title wireframe)" "$TW_GREY")
wire_lines=$(differing wireframe solid)
if [ "$wire_grey" -le $((area / 500)) ] && [ "$wire_lines" -ge $((area / 100)) ]; then
  tw_pass "wireframe: $wire_grey grey pixels, $wire_lines pixels differ from the solid picture"
else
  tw_fail "wireframe: $wire_grey grey pixels (max $((area / 500))), $wire_lines differing; see $TW_OUT/wireframe.png"
fi
black_or_white=$(tw_count_rgb "$TW_OUT/wireframe.png" all '(r == 0 && g == 0 && b == 0) || (r == 255 && g == 255 && b == 255)')
tw_log "wireframe: $black_or_white of $area pixels pure black or white"

# Solid + Wireframe: the solids with faint lines over them: many pixels
# change a little, few change much.
overlay_any=$(differing solid-wireframe solid 0)
overlay_strong=$(differing solid-wireframe solid 25)
if [ "$(grey_of solid-wireframe)" -ge $((area / 40)) ] && [ "$overlay_any" -ge 2000 ] &&
   [ "$overlay_strong" -le $((overlay_any / 4)) ]; then
  tw_pass "solid + wireframe: $overlay_any pixels touched by faint lines, $overlay_strong changed strongly"
else
  tw_fail "solid + wireframe: $overlay_any pixels differ from solid, $overlay_strong strongly; see $TW_OUT/solid-wireframe.png"
fi

# Smoothed shading and low detail change the solid picture.
smooth_diff=$(differing smoothed solid 2)
low_diff=$(differing low-detail solid 2)
[ "$smooth_diff" -ge 2000 ] && tw_pass "smoothed: $smooth_diff pixels differ from faceted" ||
  tw_fail "smoothed: only $smooth_diff pixels differ from faceted"
[ "$low_diff" -ge 2000 ] && tw_pass "low detail: $low_diff pixels differ from high detail" ||
  tw_fail "low detail: only $low_diff pixels differ from high detail"

tw_finish
