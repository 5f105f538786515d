# Sourced by the checks against Debian's pgn-extract, with the reader, the
# reference folder and a work folder as arguments: sets reader, reference,
# work and extract (the pgn-extract program) and empties the work folder.
set -euo pipefail
reader=$1 reference=$2 work=$3
extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
[ -x "$extract" ] || { echo "pgn-extract not found: run tools/setup.sh" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
