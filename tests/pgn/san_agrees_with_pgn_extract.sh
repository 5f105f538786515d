#!/usr/bin/env bash
# The saver's move line is standard algebraic notation from its own rules;
# Debian's pgn-extract, an independent tool, must write the same SAN (-Wsan,
# check and mate marks included) for every move of:
# - the built-in library (tarrowind_pgn --library), given to pgn-extract as
#   coordinate moves so that it works the notation out for itself;
# - PGN files written by others, read by tarrowind_pgn: the opening file that
#   Debian's pgn-extract ships, the reference game collection, and the lessons
#   and puzzles (lichess studies, mostly from set-up positions) that Debian's
#   pychess ships.
#   san_agrees_with_pgn_extract.sh TARROWIND_PGN REFERENCE_DIR WORK_DIR
source "$(dirname "$0")/pgn_extract.sh"

# The built-in games as PGN with coordinate moves, and what tarrowind_pgn says.
"$reader" --library >"$work/library.tarrowind"
python3 - "$work/library.tarrowind" >"$work/library.pgn" <<'PY'
import sys
for line in open(sys.argv[1], encoding="utf-8").read().splitlines():
    f = line.split("\t")
    print(f'[White "{f[1]}"]\n[Black "{f[2]}"]\n[Result "*"]\n\n{f[7]} *\n')
PY

inputs=("$work/library.pgn")
eco=/usr/share/pgn-extract/eco.pgn
[ -f "$eco" ] && inputs+=("$eco")
[ -f "$reference/historical-games.pgn" ] && inputs+=("$reference/historical-games.pgn")
studies=(/usr/share/pychess/learn/*/*.pgn)
if [ -f "${studies[0]}" ]; then
  cat "${studies[@]}" >"$work/pychess-learn.pgn"
  inputs+=("$work/pychess-learn.pgn")
fi

failed=0
for input in "${inputs[@]}"; do
  name=$(basename "$input" .pgn)
  ours="$work/$name.tarrowind"
  [ -f "$ours" ] || "$reader" "$input" >"$ours" || { echo "$name: tarrowind_pgn failed"; failed=1; continue; }
  "$extract" -s -Wsan --nomovenumbers --nocomments --novars --nonags -w 1000000 "$input" >"$work/$name.san" 2>/dev/null || true
  if python3 - "$work/$name.san" "$ours" "$name" <<'PY'
import sys
judge_path, ours_path, name = sys.argv[1:4]

def judge_games(text):
    """The SAN moves of each game pgn-extract wrote with moves (a game of no
    moves, a position alone, is no game for the saver)."""
    games, moves = [], []
    for line in text.splitlines():
        if line.startswith("["):
            continue
        for w in line.split():
            if w in ("1-0", "0-1", "1/2-1/2", "*"):
                if moves:
                    games.append(moves)
                moves = []
            else:
                moves.append(w)
    return games

judge = judge_games(open(judge_path, encoding="utf-8", errors="replace").read())
ours = [l.split("\t")[8].split() for l in open(ours_path, encoding="utf-8", errors="replace").read().splitlines()
        if l.startswith("ok\t")]
plies = sum(len(g) for g in judge)
marks = sum(1 for g in judge for m in g if m[-1] in "+#")
differ = [(i, a, b) for i, (a, b) in enumerate(zip(judge, ours)) if a != b]
print(f"{name}: {len(ours)} games and {sum(len(g) for g in ours)} moves of tarrowind_pgn, "
      f"{len(judge)} games and {plies} moves ({marks} with a check or mate mark) of pgn-extract, "
      f"{len(differ)} games differ")
if len(judge) != len(ours) or differ:
    for i, a, b in differ[:3]:
        k = next((k for k, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
        print(f"  game {i + 1}, ply {k + 1}: pgn-extract {a[k:k + 3]}, tarrowind_pgn {b[k:k + 3]}")
    sys.exit(1)
PY
  then :; else failed=1; fi
done
# The last two columns: the SAN, and the evaluations of the moves' comments
# (none for a game where a move lacks one).
printf '[White "A"]\n\n1. f3 {[%%eval -0.6]} e5 {[%%eval -0.51]} 2. g4 {[%%eval #-1]} Qh4# 0-1\n\n1. e4 {[%%eval 0.2]} e5 *\n' \
  >"$work/evaluations.pgn"
"$reader" "$work/evaluations.pgn" | cut -f 9- >"$work/evaluations.columns"
if ! printf 'f3 e5 g4 Qh4#\t-0.60 -0.51 #-1 #-0\ne4 e5\t-\n' | cmp -s - "$work/evaluations.columns"; then
  echo "the SAN and evaluation columns of tarrowind_pgn:"; cat "$work/evaluations.columns"; failed=1
fi
exit $failed
