#!/usr/bin/env bash
# The moving hand on a real OpenGL context under Wine, with show_moving_hand
# on: a piece in the middle of a quiet move of the Immortal Game is held by a
# hand (scene_snapshot.exe "carry", also from behind White, where its arm
# comes from, and a move of Black's from behind Black), and close-ups of the hand gripping each
# of the six kinds, white and black, from four sides (hand_closeup.exe; the
# PNGs stay in the output folder for looking at). The hand is skin-toned for
# both sides, so its pixels have clearly more red than blue, unlike the
# board, the pieces (neutral greys) and the black background.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pixels.sh"
tw_init "$@"

SNAPSHOT="$TW_BUILD/scene_snapshot.exe"
CLOSEUP="$TW_BUILD/hand_closeup.exe"
for f in "$SNAPSHOT" "$CLOSEUP"; do
  [ -f "$f" ] || { echo "missing $f" >&2; exit 2; }
done
TW_HAND='r >= b + 12 && r > g && r > 40'
tw_set_settings '{"orbit_speed":0,"move_gap_mode":0,"move_gap_sec":0.5,"render_mode":1,"show_moving_hand":true,"hand_opacity":100}'
tw_warm_up

# carry NAME [MOMENT]: the hand carrying a quiet move's piece, seen from the
# board's side (NAME carry) and from behind White, where the hand and its arm
# come from (NAME carry-behind), and a quiet move of Black's from behind
# Black (carry-behind-black, MOMENT carry-black).
carry() {
  tw_show_tool "$1" "Tarrowind snapshot" "$SNAPSHOT" "${2:-carry}" 0 30 || return
  read -r fx fy <<<"$(sed -n 's/^focus //p' "$OUT" | tr -d '\r' | head -n 1)"
  { read -r hand; read -r piece; } < <(tw_image "$SHOT" count "$(tw_box "$fx" "$fy" 90)" "$TW_HAND" -- \
    count "$(tw_box "$fx" "$fy" 20)" "$TW_GREY || ($TW_HAND)")
  if [ "$hand" -ge 300 ] && [ "$piece" -ge 100 ]; then
    tw_pass "$1: $hand hand pixels around the moving piece at ($fx, $fy), piece or hand at its centre"
  else
    tw_fail "$1: $hand hand pixels around ($fx, $fy), $piece at the piece; see $SHOT"
  fi
}
carry carry
tw_set_settings '{"orbit_speed":0,"initial_view":2,"move_gap_mode":0,"move_gap_sec":0.5,"render_mode":1,"show_moving_hand":true,"hand_opacity":100}'
carry carry-behind
tw_set_settings '{"orbit_speed":0,"initial_view":3,"move_gap_mode":0,"move_gap_sec":0.5,"render_mode":1,"show_moving_hand":true,"hand_opacity":100}'
carry carry-behind-black carry-black
tw_set_settings '{"orbit_speed":0,"move_gap_mode":0,"move_gap_sec":0.5,"render_mode":1,"show_moving_hand":true,"hand_opacity":100}'

for colour in white black; do
  for kind in Pawn Rook Knight Bishop Queen King; do
    name="closeup-$kind-$colour"
    tw_show_tool "$name" "Tarrowind hand close-up" "$CLOSEUP" "$kind" "$colour" grip 30 || continue
    views=()
    while read -r _ x y; do
      views+=(count "$(tw_box "$x" "$y" 200)" "$TW_HAND" --)
    done < <(sed -n 's/^view //p' "$OUT" | tr -d '\r')
    seen=0
    counts=""
    if [ ${#views[@]} -gt 0 ]; then
      while read -r n; do
        counts="$counts $n"
        [ "$n" -ge 1500 ] && seen=$((seen + 1))
      done < <(tw_image "$SHOT" "${views[@]}")
    fi
    [ "$seen" -eq 4 ] && tw_pass "$name: the hand grips the piece in all four views (hand pixels:$counts)" ||
      tw_fail "$name: hand seen in $seen of 4 views (hand pixels:$counts); see $SHOT"
  done
done

tw_clear_settings
tw_finish
