#!/usr/bin/env bash
# Runs one fuzz target as a test: each input of its seed corpus once, then
# RUNS inputs of fuzzing from a fixed seed, starting from that corpus (the
# same inputs on every run). Inputs it finds and any failing input are kept
# under WORK, never in the repository's corpus.
#   run_fuzz_test.sh FUZZER CORPUS_DIR WORK_DIR RUNS
set -euo pipefail
fuzzer=$1 corpus=$2 work=$3 runs=$4

rm -rf "$work"
mkdir -p "$work/found" "$work/failures"
seeds=("$corpus"/*)
[ -f "${seeds[0]}" ] || { echo "no seed inputs in $corpus" >&2; exit 1; }

echo "== ${#seeds[@]} seed inputs of $(basename "$corpus")"
status=0
"$fuzzer" -artifact_prefix="$work/failures/" "${seeds[@]}" >"$work/seeds.log" 2>&1 || status=$?
grep -v '^Running: \|^Executed ' "$work/seeds.log" || true
[ "$status" -eq 0 ] || { echo "a seed input failed (exit $status)" >&2; exit 1; }

echo "== $runs fuzzing runs from seed 1"
"$fuzzer" -seed=1 -runs="$runs" -print_final_stats=1 -artifact_prefix="$work/failures/" \
  "$work/found" "$corpus"
