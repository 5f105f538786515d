#!/usr/bin/env bash
# Each activity loads only the system libraries it uses (Wine's log of loaded
# libraries): the full-screen saver shows its frames without loading the
# common controls or the shell (nor what these bring in), and the settings
# window opens without loading OpenGL.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

read -r screen_w screen_h < <(tw_screen_size)
tw_clear_settings
tw_warm_up
xdotool mousemove $((screen_w / 2)) $((screen_h / 2))

# loaded_libraries LOG: the file names of the libraries the saver's own
# process loaded, from a log written with +pid: Wine's desktop process may
# start during the run and write to the same log.
loaded_libraries() {
  local pid
  pid=$(grep -m1 -i 'Loaded L".*Tarrowind\.scr"' "$1" | cut -d: -f1)
  grep "^$pid:" "$1" | sed -n 's/^.*trace:loaddll:[a-z_]* Loaded L"\([^"]*\)".*$/\1/p' | sed 's/.*\\//' |
    tr 'A-Z' 'a-z' | sort -u
}

# expect_not_loaded WHAT LOG LIBRARY...
expect_not_loaded() {
  local what=$1 log=$2 found=""
  shift 2
  for lib in "$@"; do
    grep -qx "$lib" < <(loaded_libraries "$log") && found="$found $lib"
  done
  if [ -z "$found" ]; then
    tw_pass "$what loads none of: $*"
  else
    tw_fail "$what loads$found; see $log"
  fi
}

TW_SAVER_WINEDEBUG=-all,+pid,+loaddll,+wgl tw_start_saver /s
if tw_wait_window '^Tarrowind$' 30; then
  if tw_wait_frames 10 20; then
    tw_pass "/s: 10 frames shown"
  else
    tw_fail "/s: fewer than 10 frames within 20 s; see $TW_SAVER_LOG"
  fi
  expect_not_loaded "/s" "$TW_SAVER_LOG" comctl32.dll shell32.dll shlwapi.dll shcore.dll comdlg32.dll
  tw_key_ends_saver
else
  tw_fail "/s: no visible window named Tarrowind within 30 s"
fi

TW_SAVER_WINEDEBUG=-all,+pid,+loaddll tw_start_saver /c
if tw_wait_window '^Tarrowind - Settings$' 30; then
  if loaded_libraries "$TW_SAVER_LOG" | grep -qx comctl32.dll; then
    tw_pass "/c loads the common controls"
  else
    tw_fail "/c: the common controls were not loaded; see $TW_SAVER_LOG"
  fi
  expect_not_loaded "/c" "$TW_SAVER_LOG" opengl32.dll
  tw_run_settings_driver "the settings window closes" close
  tw_expect_ended "/c, close box"
else
  tw_fail "/c: no settings window within 30 s"
fi

tw_clear_settings
tw_finish
