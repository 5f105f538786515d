#!/usr/bin/env bash
# Runs the fuzz targets for longer than the test command does.
#
#   bash tools/fuzz.sh [-t SECONDS] [TARGET...]
#
# TARGET is settings_json, args, text_utf, game_driver or pgn_reader (all of them, one
# after another, when none is given); -t sets the time per target (default
# 300 s). The sanitize build (clang, AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) is built first. Each target starts from its seed corpus
# (fuzz/corpus/TARGET) and grows a working corpus in build/fuzz/TARGET/corpus,
# which later runs continue from; inputs that fail are written to
# build/fuzz/TARGET/failures/ and the log to build/fuzz/TARGET/fuzz.log. The
# script runs at low priority and prints, per target, the inputs executed,
# the time taken and whether anything failed; it exits non-zero on a failure.
set -uo pipefail

root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
cd "$root" || exit 1

seconds=300
while getopts "t:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    *) echo "usage: $0 [-t SECONDS] [TARGET...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" _fuzz.cpp)"); done
fi

cmake --preset sanitize >/dev/null && cmake --build --preset sanitize -j 2 || exit 1

overall=0
summary=()
for t in "${targets[@]}"; do
  fuzzer=build/sanitize/${t}_fuzz
  [ -x "$fuzzer" ] || { echo "fuzz: no target $t" >&2; overall=1; continue; }
  dir=build/fuzz/$t
  mkdir -p "$dir/corpus" "$dir/failures"
  echo "=== $t: ${seconds} s"
  start=$(date +%s)
  nice -n 10 "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$dir/failures/" "$dir/corpus" "fuzz/corpus/$t" >"$dir/fuzz.log" 2>&1
  status=$?
  took=$(($(date +%s) - start))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/fuzz.log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/fuzz.log" | tail -1)
  if [ "$status" -eq 0 ]; then
    result="no failure"
  else
    result="FAILED (exit $status): see $dir/fuzz.log and $dir/failures/"
    overall=1
    tail -30 "$dir/fuzz.log"
  fi
  summary+=("$(printf '%-14s %12s inputs in %5s s (%s/s), %s' "$t" "${runs:-?}" "$took" "${rate:-?}" "$result")")
done

echo
echo "=================== fuzzing summary ==================="
printf '  %s\n' "${summary[@]}"
exit "$overall"
