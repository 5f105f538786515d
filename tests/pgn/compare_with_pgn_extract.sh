#!/usr/bin/env bash
# An independent judge of the PGN reader: Debian's pgn-extract must find the
# same games, set-up positions and moves (its -Wuci output) as tarrowind_pgn,
# on PGN files this project did not write: the opening file that Debian's
# pgn-extract package ships, and the reference collection rewritten by
# pgn-extract itself in other notations and layouts (long algebraic, comments
# after every move, no move numbers, games starting from set-up positions).
#   compare_with_pgn_extract.sh TARROWIND_PGN REFERENCE_DIR WORK_DIR
source "$(dirname "$0")/pgn_extract.sh"

inputs=()
eco=/usr/share/pgn-extract/eco.pgn
[ -f "$eco" ] && inputs+=("$eco")
if [ -f "$reference/historical-games.pgn" ]; then
  variant() {  # NAME OPTIONS...: the reference collection as pgn-extract writes it
    local name=$1
    shift
    "$extract" -s "$@" -o "$work/$name.pgn" "$reference/historical-games.pgn" 2>/dev/null
    inputs+=("$work/$name.pgn")
  }
  variant san
  variant fen-comments --fencomments
  variant evaluations --evaluation -w 60
  variant bare --nomovenumbers --nochecks -w 1000
  variant enhanced-long -Welalg
  variant long-with-x -Wxlalg
  variant long -Wlalg
  variant from-ply-1 --dropply 1
  variant from-ply-15 --dropply 15
  variant from-ply-40 --dropply 40
fi
[ ${#inputs[@]} -gt 0 ] || { echo "no PGN input found" >&2; exit 1; }

failed=0
for input in "${inputs[@]}"; do
  name=$(basename "$input" .pgn)
  "$reader" "$input" >"$work/$name.tarrowind" || { echo "$name: tarrowind_pgn failed"; failed=1; continue; }
  "$extract" -s -Wuci "$input" >"$work/$name.uci" 2>/dev/null || true
  if python3 - "$work/$name.uci" "$work/$name.tarrowind" "$name" <<'PY'
import sys
uci_path, ours_path, name = sys.argv[1:4]

def judge_games(text):
    """(FEN or -, moves) of each game pgn-extract accepted."""
    games, fen, moves, in_moves = [], "-", [], False
    for line in text.splitlines():
        if line.startswith("["):
            if line.startswith("[FEN "):
                fen = line[6:-2]
            continue
        words = line.split()
        if not words:
            continue
        for w in words:
            if w in ("1-0", "0-1", "1/2-1/2", "*"):
                games.append((fen, " ".join(moves)))
                fen, moves = "-", []
            else:
                moves.append(w.lower())
    return games

judge = judge_games(open(uci_path, encoding="utf-8", errors="replace").read())
ours, skipped = [], []
for line in open(ours_path, encoding="utf-8", errors="replace").read().splitlines():
    fields = line.split("\t")
    if fields[0] == "ok":
        ours.append((fields[6], fields[7]))
    else:
        skipped.append(fields[1])
print(f"{name}: pgn-extract {len(judge)} games, tarrowind_pgn {len(ours)} games and {len(skipped)} skipped")
if judge != ours:
    for i, (a, b) in enumerate(zip(judge, ours)):
        if a != b:
            print(f"  first difference at game {i + 1}:\n    pgn-extract   {a}\n    tarrowind_pgn {b}")
            break
    if skipped:
        print(f"  first skipped: {skipped[0]}")
    sys.exit(1)
PY
  then :; else failed=1; fi
done
# Exit status: 0 when the file was read, even with skipped games; 1 when not.
printf '[White "A"]\n\n1. e4 e5 2. Ke3 *\n' >"$work/skips.pgn"
if ! "$reader" "$work/skips.pgn" | grep -q '^skipped	game 1: illegal move 2.Ke3$'; then
  echo "a file with a skipped game: not read as expected"; failed=1
fi
if "$reader" "$work/no-such-file.pgn" >/dev/null 2>&1; then
  echo "a missing file did not give exit status 1"; failed=1
fi
exit $failed
