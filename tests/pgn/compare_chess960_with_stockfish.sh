#!/usr/bin/env bash
# An independent judge of Chess960: one game from each of the 960 start
# positions (the standard numbering, rights written as X-FEN "KQkq" or as
# Shredder-FEN files in turn), its moves drawn at random from the legal
# moves Debian's Stockfish lists (castling chosen whenever Stockfish allows
# it), written as PGN with O-O and O-O-O. tarrowind_pgn must read every game
# to exactly Stockfish's moves (castling as the king's move onto its rook),
# as Debian's pgn-extract does (its -Wuci output).
#   compare_chess960_with_stockfish.sh TARROWIND_PGN WORK_DIR
set -euo pipefail
reader=$1 work=$2
engine=$(command -v stockfish || echo /usr/games/stockfish)
[ -x "$engine" ] || { echo "stockfish not found: run tools/setup.sh" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"

python3 - "$engine" "$work/chess960.pgn" "$work/expected.txt" <<'PY'
import random, subprocess, sys
engine, pgn_path, expected_path = sys.argv[1:4]
PLIES = 40

def back_rank(n):
    rank = [None] * 8
    rank[2 * (n % 4) + 1] = "B"; n //= 4
    rank[2 * (n % 4)] = "B"; n //= 4
    def empty(k):
        return [f for f in range(8) if rank[f] is None][k]
    rank[empty(n % 6)] = "Q"; n //= 6
    a, b = [(0, 1), (0, 2), (0, 3), (0, 4), (1, 2), (1, 3), (1, 4), (2, 3), (2, 4), (3, 4)][n]
    fa, fb = empty(a), empty(b)
    rank[fa] = rank[fb] = "N"
    for piece in "RKR":
        rank[empty(0)] = piece
    return "".join(rank)

sf = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
def send(line):
    sf.stdin.write(line + "\n")
def legal_moves(fen, moves):
    send("position fen " + fen + (" moves " + " ".join(moves) if moves else ""))
    send("go perft 1")
    found = []
    while True:
        line = sf.stdout.readline()
        if line.startswith("Nodes searched"):
            return found
        if ": " in line and len(line.split(":")[0]) in (4, 5):
            found.append(line.split(":")[0])
send("uci")
send("setoption name UCI_Chess960 value true")

rng = random.Random(960)
games, expected = [], []
for n in range(960):
    rank = back_rank(n)
    rooks = [f for f, p in enumerate(rank) if p == "R"]
    rights = "KQkq" if n % 2 == 0 else "".join("ABCDEFGH"[f] for f in reversed(rooks)) + "".join("abcdefgh"[f] for f in reversed(rooks))
    fen = f"{rank.lower()}/pppppppp/8/8/8/8/PPPPPPPP/{rank} w {rights} - 0 1"
    board = {}
    for f in range(8):
        board[(f, 0)], board[(f, 1)], board[(f, 6)], board[(f, 7)] = rank[f], "P", "p", rank[f].lower()
    moves, written = [], []
    for ply in range(PLIES):
        legal = legal_moves(fen, moves)
        if not legal:
            break
        castles = []
        for m in legal:
            fr, to = (ord(m[0]) - 97, int(m[1]) - 1), (ord(m[2]) - 97, int(m[3]) - 1)
            p, q = board.get(fr), board.get(to)
            if p in ("K", "k") and q == ("R" if p == "K" else "r"):
                castles.append(m)
        m = rng.choice(castles) if castles else rng.choice(legal)
        fr, to = (ord(m[0]) - 97, int(m[1]) - 1), (ord(m[2]) - 97, int(m[3]) - 1)
        p, q = board.get(fr), board.get(to)
        if m in castles:
            king_side = to[0] > fr[0]
            del board[fr], board[to]
            board[(6 if king_side else 2, fr[1])] = p
            board[(5 if king_side else 3, fr[1])] = q
            written.append("O-O" if king_side else "O-O-O")
        else:
            if p in ("P", "p") and fr[0] != to[0] and q is None:
                del board[(to[0], fr[1])]
            board[to] = (m[4].upper() if p == "P" else m[4]) if len(m) == 5 else p
            del board[fr]
            written.append(m[:4] + ("=" + m[4].upper() if len(m) == 5 else ""))
        moves.append(m)
        if ply % 2 == 0:
            written[-1] = f"{ply // 2 + 1}. {written[-1]}"
    if not moves:
        continue
    games.append(f'[Event "Chess960 start {n}"]\n[Variant "Chess960"]\n[SetUp "1"]\n[FEN "{fen}"]\n\n' + " ".join(written) + " *\n")
    expected.append(" ".join(moves))
send("quit")
open(pgn_path, "w").write("\n".join(games))
open(expected_path, "w").write("\n".join(expected) + "\n")
PY

"$reader" "$work/chess960.pgn" >"$work/chess960.tarrowind"
extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
"$extract" -s -Wuci "$work/chess960.pgn" 2>/dev/null | grep -v '^\[' | grep . | sed 's/ \*$//' | tr 'A-Z' 'a-z' >"$work/chess960.uci"
cmp -s "$work/expected.txt" "$work/chess960.uci" || { echo "pgn-extract reads other moves than Stockfish played" >&2; exit 1; }
python3 - "$work/expected.txt" "$work/chess960.tarrowind" "$work/chess960.pgn" <<'PY'
import sys
expected = open(sys.argv[1]).read().splitlines()
ours = [line.split("\t") for line in open(sys.argv[2]).read().splitlines()]
read = [f[7] for f in ours if f[0] == "ok"]
castlings = sum(1 for line in open(sys.argv[3]) for w in line.split() if w.startswith("O-O"))
print(f"chess960: Stockfish {len(expected)} games ({castlings} castlings), tarrowind_pgn {len(read)} games and {len(ours) - len(read)} skipped")
for i, (a, b) in enumerate(zip(expected, [f[7] if f[0] == "ok" else "skipped: " + f[1] for f in ours])):
    if a != b:
        print(f"  first difference at game {i + 1}:\n    stockfish     {a}\n    tarrowind_pgn {b}")
        sys.exit(1)
sys.exit(0 if len(read) == len(expected) == len(ours) else 1)
PY
