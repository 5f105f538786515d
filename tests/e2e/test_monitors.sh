#!/usr/bin/env bash
# Two monitors side by side, 1024x768 and an 800x600 one to its right: the
# full-screen saver covers the 1824x768 virtual screen, each monitor shows
# the board in its own rectangle with its own aspect ratio (the two pictures
# are the same scene scaled to each monitor's height), and a key ends the
# saver with status 0.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

if ! tw_use_nested_display 1024x768+0+0 800x600+1024+0; then
  tw_fail "no display with two monitors"
  tw_finish
fi

screens=$(wine "$TW_BUILD/screen_info.exe" 2>/dev/null | tr -d '\r')
echo "$screens" >"$TW_OUT/screen-info.txt"
if [ "$(head -n 1 <<<"$screens")" = "monitors 2 virtual 0 0 1824 768" ]; then
  tw_pass "Windows sees two monitors and a 1824x768 virtual screen"
else
  tw_fail "Windows reports: $(tr '\n' ';' <<<"$screens")"
  tw_finish
fi

tw_clear_settings
tw_warm_up
xdotool mousemove 512 384
# The desktop alone, for comparison: the band below the smaller monitor lies
# on no monitor at all, and what a screenshot shows there is not on screen.
tw_screenshot desktop-before >/dev/null
tw_start_saver /s
if tw_wait_window '^Tarrowind$' 30; then
  geometry=$(xdotool getwindowgeometry "$TW_WINDOW" 2>/dev/null | awk '/Position|Geometry/ { printf "%s ", $2 }')
  if [ "$geometry" = "0,0 1824x768 " ]; then
    tw_pass "the window covers both monitors (position and size $geometry)"
  else
    tw_fail "window position and size are '$geometry', expected 0,0 1824x768"
  fi
else
  tw_fail "no visible window named Tarrowind within 30 s"
  tw_finish
fi
# A fresh prefix makes the first frames slow; the picture is taken once the
# saver has shown a few.
tw_wait_frames 10 30 || tw_fail "fewer than 10 frames in 30 s"
tw_log "$(tw_count_swaps "$TW_SAVER_LOG") frames shown"
shot=$(tw_screenshot two-monitors)
tw_log "screenshot $shot"

# A board on each monitor.
tw_check_board "$shot" 512x384+256+192 "board on the 1024x768 monitor"
tw_check_board "$shot" 400x300+1224+150 "board on the 800x600 monitor"

# The extent of the pure white pixels (board squares and frame lines) on
# each monitor: "W H X Y" of the bounding box, relative to the monitor. The
# title's white letters are left out: they are sized to the window, not
# scaled with it, and lie in a band of rows of their own above the board, so
# only the tallest band (the board with its pieces) is measured.
white_box() { # W H LEFT
  local first last h
  read -r first last _ < <(tw_image "$shot" bands "${1}x${2}+${3}+0" |
    awk '{ if ($2 - $1 > best) { best = $2 - $1; line = $1 " " $2 } } END { print line }')
  if [ -z "$first" ]; then
    echo "0 0 0 0"
    return
  fi
  h=$((last - first + 1))
  tw_image "$shot" extent "${1}x${h}+${3}+${first}" 'r == 255 && g == 255 && b == 255' |
    awk -v first="$first" '{ print $1, $2, $3, $4 + first }'
}
read -r w1 h1 x1 y1 <<<"$(white_box 1024 768 0)"
read -r w2 h2 x2 y2 <<<"$(white_box 800 600 1024)"
tw_log "white extent: left monitor ${w1}x${h1}+${x1}+${y1}, right monitor ${w2}x${h2}+${x2}+${y2}"
# Both views show the same scene from the same camera with the same vertical
# field of view, so the right picture is the left one scaled by 600/768
# about the monitor's centre. A projection with the wrong aspect ratio would
# squeeze one of them sideways.
verdict=$(awk -v w1="$w1" -v h1="$h1" -v x1="$x1" -v y1="$y1" -v w2="$w2" -v h2="$h2" -v x2="$x2" -v y2="$y2" '
  function off(a, b) { d = a - b; return d < 0 ? -d : d }
  BEGIN {
    k = 600 / 768
    if (w1 < 100 || h1 < 100 || w2 < 50 || h2 < 50) { print "no board"; exit }
    bad = ""
    if (off(w2, w1 * k) > 0.03 * w1 * k + 3) bad = bad " width " w2 " vs " w1 * k
    if (off(h2, h1 * k) > 0.03 * h1 * k + 3) bad = bad " height " h2 " vs " h1 * k
    if (off(x2 + w2 / 2 - 400, (x1 + w1 / 2 - 512) * k) > 6) bad = bad " horizontal centre"
    if (off(y2 + h2 / 2 - 300, (y1 + h1 / 2 - 384) * k) > 6) bad = bad " vertical centre"
    printf "%s|aspect left %.3f, right %.3f; height ratio %.3f (expected %.3f)\n", bad, w1 / h1, w2 / h2, h2 / h1, k
  }')
if [ "${verdict%%|*}" = "" ]; then
  tw_pass "each monitor shows the scene at its own size and aspect: ${verdict#*|}"
else
  tw_fail "the right monitor's picture is not the left one scaled:${verdict%%|*} (${verdict#*|}); see $shot"
fi

tw_key_ends_saver
tw_finish
