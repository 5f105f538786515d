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

# The steps of the test command, in the order the summary lists them: a key,
# the name the summary shows, the log in build/test-logs, and "tests" for a
# ctest run whose results the summary counts. The summary goes through this
# list: a step that did not run is reported as failed, never left out.
step_keys=()
declare -A step_name step_log step_kind
add_step() {
  step_keys+=("$1")
  step_name[$1]=$2
  step_log[$1]=$3
  step_kind[$1]=${4:-}
}
add_step configure-windows "configure windows" configure-windows.log
add_step build-windows "build windows" build-windows.log
add_step wine-tests "windows and end-to-end tests" windows-and-end-to-end-tests.log tests
add_step configure-native "configure native" configure-native.log
add_step build-native "build native" build-native.log
add_step native-tests "native tests" native-tests.log tests
add_step configure-sanitize "configure sanitize" configure-sanitize.log
add_step build-sanitize "build sanitize" build-sanitize.log
add_step sanitize-tests "sanitized tests and fuzzing" sanitized-tests-and-fuzzing.log tests

started=$(date +%s)

# known_step KEY: a key missing from the list is added to it, named as such,
# and fails the test command.
unlisted=0
known_step() {
  [ -n "${step_name[$1]+set}" ] && return 0
  echo "test: no step \"$1\" in the list of steps" >&2
  add_step "$1" "$1 (unlisted)" "$1.log"
  unlisted=1
}

# run_step [--quiet] KEY COMMAND...: runs a step, keeps its output in its log
# (and, without --quiet, on the terminal) and writes how it went to
# KEY.result beside the log. Returns the command's status.
run_step() {
  local quiet=0 key log t0 status
  [ "$1" = --quiet ] && { quiet=1; shift; }
  key=$1
  shift
  known_step "$key"
  log="$logs/${step_log[$key]}"
  t0=$(date +%s)
  if [ "$quiet" -eq 1 ]; then
    "$@" >"$log" 2>&1
    status=$?
  else
    echo
    echo "=== ${step_name[$key]}"
    "$@" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
  fi
  if [ "$status" -eq 0 ]; then
    echo "ok      $(($(date +%s) - t0)) s" >"$logs/$key.result"
  else
    echo "FAILED  $(($(date +%s) - t0)) s (exit $status, log $log)" >"$logs/$key.result"
  fi
  return "$status"
}

# skip_step KEY REASON: the step cannot run, which fails the test command.
skip_step() {
  known_step "$1"
  echo "skipped ($2)" >"$logs/$1.result"
}

bash tools/setup.sh || { echo "test: setup failed" >&2; exit 1; }
# The summary reads the logs and results: none may be left over from an
# earlier run.
rm -rf "$logs"
mkdir -p "$logs"

# configure_and_build NAME COMMAND...: configures the preset NAME with
# COMMAND, then builds it; a failed configure skips the build.
configure_and_build() {
  local preset=$1
  shift
  if run_step "configure-$preset" "$@"; then
    run_step "build-$preset" nice -n "$priority" cmake --build --preset "$preset" -j "$build_jobs"
  else
    skip_step "build-$preset" "configure failed"
    return 1
  fi
}

# The Windows build first; its tests then run in the background.
wine_pid=""
priority=0
if configure_and_build windows cmake --preset windows -DTW_WINE_ENVS="$wine_envs"; then
  echo
  echo "=== ${step_name[wine-tests]} (in the background, log build/test-logs/${step_log[wine-tests]})"
  # One more job than environments: the release archive's build needs none.
  run_step --quiet wine-tests env TW_WINE_ENVS="$wine_envs" tools/with-wine-env \
    ctest --test-dir build/windows --output-on-failure -j $((wine_envs + 1)) &
  wine_pid=$!
else
  skip_step wine-tests "no windows build"
fi

# The other builds and their tests, at a lower priority than the checks under
# Wine.
priority=10
if configure_and_build native nice -n "$priority" cmake --preset native; then
  run_step native-tests nice -n "$priority" ctest --preset native -j "$jobs"
else
  skip_step native-tests "no native build"
fi
if configure_and_build sanitize nice -n "$priority" cmake --preset sanitize; then
  run_step sanitize-tests nice -n "$priority" ctest --preset sanitize -j "$jobs"
else
  skip_step sanitize-tests "no sanitize build"
fi

if [ -n "$wine_pid" ]; then
  echo
  echo "=== waiting for the ${step_name[wine-tests]}"
  wait "$wine_pid"
  tail -n 40 "$logs/${step_log[wine-tests]}"
fi

overall=$unlisted
test_logs=()
echo
echo "=================== Tarrowind test summary ==================="
for key in "${step_keys[@]}"; do
  result=$(cat "$logs/$key.result" 2>/dev/null || echo "FAILED  (did not run)")
  [ "${result%% *}" = ok ] || overall=1
  printf '  %-30s %s\n' "${step_name[$key]}" "$result"
  [ "${step_kind[$key]}" = tests ] && [ -f "$logs/${step_log[$key]}" ] && test_logs+=("$logs/${step_log[$key]}")
done
for key in "${step_keys[@]}"; do
  [ "${step_kind[$key]}" = tests ] || continue
  grep -s -h -E '^[0-9]+% tests passed' "$logs/${step_log[$key]}" | sed "s|^|  ${step_name[$key]}: |"
done
echo "  slowest tests:"
cat "${test_logs[@]}" /dev/null |
  sed -n -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/p' | sort -rn | head -n 8 |
  awk '{ printf "    %-40s %6.1f s\n", $2, $1 }'
echo "  screenshots of the end-to-end checks: build/windows/e2e-output/"

echo "  total time: $(($(date +%s) - started)) s"
if [ "$overall" -eq 0 ]; then
  echo "  RESULT: all passed"
else
  echo "  RESULT: FAILED"
fi
# One plain closing line over the test runs: "N passed, N failed".
cat "${test_logs[@]}" /dev/null |
  awk '/tests passed, [0-9]+ tests? failed out of/ { failed += $4; total += $NF }
       END { if (total > 0) printf "tests: %d passed, %d failed\n", total - failed, failed }'
exit "$overall"
