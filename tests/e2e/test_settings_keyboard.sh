#!/usr/bin/env bash
# The settings window used from the keyboard alone, with real key presses
# (xdotool): the first box has the focus; Tab and Shift+Tab move it in reading
# order; Space ticks and clears every check box reached so and the focus
# stays on it; Alt and a label's letter moves it to that row's box, Alt and a
# digit to a display row (ticking a check box); Esc closes and
# leaves the stored text as it was; Enter saves what was typed. While a
# validation message shows, the message box belongs to the window, which is
# disabled: a second click on OK opens no second box. Screenshots of the
# focused window and of the message box are kept.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

stored_text() { tw_reg_value 'HKCU\Software\Varnek\Tarrowind' SettingsJSONV62User; }

# Opens the window and gives it the keyboard.
open_window() {
  tw_start_saver /c
  if ! tw_wait_window '^Tarrowind - ' 30; then
    tw_fail "$1: no settings window"
    return 1
  fi
  xdotool windowfocus --sync "$TW_WINDOW" 2>/dev/null || xdotool windowfocus "$TW_WINDOW"
  tw_run_settings_driver "$1: the first box has the focus" expect-focus 1102
}

tw_warm_up
start='{"wireframe_thickness":2,"fps":45,"move_gap_mode":0}'
tw_set_settings "$start"
before=$(stored_text)

open_window "Tab order" || tw_finish
# Orbit speed, distance, tilt, initial view, board, gap mode, fixed gap (fixed mode):
for id in 1107 1136 1135 1164 1140 1123; do
  xdotool key Tab
  tw_run_settings_driver "Tab moves to $id" expect-focus "$id"
done
xdotool key shift+Tab
tw_run_settings_driver "Shift+Tab moves back to 1140" expect-focus 1140
xdotool key alt+k
tw_run_settings_driver "Alt+K moves to the wireframe thickness box" expect-focus 1111
tw_screenshot settings-keyboard-focus >/dev/null
xdotool type 5
xdotool key Escape
tw_expect_ended "Esc"
if [ "$(stored_text)" = "$before" ]; then
  tw_pass "Esc left the stored text as it was"
else
  tw_fail "Esc changed the stored text: $(stored_text)"
fi

open_window "Enter" || tw_finish
xdotool key alt+k
tw_run_settings_driver "Alt+K again" expect-focus 1111
xdotool type 4
xdotool key Return
tw_expect_ended "Enter"
if stored_text | grep -q '"wireframe_thickness":4,' && stored_text | grep -q '"fps":45,'; then
  tw_pass "Enter saved the typed thickness and kept the rest"
else
  tw_fail "Enter did not save the typed thickness: $(stored_text)"
fi

# Space ticks and clears each check box reached by Tab, and the focus stays.
before=$(stored_text)
open_window "Space" || tw_finish
tab_to() {
  local id
  for id in "$@"; do
    xdotool key Tab
    tw_run_settings_driver "Tab moves to $id" expect-focus "$id"
  done
}
space_on() {
  xdotool key space
  tw_run_settings_driver "Space on $1 makes it $2" expect-check "$1" "$2"
  tw_run_settings_driver "the focus stays on $1" expect-focus "$1"
}
tab_to 1107 1136 1135 1164 1140 1123 1165
space_on 1165 0
space_on 1165 1
tab_to 1166
space_on 1166 1
tab_to 1131
space_on 1131 0
space_on 1131 1
tab_to 1132 1126
space_on 1126 1
tab_to 1129 1111 1112 1115 1137 1127 1121 1116 1117 1118 1119 1120
space_on 1120 1
space_on 1120 0
tab_to 1162
space_on 1162 0
tab_to 1163
space_on 1163 1
tab_to 1161 1160
space_on 1160 0
space_on 1160 1
tw_screenshot settings-keyboard-space >/dev/null
# Alt and a digit: the board sets' list, then check boxes, each ticked or
# cleared with the focus on it.
xdotool key alt+1
tw_run_settings_driver "Alt+1 moves to the board sets' list" expect-focus 1164
xdotool key alt+4
tw_run_settings_driver "Alt+4 ticks Shadows again" expect-check 1162 1
tw_run_settings_driver "the focus is on Shadows" expect-focus 1162
xdotool key alt+6
tw_run_settings_driver "Alt+6 clears Mark the last move" expect-check 1161 0
tw_run_settings_driver "the focus is on Mark the last move" expect-focus 1161
xdotool key Escape
tw_expect_ended "Esc after Space"
if [ "$(stored_text)" = "$before" ]; then
  tw_pass "Esc after Space left the stored text as it was"
else
  tw_fail "Esc after Space changed the stored text: $(stored_text)"
fi

open_window "message box" || tw_finish
tw_run_settings_driver "bad random gaps" bad-gaps
xdotool key Return
tw_run_settings_driver "Enter shows one message box" boxes 1
tw_screenshot settings-keyboard-message >/dev/null
read -r ok_x ok_y < <(wine "$TW_SETTINGS_DRIVER" where 1202 2>/dev/null | tr -d '\r')
xdotool mousemove "$ok_x" "$ok_y" click 1
tw_run_settings_driver "a second OK opens no second box" boxes 1
tw_run_settings_driver "dismiss" dismiss
xdotool key Escape
tw_expect_ended "Esc after the message"
tw_finish
