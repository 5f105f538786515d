#!/usr/bin/env bash
# board-set-shots.sh BUILD/Tarrowind.scr OUT
#   Pictures of every board set (Classic, Walnut, Marble, Tournament) in the
#   default style: the opening, a middle game with the captured rows, a
#   capture bursting and a mate, at 16:9 (1600x900) and 5:4 (1280x1024), each
#   screen on its own private display, with the build's scene_snapshot.exe.
#   The PNGs go to OUT/board-set-shots-16x9/ and OUT/board-set-shots-5x4/
#   (SET-MOMENT.png), with contrast.txt there: for each set, the luminance
#   ratio between a pawn's lit outline and the square under it, a white and a
#   black pawn on a light and on a dark square (tools/board_contrast.py, on
#   the opening and the same view without pieces).
set -uo pipefail

if [ -z "${TW_BOARD_SET_SCREEN:-}" ]; then
  [ $# -eq 2 ] || { echo "usage: $0 BUILD/Tarrowind.scr OUT" >&2; exit 2; }
  status=0
  for screen in 16x9:1600x900x24 5x4:1280x1024x24; do
    env -u DISPLAY -u WINEPREFIX TW_BOARD_SET_SCREEN="${screen%%:*}" TW_SCREEN="${screen#*:}" \
      TW_OUT_NAME="board-set-shots-${screen%%:*}" bash "$0" "$@" || status=1
  done
  exit "$status"
fi

source "$(dirname "$(readlink -f "$0")")/../tests/e2e/lib.sh"
tw_init "$@"

SNAPSHOT="$TW_BUILD/scene_snapshot.exe"
[ -f "$SNAPSHOT" ] || { echo "missing $SNAPSHOT" >&2; exit 2; }
CONTRAST="$(dirname "$(readlink -f "$0")")/board_contrast.py"
tw_warm_up
tw_set_settings '{"orbit_speed":0,"move_gap_mode":0,"move_gap_sec":0.5}'
: >"$TW_OUT/contrast.txt"
set=0
for name in classic walnut marble tournament; do
  tw_reg_store 'HKCU\Software\Varnek\Tarrowind' BoardSet REG_DWORD "$set"
  for moment in start board captured burst mate; do
    tw_show_tool "$name-$moment" "Tarrowind snapshot" "$SNAPSHOT" "$moment" 0 30
    [ "$moment" = start ] && tr -d '\r' <"$OUT" >"$TW_OUT/$name-squares.txt"
  done
  {
    echo "$name ($TW_BOARD_SET_SCREEN):"
    "$TW_PYTHON" "$CONTRAST" "$TW_OUT/$name-start.png" "$TW_OUT/$name-board.png" "$TW_OUT/$name-squares.txt" ||
      tw_fail "$name: contrast not measured"
  } >>"$TW_OUT/contrast.txt"
  set=$((set + 1))
done
tw_clear_settings
rm -f "$TW_OUT"/*.out "$TW_OUT"/*.wine.log
cat "$TW_OUT/contrast.txt"
echo "board set shots: $(ls "$TW_OUT"/*.png 2>/dev/null | wc -l) pictures in $TW_OUT"
[ "$TW_FAILURES" -eq 0 ]
