#!/usr/bin/env bash
# The pieces' shadows and reflections on the board, drawn on a real OpenGL
# context (with its stencil buffer) under Wine: each moment (the opening, the
# middle game, a capture, a mate, the carry with the hand) shot plain, with
# shadows and with reflections, all else the same. Shadows only darken what
# lies beneath them (the squares; nothing over the void or on a piece);
# reflections, on the Classic board, only show on the white squares, so they
# too only darken (the last move's tinted squares are left out, as a
# reflection over a yellow square turns it bluer); the wireframe style draws
# neither. The pictures are kept
# for looking at; tools/shadow-shots.sh takes them at 5:4 and 16:9.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

SNAPSHOT="$TW_BUILD/scene_snapshot.exe"
[ -f "$SNAPSHOT" ] || { echo "missing $SNAPSHOT" >&2; exit 2; }
fixed='"orbit_speed":0,"move_gap_mode":0,"move_gap_sec":0.5'
tw_warm_up

# choose SHADOWS REFLECTIONS: stores the display choices beside the settings.
choose() {
  tw_reg_store 'HKCU\Software\Varnek\Tarrowind' MarkLastMove REG_DWORD 0
  tw_reg_store 'HKCU\Software\Varnek\Tarrowind' Shadows REG_DWORD "$1"
  tw_reg_store 'HKCU\Software\Varnek\Tarrowind' Reflections REG_DWORD "$2"
}

# shoot NAME SETTINGS MOMENT: the moment with the stored settings as NAME.png.
shoot() {
  tw_set_settings "{$fixed,$2}"
  tw_show_tool "$1" "Tarrowind snapshot" "$SNAPSHOT" "$3" 0 30
}

hand='"show_moving_hand":true,"hand_opacity":100'
for moment in start captured glow mate carry; do
  settings='"render_mode":1'
  [ "$moment" = carry ] && settings="$settings,$hand"
  choose 0 0
  shoot "$moment-plain" "$settings" "$moment" || continue
  plain=$SHOT
  choose 1 0
  shoot "$moment-shadows" "$settings" "$moment" || continue
  { read -r darker; read -r lighter; } < <(tw_image "$SHOT" darker all "$plain" -- lighter all "$plain")
  [ "$darker" -ge 500 ] && [ "$lighter" -eq 0 ] &&
    tw_pass "$moment: shadows darken $darker pixels and lighten none" ||
    tw_fail "$moment: shadows darken $darker pixels and lighten $lighter; see $SHOT"
  choose 0 1
  shoot "$moment-reflections" "$settings" "$moment" || continue
  { read -r darker; read -r lighter; } < <(tw_image "$SHOT" darker all "$plain" -- lighter all "$plain")
  [ "$darker" -ge 500 ] && [ "$lighter" -eq 0 ] &&
    tw_pass "$moment: reflections show on $darker pixels of the white squares, nowhere lighter" ||
    tw_fail "$moment: reflections darken $darker pixels and lighten $lighter; see $SHOT"
  choose 1 1
  shoot "$moment-both" "$settings" "$moment"
done

# The wireframe style: its inverted lines alone, whatever the choices.
choose 0 0
shoot wireframe-plain '"render_mode":0' captured && plain=$SHOT
choose 1 1
if shoot wireframe-both '"render_mode":0' captured; then
  changed=$(tw_image "$SHOT" differ all "$plain" 0)
  [ "$changed" -eq 0 ] && tw_pass "wireframe: no shadow or reflection" ||
    tw_fail "wireframe: $changed pixels differ with shadows and reflections chosen; see $SHOT"
fi
tw_clear_settings
tw_finish
