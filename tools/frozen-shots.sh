#!/usr/bin/env bash
# frozen-shots.sh BUILD/Tarrowind.scr OUT
#   Takes the frozen pictures of one Windows build under Wine: the three
#   styles with both shadings and low detail at the opening, the title, a
#   glow, a burst, the captured rows (solid and wireframe), a mate, the next
#   game fading in, the end of a game, the carry with the hand from both
#   sides and the hand's close-ups of every kind in both colours. The
#   programs are those beside the given Tarrowind.scr (scene_snapshot.exe,
#   hand_closeup.exe), so two builds (say, before and after a change) can be
#   shot with the same script. The PNGs go to OUT/frozen-shots/. The
#   display choices are the defaults, or those TW_FROZEN_DISPLAY_CHOICES
#   names ("MarkLastMove=0").
# frozen-shots.sh --compare BEFORE_DIR AFTER_DIR
#   Compares the PNGs of the same name in two such folders: for each, the
#   number of pixels that differ (ImageMagick's AE) and the largest
#   difference of a channel in 8-bit levels; a difference image NAME-diff.png
#   is written beside the AFTER picture where they differ. Exits 1 when any
#   picture differs or is missing.
set -uo pipefail

if [ "${1:-}" = --compare ]; then
  [ $# -eq 3 ] || { echo "usage: $0 --compare BEFORE_DIR AFTER_DIR" >&2; exit 2; }
  status=0
  for before in "$2"/*.png; do
    name=$(basename "$before" .png)
    case "$name" in *-diff) continue ;; esac
    after="$3/$name.png"
    if [ ! -f "$after" ]; then
      echo "missing  $name"
      status=1
      continue
    fi
    ae=$(compare -metric AE "$before" "$after" null: 2>&1)
    if [ "$ae" = 0 ]; then
      printf 'same     %s\n' "$name"
      continue
    fi
    pae=$(compare -metric PAE "$before" "$after" null: 2>&1 | sed -E 's/.*\(([0-9.e+-]+)\).*/\1/')
    levels=$(awk -v p="$pae" 'BEGIN { printf "%d", p * 255 + 0.5 }')
    pixels=$(identify -format '%[fx:w*h]' "$before")
    compare "$before" "$after" -compose src "$3/$name-diff.png" 2>/dev/null
    awk -v n="$name" -v ae="$ae" -v px="$pixels" -v l="$levels" \
      'BEGIN { printf "differs  %s: %s pixels (%.4f%%), up to %d levels\n", n, ae, 100 * ae / px, l }'
    status=1
  done
  exit "$status"
fi

source "$(dirname "$(readlink -f "$0")")/../tests/e2e/lib.sh"
tw_init "$@"

SNAPSHOT="$TW_BUILD/scene_snapshot.exe"
CLOSEUP="$TW_BUILD/hand_closeup.exe"
for f in "$SNAPSHOT" "$CLOSEUP"; do
  [ -f "$f" ] || { echo "missing $f" >&2; exit 2; }
done
fixed='"orbit_speed":0,"move_gap_mode":0,"move_gap_sec":0.5'
tw_warm_up
# The display choices stored beside the settings, as the saver reads them:
# none stored (the defaults) unless TW_FROZEN_DISPLAY_CHOICES names some
# ("MarkLastMove=0 Shadows=0").
tw_set_display_choices "${TW_FROZEN_DISPLAY_CHOICES:-}"

# snap NAME SETTINGS TOOL ARGS...: the tool's frozen frame with these stored
# settings, kept as NAME.png.
snap() {
  local name=$1 settings=$2
  shift 2
  tw_set_settings "{$fixed,$settings}"
  tw_show_tool "$name" "$@"
}

scene() {
  local name=$1 settings=$2
  shift 2
  snap "$name" "$settings" "Tarrowind snapshot" "$SNAPSHOT" "$@"
}

scene wireframe '"render_mode":0' start 0 30
scene solid '"render_mode":1,"shading_style":0' start 0 30
scene solid-smoothed '"render_mode":1,"shading_style":1,"smoothing_amount":100' start 0 30
scene solid-wireframe '"render_mode":2,"shading_style":0' start 0 30
scene solid-wireframe-smoothed '"render_mode":2,"shading_style":1' start 0 30
scene low-detail '"render_mode":2,"polygon_detail":0' start 0 30
scene title '"render_mode":2' title:3 0 30
for moment in glow burst captured mate handover; do
  scene "$moment" '"render_mode":1' "$moment" 0 30
done
scene captured-wireframe '"render_mode":0' captured 0 30
scene end '"render_mode":2' end:1 0 30
hand='"render_mode":1,"show_moving_hand":true,"hand_opacity":100'
scene carry "$hand" carry 0 30
scene carry-behind "$hand,\"initial_view\":2" carry 0 30
for colour in white black; do
  for kind in Pawn Rook Knight Bishop Queen King; do
    snap "closeup-$kind-$colour" "$hand" "Tarrowind hand close-up" "$CLOSEUP" "$kind" "$colour" grip 30
  done
done
tw_clear_settings
rm -f "$TW_OUT"/*.out "$TW_OUT"/*.wine.log
echo "frozen shots: $(ls "$TW_OUT"/*.png 2>/dev/null | wc -l) pictures in $TW_OUT"
[ "$TW_FAILURES" -eq 0 ]
