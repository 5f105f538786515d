#!/usr/bin/env bash
# The move line and the evaluation bar on a real OpenGL context under Wine,
# at the turns of famous games that scene_snapshot.exe plays with synthetic
# time and shows frozen: a capture (4. dxe5) and the long castling
# (12. O-O-O) of the Opera Game, a promotion with check (17... gxf1=Q+ of
# Larsen v Spassky, 1970), the mate with the result (17. Rd8#   1-0), and
# Byrne v Fischer, 1956 with the evaluation bar at 17... Be6, half-way
# through 18. Bxb6 as the bar swings to Black, and in the forced mate at its
# end ("M4"). In each, the line's box that the tool prints holds white text
# and the bar's box shows White's share from the bottom; with both choices
# off no line is drawn there. Every moment is taken in each board set and
# the pictures are kept.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

SNAPSHOT="$TW_BUILD/scene_snapshot.exe"
[ -f "$SNAPSHOT" ] || { echo "missing $SNAPSHOT" >&2; exit 2; }
tw_clear_settings
tw_set_settings '{"orbit_speed":0,"move_gap_mode":0,"move_gap_sec":0.5,"render_mode":1}'
tw_warm_up

choice() { tw_reg_store 'HKCU\Software\Varnek\Tarrowind' "$1" REG_DWORD "$2"; }

# The last of the tool's lines for a field: a moment played on to the end
# prints its points again as the end shows them.
field() { sed -n "s/^$1 //p" "$OUT" | tr -d '\r' | tail -n 1; }

# moment NAME GAME MOMENT TEXT: the frozen moment of library game GAME; the
# line must read TEXT and show white text in its box.
moment() {
  local name=$1 game=$2 when=$3 text=$4 line l t r b rest white
  tw_show_tool "$name" "Tarrowind snapshot" "$SNAPSHOT" "$when" "$game" 30 || return 1
  line=$(field move-line)
  read -r l t r b rest <<<"$line"
  if [ "$rest" != "$text" ]; then
    tw_fail "$name: the line reads '$rest', expected '$text'; see $SHOT"
    return 1
  fi
  white=$(tw_image "$SHOT" count "$((r - l))x$((b - t))+$l+$t" 'r > 200 && g > 200 && b > 200')
  if [ "${white:-0}" -ge 40 ]; then
    tw_pass "$name: '$text' in $((r - l))x$((b - t)) pixels at ($l, $t), $white white pixels"
  else
    tw_fail "$name: only ${white:-0} white pixels in the line's box $((r - l))x$((b - t))+$l+$t; see $SHOT"
    return 1
  fi
  LINE_BOX="$((r - l))x$((b - t))+$l+$t"
}

# bar NAME: the bar's white part from the bottom matches the share printed.
bar() {
  local name=$1 l t r b share mate height light dark
  read -r l t r b share mate <<<"$(field bar)"
  if [ -z "$share" ]; then
    tw_fail "$name: no bar; see $SHOT"
    return
  fi
  height=$((b - t))
  { read -r light; read -r dark; } < <(tw_image "$SHOT" count "$((r - l - 2))x$height+$((l + 1))+$t" 'r > 200 && g > 200 && b > 200' -- \
    count "$((r - l - 2))x$height+$((l + 1))+$t" 'r < 90 && g < 90 && b < 90')
  if awk -v w="$light" -v d="$dark" -v s="$share" 'BEGIN { f = w / (w + d); exit !(f > s - 0.06 && f < s + 0.06) }'; then
    tw_pass "$name: bar ${height} pixels high, White's share $share, $light light and $dark dark pixels, mate text $mate"
  else
    tw_fail "$name: bar's light part $light of $((light + dark)) pixels for a share of $share; see $SHOT"
  fi
}

for set in 0 1 2 3; do
  choice BoardSet "$set"
  choice EvaluationBar 1
  choice ShowMoves 1
  moment "capture-set$set" 2 ply:6:0.6 "4. dxe5"
  moment "castling-set$set" 2 ply:22:0.6 "12. O-O-O"
  moment "promotion-check-set$set" 37 ply:33:0.9 "17... gxf1=Q+"
  moment "mate-set$set" 2 end:1 "17. Rd8#   1-0"
  moment "bar-17-be6-set$set" 3 ply:33:0.9 "17... Be6" && bar "bar-17-be6-set$set"
  moment "bar-18-bxb6-set$set" 3 ply:34:0.5 "18. Bxb6" && bar "bar-18-bxb6-set$set"
  moment "bar-mate-set$set" 3 ply:72:0.9 "37. Ke1" && bar "bar-mate-set$set"
done

# Both choices off: the capture again, nothing where the line stood.
choice BoardSet 0
moment capture-on 2 ply:6:0.6 "4. dxe5"
on_box=$LINE_BOX
choice ShowMoves 0
choice EvaluationBar 0
if tw_show_tool capture-off "Tarrowind snapshot" "$SNAPSHOT" ply:6:0.6 2 30; then
  white=$(tw_image "$SHOT" count "$on_box" 'r > 200 && g > 200 && b > 200')
  if [ -z "$(field move-line)" ] && [ -z "$(field bar)" ] && [ "${white:-1}" -eq 0 ]; then
    tw_pass "choices off: no line and no bar, no white pixels where the line stood"
  else
    tw_fail "choices off: line '$(field move-line)', bar '$(field bar)', $white white pixels in $on_box; see $SHOT"
  fi
fi
tw_clear_settings
rm -f "$TW_OUT"/*.wine.log
[ "$TW_FAILURES" -eq 0 ]
