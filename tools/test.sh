#!/usr/bin/env bash
# Builds everything and runs every test: the host build's unit tests, the same
# tests built with AddressSanitizer and UndefinedBehaviorSanitizer together
# with a short fixed run of each fuzz target, then the Windows tests and the
# end-to-end checks of Tarrowind.scr under Wine. Exits non-zero when anything
# fails.
#
# The Windows build comes first; its tests then run in the background, two at
# a time, each in one of two virtual displays and Wine prefixes, while the
# other two builds and their tests run beside them at a lower priority (the
# end-to-end checks have time limits, the builds do not).
set -uo pipefail

root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
cd "$root" || exit 1
logs="$root/build/test-logs"
jobs=$(nproc)
# Compile jobs: two more than cores, as ninja's own default, so linking and
# the precompiled header, which run alone, leave no core idle.
build_jobs=$((jobs + 2))
wine_envs=2

names=()
results=()
overall=0
started=$(date +%s)

# step NAME COMMAND...: runs a step, keeps its output in build/test-logs and
# records how it went.
step() {
  local name=$1 log t0 status
  shift
  log="$logs/$(echo "$name" | tr ' /' '__').log"
  t0=$(date +%s)
  echo
  echo "=== $name"
  "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  names+=("$name")
  if [ "$status" -eq 0 ]; then
    results+=("ok      $(($(date +%s) - t0)) s")
  else
    results+=("FAILED  $(($(date +%s) - t0)) s (exit $status, log $log)")
    overall=1
  fi
  return "$status"
}

skip() {
  names+=("$1")
  results+=("skipped ($2)")
  overall=1
}

bash tools/setup.sh || { echo "test: setup failed" >&2; exit 1; }
# The summary reads the logs: none may be left over from an earlier run.
rm -rf "$logs"
mkdir -p "$logs"

# wine_stage: the Windows tests and the end-to-end checks, in the background;
# its result goes to $logs/wine-stage.result for the summary.
wine_stage() {
  local log="$logs/windows_and_end-to-end_tests.log" t0 status
  t0=$(date +%s)
  # One more job than environments: the release archive's build needs none.
  TW_WINE_ENVS=$wine_envs tools/with-wine-env ctest --test-dir build/windows --output-on-failure \
    -j $((wine_envs + 1)) >"$log" 2>&1
  status=$?
  if [ "$status" -eq 0 ]; then
    echo "ok      $(($(date +%s) - t0)) s" >"$logs/wine-stage.result"
  else
    echo "FAILED  $(($(date +%s) - t0)) s (exit $status, log $log)" >"$logs/wine-stage.result"
  fi
}

windows_built=0
wine_pid=""
step "configure windows" cmake --preset windows -DTW_WINE_ENVS="$wine_envs" &&
  step "build windows" cmake --build --preset windows -j "$build_jobs" && windows_built=1
if [ "$windows_built" -eq 1 ]; then
  echo
  echo "=== windows and end-to-end tests (in the background, log build/test-logs/windows_and_end-to-end_tests.log)"
  wine_stage &
  wine_pid=$!
else
  skip "windows and end-to-end tests" "windows build failed"
fi

# The other builds and their tests, at a lower priority than the checks under
# Wine.
native_built=0
sanitize_built=0
step "configure native" nice -n 10 cmake --preset native &&
  step "build native" nice -n 10 cmake --build --preset native -j "$build_jobs" && native_built=1
if [ "$native_built" -eq 1 ]; then
  step "native tests" nice -n 10 ctest --preset native -j "$jobs"
else
  skip "native tests" "native build failed"
fi
step "configure sanitize" nice -n 10 cmake --preset sanitize &&
  step "build sanitize" nice -n 10 cmake --build --preset sanitize -j "$build_jobs" && sanitize_built=1
if [ "$sanitize_built" -eq 1 ]; then
  step "sanitized tests and fuzzing" nice -n 10 ctest --preset sanitize -j "$jobs"
else
  skip "sanitized tests and fuzzing" "sanitize build failed"
fi

if [ -n "$wine_pid" ]; then
  echo
  echo "=== waiting for the windows and end-to-end tests"
  wait "$wine_pid"
  tail -n 40 "$logs/windows_and_end-to-end_tests.log"
  names+=("windows and end-to-end tests")
  result=$(cat "$logs/wine-stage.result" 2>/dev/null || echo "FAILED  (no result)")
  results+=("$result")
  [ "${result%% *}" = ok ] || overall=1
fi

echo
echo "=================== Tarrowind test summary ==================="
for i in "${!names[@]}"; do
  printf '  %-30s %s\n' "${names[$i]}" "${results[$i]}"
done
for log in "$logs/native_tests.log" "$logs/sanitized_tests_and_fuzzing.log" \
  "$logs/windows_and_end-to-end_tests.log"; do
  [ -f "$log" ] && grep -h -E '^[0-9]+% tests passed' "$log" | sed "s|^|  $(basename "$log" .log): |"
done
echo "  slowest tests:"
cat "$logs/native_tests.log" "$logs/sanitized_tests_and_fuzzing.log" \
  "$logs/windows_and_end-to-end_tests.log" 2>/dev/null |
  sed -n -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/p' | sort -rn | head -n 8 |
  awk '{ printf "    %-40s %6.1f s\n", $2, $1 }'
echo "  screenshots of the end-to-end checks: build/windows/e2e-output/"

echo "  total time: $(($(date +%s) - started)) s"
if [ "$overall" -eq 0 ]; then
  echo "  RESULT: all passed"
else
  echo "  RESULT: FAILED"
fi
# One plain closing line over the three test runs: "N passed, N failed".
cat "$logs/native_tests.log" "$logs/sanitized_tests_and_fuzzing.log" \
  "$logs/windows_and_end-to-end_tests.log" 2>/dev/null |
  awk '/tests passed, [0-9]+ tests? failed out of/ { failed += $4; total += $NF }
       END { if (total > 0) printf "tests: %d passed, %d failed\n", total - failed, failed }'
exit "$overall"
