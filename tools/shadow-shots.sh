#!/usr/bin/env bash
# shadow-shots.sh BUILD/Tarrowind.scr OUT
#   Takes the pictures of the pieces' shadows and reflections (the opening,
#   the middle game, a capture, a mate, the carry with the hand; plain, with
#   shadows, with reflections and with both) at 5:4 (1280x1024) and 16:9
#   (1920x1080): the end-to-end check tests/e2e/test_shadows.sh run on a
#   virtual screen of each size, its checks included. The PNGs go to
#   OUT/5x4/test_shadows/ and OUT/16x9/test_shadows/.
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD/Tarrowind.scr OUT" >&2; exit 2; }
root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
scr=$(readlink -f "$1")
mkdir -p "$2"
out=$(readlink -f "$2")
status=0
for screen in 5x4:1280x1024x24 16x9:1920x1080x24; do
  TW_SCREEN=${screen#*:} "$root/tools/with-wine-env" bash "$root/tests/e2e/test_shadows.sh" "$scr" "$out/${screen%%:*}" ||
    status=1
done
exit "$status"
