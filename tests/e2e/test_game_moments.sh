#!/usr/bin/env bash
# Moments of a game as the renderer draws them on a real OpenGL context under
# Wine: a piece glowing before its capture, its burst, the captured rows
# beside the board, and a mated king lying on its side. scene_snapshot.exe
# plays the Immortal Game (library entry 0) with synthetic time up to the
# moment and shows it frozen, with a fixed camera. Then, with the orbiting
# camera, the mate of the game whose king lies nearest the edge of a 5:4
# view on the camera's path (entry 163): the camera has turned to it, so the
# glowing king lies inside the middle 80% of the screen; and the next game's
# pieces fading in. Then each style at four moments, kept for looking at.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pixels.sh"
tw_init "$@"

SNAPSHOT="$TW_BUILD/scene_snapshot.exe"
[ -f "$SNAPSHOT" ] || { echo "missing $SNAPSHOT" >&2; exit 2; }
tw_set_settings '{"orbit_speed":0,"move_gap_mode":0,"move_gap_sec":0.5,"render_mode":1}'
tw_warm_up

# show MOMENT: shows the moment with the snapshot tool and takes the
# screenshot; sets SHOT and the OUT file holding the tool's points of interest.
show() { tw_show_tool "$1" "Tarrowind snapshot" "$SNAPSHOT" "$1" 0 30; }

point() { sed -n "s/^$1 //p" "$OUT" | tr -d '\r' | head -n 1; }

if show glow; then
  read -r fx fy <<<"$(point focus)"
  red=$(tw_count_rgb "$SHOT" "$(tw_box "$fx" "$fy" 70)" "$TW_RED")
  [ "$red" -ge 300 ] && tw_pass "glow: $red red pixels on the piece about to be captured" ||
    tw_fail "glow: only $red red pixels around ($fx, $fy); see $SHOT"
fi

if show burst; then
  read -r fx fy <<<"$(point focus)"
  red=$(tw_count_rgb "$SHOT" "$(tw_box "$fx" "$fy" 140)" "$TW_RED")
  [ "$red" -ge 100 ] && tw_pass "burst: $red red fragment pixels" ||
    tw_fail "burst: only $red red pixels around ($fx, $fy); see $SHOT"
  grey=$(tw_count_rgb "$SHOT" "$(tw_box "$fx" "$fy" 12)" "$TW_GREY")
  tw_log "burst: $grey grey pixels where the captured piece stood"
fi

if show captured; then
  # Each entry drawn at its slot, and readable: the brightest of a white
  # piece (in Black's row) reaches 200 of 255, that of a black piece (in
  # White's row) 110. Board squares and lines (255) do not count.
  lit=0
  n=0
  bright_white=0
  n_white=0
  bright_black=0
  n_black=0
  while read -r row x y; do
    n=$((n + 1))
    [ "$x" -lt 0 ] || [ "$y" -lt 0 ] && continue
    { read -r c; read -r b200; read -r b110; } < <(tw_image "$SHOT" count "$(tw_box "$x" "$y" 14)" 'r + g + b > 6 && r == g && g == b' -- \
      count "$(tw_box "$x" "$y" 16)" 'r == g && g == b && r >= 200 && r < 255' -- \
      count "$(tw_box "$x" "$y" 16)" 'r == g && g == b && r >= 110 && r < 255')
    [ "$c" -ge 20 ] && lit=$((lit + 1))
    if [ "$row" = row-black ]; then
      n_white=$((n_white + 1))
      [ "$b200" -ge 5 ] && bright_white=$((bright_white + 1))
    else
      n_black=$((n_black + 1))
      [ "$b110" -ge 5 ] && bright_black=$((bright_black + 1))
    fi
  done < <(grep '^row-' "$OUT" | tr -d '\r')
  [ "$n" -ge 10 ] && [ "$lit" -ge $((n * 2 / 3)) ] && tw_pass "captured rows: $lit of $n entries drawn at their slots" ||
    tw_fail "captured rows: $lit of $n entries visible at their slots; see $SHOT"
  [ "$n_white" -ge 3 ] && [ "$bright_white" -ge $((n_white * 2 / 3)) ] &&
    tw_pass "captured white pieces: $bright_white of $n_white reach 200 on their lit side" ||
    tw_fail "captured white pieces: $bright_white of $n_white reach 200 on their lit side; see $SHOT"
  [ "$n_black" -ge 3 ] && [ "$bright_black" -ge $((n_black * 2 / 3)) ] &&
    tw_pass "captured black pieces: $bright_black of $n_black reach 110 on their lit side" ||
    tw_fail "captured black pieces: $bright_black of $n_black reach 110 on their lit side; see $SHOT"
fi

if show mate; then
  # The glowing king lies on the board the way it fell: red at its foot and
  # at its crown, and shaded like a solid: many reds, a fifth of them or more
  # well below full red (a flat glow is nearly all 245 to 255).
  read -r fx fy <<<"$(point focus)"
  read -r cx cy <<<"$(point crown)"
  box=$(tw_box "$fx" "$fy" 110)
  { read -r red; read -r crown; read -r reds; read -r deep; } < <(tw_image "$SHOT" count "$box" "$TW_RED" -- \
    count "$(tw_box "$cx" "$cy" 12)" "$TW_RED" -- distinct "$box" "$TW_RED" -- count "$box" "$TW_RED && r < 215")
  if [ "$red" -ge 400 ] && [ "$crown" -ge 40 ] && [ "$reds" -ge 30 ] && [ "$deep" -ge $((red / 5)) ]; then
    tw_pass "mate: the glowing king lies from ($fx, $fy) to ($cx, $cy) ($red red pixels in $reds colours, $deep below 215)"
  else
    tw_fail "mate: $red red pixels around ($fx, $fy), $crown at its crown ($cx, $cy), $reds colours, $deep below 215; see $SHOT"
  fi
fi

# Each style at the opening, in the middle game with full captured rows, at
# a mate and between games, kept for looking at: the board's edge shows in
# every one, its rim and sides in their own warm tone (neither the squares'
# black and white nor a piece's grey), along much of the board's outline.
read -r sw sh < <(tw_screen_size)
SLAB='r > g + 8 && g > b + 8 && r > 60 && r - b < 140'
for style in 0 1 2; do
  tw_set_settings "{\"orbit_speed\":0,\"move_gap_mode\":0,\"move_gap_sec\":0.5,\"render_mode\":$style}"
  for moment in start captured mate handover; do
    case "$moment" in handover) game=163 ;; *) game=0 ;; esac
    tw_show_tool "style$style-$moment" "Tarrowind snapshot" "$SNAPSHOT" "$moment" "$game" 30 || continue
    rim=$(tw_image "$SHOT" count all "$SLAB")
    [ "$rim" -ge $((sw / 2)) ] && tw_pass "style $style, $moment: the board's edge shows ($rim pixels of its rim and sides)" ||
      tw_fail "style $style, $moment: only $rim pixels of the board's rim and sides; see $SHOT"
  done
done

tw_set_settings '{"move_gap_mode":0,"move_gap_sec":0.3,"show_moving_hand":false,"render_mode":1}'
if tw_show_tool mate-orbit "Tarrowind snapshot" "$SNAPSHOT" mate 163 30; then
  read -r fx fy <<<"$(point focus)"
  red=$(tw_count_rgb "$SHOT" "$(tw_box "$fx" "$fy" 60)" "$TW_RED")
  if [ "$red" -ge 400 ] && [ "$fx" -ge $((sw / 10)) ] && [ "$fx" -le $((sw * 9 / 10)) ] &&
    [ "$fy" -ge $((sh / 10)) ] && [ "$fy" -le $((sh * 9 / 10)) ]; then
    tw_pass "mate in view: the king glows at ($fx, $fy) of ${sw}x${sh}, inside the middle 80% ($red red pixels)"
  else
    tw_fail "mate in view: king at ($fx, $fy) of ${sw}x${sh}, $red red pixels; see $SHOT"
  fi
fi
# The hand-over after that mate: the pieces fading in show only their front
# (kept for looking at).
tw_show_tool handover "Tarrowind snapshot" "$SNAPSHOT" handover 163 30 && tw_log "hand-over: $SHOT"

tw_clear_settings
tw_finish
