#!/usr/bin/env bash
# Builds everything and runs every test: the host build's unit tests, the same
# tests built with AddressSanitizer and UndefinedBehaviorSanitizer together
# with a short fixed run of each fuzz target, then the Windows tests and the
# end-to-end checks of Tarrowind.scr under Wine, all in one virtual display
# and Wine prefix. Exits non-zero when anything fails.
set -uo pipefail

root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
cd "$root" || exit 1
logs="$root/build/test-logs"
jobs=$(nproc)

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

native_built=0
windows_built=0
sanitize_built=0
step "configure native" cmake --preset native &&
  step "build native" cmake --build --preset native -j "$jobs" && native_built=1
step "configure windows" cmake --preset windows &&
  step "build windows" cmake --build --preset windows -j "$jobs" && windows_built=1
step "configure sanitize" cmake --preset sanitize &&
  step "build sanitize" cmake --build --preset sanitize -j "$jobs" && sanitize_built=1

if [ "$native_built" -eq 1 ]; then
  step "native tests" ctest --preset native -j "$jobs"
else
  skip "native tests" "native build failed"
fi

if [ "$sanitize_built" -eq 1 ]; then
  step "sanitized tests and fuzzing" ctest --preset sanitize -j "$jobs"
else
  skip "sanitized tests and fuzzing" "sanitize build failed"
fi

if [ "$windows_built" -eq 1 ]; then
  step "windows and end-to-end tests" \
    tools/with-wine-env ctest --test-dir build/windows --output-on-failure
else
  skip "windows and end-to-end tests" "windows build failed"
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
