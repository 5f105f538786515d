#!/usr/bin/env bash
# measure-start.sh [RUNS] [PATH TO Tarrowind.scr ...]
#
# How long the full-screen saver takes to show its first frame, against a
# minimal WGL program (build/windows/minimal_wgl.exe: one window, the same
# pixel format, one triangle) started the same way in the same Wine session
# on a virtual 1280x1024 display, with the default settings. Each program is
# started RUNS times (default 3), in turn, after one unmeasured start of
# each; the medians and the differences are printed. Several savers (say,
# builds before and after a change) may be given; each is timed in the same
# session. The default is build/windows/Tarrowind.scr. A saver may be
# followed by display choices to store beside the settings while it runs,
# after a colon, comma-separated ("build/windows/Tarrowind.scr:BoardSet=1"),
# so one build can be timed with two choices side by side; without them none
# are stored (the defaults).
#
# The time runs from starting `wine PROGRAM` to Wine's log line of the first
# buffer swap (WINEDEBUG=+wgl, read from a pipe as it is written). A last
# start of each with WINEDEBUG=+timestamp,+loaddll,+wgl lists the libraries
# a saver loads that the minimal program does not, and when the saver loads
# each library and reaches the steps of its start (pixel format, GL context,
# first swap), in ms from the load of its own executable.
#
# The figures include Wine's own start-up; OpenGL is Mesa's software
# renderer. On a machine shared with other work the figures are inflated and
# noisy: compare figures taken in one run of this script, and read the load
# average it prints.
set -euo pipefail

root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
runs=${1:-3}
shift || true
savers=("$@")
[ ${#savers[@]} -gt 0 ] || savers=("$root/build/windows/Tarrowind.scr")
build=$root/build/windows

if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  if [ ! -f "${savers[0]%%:*}" ] || [ ! -f "$build/minimal_wgl.exe" ] || [ ! -f "$build/preview_host.exe" ]; then
    echo "measure-start: building the saver, minimal_wgl.exe and preview_host.exe"
    (cd "$root" && cmake --preset windows >/dev/null &&
      cmake --build --preset windows --target Tarrowind minimal_wgl preview_host)
  fi
  full=()
  for s in "${savers[@]}"; do
    case $s in *:*) full+=("$(readlink -f "${s%%:*}"):${s#*:}") ;; *) full+=("$(readlink -f "$s")") ;; esac
  done
  exec "$root/tools/with-wine-env" bash "$(readlink -f "$0")" "$runs" "${full[@]}"
fi

# shellcheck source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
minimal=$build/minimal_wgl.exe
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
work=$(mktemp -d /tmp/tw-start.XXXXXX)
keeper=""
cleanup() {
  if [ -n "$keeper" ] && [ -e "/proc/$keeper" ]; then kill "$keeper" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# first_swap_ms WINEDEBUG LOG PROGRAM [ARGS]: starts the program, prints the
# ms until its first buffer swap (or "none" after 60 s), then ends it with a
# key press, or by its pid when that does not end it. Wine's log goes to LOG.
first_swap_ms() {
  python3 - "$@" <<'EOF'
import os, subprocess, sys, threading, time

debug, log_path, program = sys.argv[1], sys.argv[2], sys.argv[3:]
env = dict(os.environ, WINEDEBUG=debug)
start = time.monotonic()
proc = subprocess.Popen(["wine", *program], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                        stderr=subprocess.PIPE, env=env)
found = threading.Event()
elapsed = [None]

def read():
    with open(log_path, "wb") as log:
        for line in proc.stderr:
            log.write(line)
            if elapsed[0] is None and b"wglSwapBuffers" in line:
                elapsed[0] = time.monotonic() - start
                found.set()
    found.set()

reader = threading.Thread(target=read)
reader.start()
found.wait(60)
print("none" if elapsed[0] is None else "%.0f" % (elapsed[0] * 1000))
sys.stdout.flush()
time.sleep(0.3)
subprocess.run(["xdotool", "key", "space"], check=False)
try:
    proc.wait(10)
except subprocess.TimeoutExpired:
    proc.kill()
    proc.wait()
reader.join()
EOF
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR ? v[int((NR + 1) / 2)] : "none") }'; }

# Wine's desktop process ends a moment after the last window of the session
# is gone and starts again with the next window, which would add its start to
# some runs and not to others. A small window of another program keeps it
# running for the whole measurement.
WINEDEBUG=-all wine "$build/preview_host.exe" 1 1 3600000 >/dev/null 2>&1 &
keeper=$!
xdotool mousemove 640 512

# program N: the command of program N (0 = the minimal one, then the savers).
programs=("$minimal")
for s in "${savers[@]}"; do programs+=("$s"); done
count=${#programs[@]}
run_program() {
  local n=$1 debug=$2 log=$3
  if [ "$n" -eq 0 ]; then
    first_swap_ms "$debug" "$log" "$minimal"
    return
  fi
  local saver=${programs[$n]}
  case $saver in
    *:*) tw_set_display_choices "$(echo "${saver#*:}" | tr ',' ' ')" ;;
    *) tw_set_display_choices "" ;;
  esac
  first_swap_ms "$debug" "$log" "${saver%%:*}" /s
}

# A fresh Wine prefix keeps working in the background for a while after its
# first programs start; one unmeasured start of each gets that out of the way.
for n in $(seq 0 $((count - 1))); do run_program "$n" -all "$work/warm.log" >/dev/null; done
sleep 2

declare -A times
for i in $(seq "$runs"); do
  for k in $(seq 0 $((count - 1))); do
    n=$(((k + i) % count))  # a different order each round
    times[$n]="${times[$n]:-} $(run_program "$n" -all,+wgl "$work/run.log")"
  done
done

echo "Tarrowind start, full screen 1280x1024, default settings, Wine + Mesa software OpenGL, $(nproc) cores"
echo "  load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
minimal_median=$(tr ' ' '\n' <<<"${times[0]}" | grep . | median)
echo "  first frame of the minimal program:${times[0]} ms, median $minimal_median ms"
loaded() { sed -n 's/^.*trace:loaddll:[a-z_]* Loaded L"\([^"]*\)".*$/\1/p' "$1" | sed 's/.*\\//' | tr 'A-Z' 'a-z'; }
run_program 0 -all,+timestamp,+loaddll,+wgl "$work/minimal-trace.log" >/dev/null
for n in $(seq 1 $((count - 1))); do
  median_ms=$(tr ' ' '\n' <<<"${times[$n]}" | grep . | median)
  echo "  first frame of ${programs[$n]}:${times[$n]} ms, median $median_ms ms"
  if [ "$median_ms" != none ] && [ "$minimal_median" != none ]; then
    echo "    $((median_ms - minimal_median)) ms after the minimal program's"
  fi
  run_program "$n" -all,+timestamp,+loaddll,+wgl "$work/saver-trace.log" >/dev/null
  extra=$(comm -23 <(loaded "$work/saver-trace.log" | sort -u) <(loaded "$work/minimal-trace.log" | sort -u) |
    { grep -v -i '\.scr$' || true; } | tr '\n' ' ')
  echo "    libraries it loads that the minimal program does not: ${extra:-none}"
  echo "    its traced start (ms from loading its executable; the tracing slows it down):"
  awk -F: '
    function ms(s) { split(s, a, "."); return a[1] * 1000 + a[2] }
    /trace:loaddll:/ && /Loaded L"/ {
      t = ms($1)
      if (!t0) t0 = t
      name = $0; sub(/^.*Loaded L"/, "", name); sub(/".*$/, "", name); sub(/^.*\\/, "", name)
      printf "      %6d  %s\n", t - t0, name; next
    }
    /:trace:wgl:set_pixel_format/ && !pf { pf = 1; printf "      %6d  pixel format set\n", ms($1) - t0; next }
    /:trace:wgl:glxdrv_wglMakeCurrent/ && /returning/ && !mc { mc = 1; printf "      %6d  GL context current\n", ms($1) - t0; next }
    /:trace:wgl:glxdrv_wglSwapBuffers/ { printf "      %6d  first buffer swap\n", ms($1) - t0; exit }
  ' "$work/saver-trace.log"
done
