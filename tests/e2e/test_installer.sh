#!/usr/bin/env bash
# The installer (Tarrowind-<version>-setup.exe, built beside Tarrowind.scr),
# silent, in a fresh prefix: it installs the saver for the current user, makes
# it the current screen saver and registers its uninstaller; the screen saver
# named in the registry runs /s and draws the board. The silent uninstaller
# removes what was installed, keeps a SCRNSAVE.EXE that names another saver
# and the user's settings, and with /REMOVESETTINGS clears both ours.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

desktop_key='HKCU\Control Panel\Desktop'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarrowind'
settings_key='HKCU\Software\Varnek\Tarrowind'

installers=("$TW_BUILD"/Tarrowind-*-setup.exe)
if [ ${#installers[@]} -ne 1 ] || [ ! -f "${installers[0]}" ]; then
  echo "FAIL: expected one Tarrowind-<version>-setup.exe in $TW_BUILD, found: ${installers[*]}"
  exit 1
fi
installer=${installers[0]}
version=$(basename "$installer" | sed -E 's/^Tarrowind-(.*)-setup\.exe$/\1/')

# expect_value KEY NAME DATA
expect_value() {
  local got
  got=$(tw_reg_value "$1" "$2") || got="(none)"
  if [ "$got" = "$3" ]; then
    tw_pass "$1 $2 = $3"
  else
    tw_fail "$1 $2 is '$got', expected '$3'"
  fi
}

# expect_no_value KEY NAME
expect_no_value() {
  local got
  if got=$(tw_reg_value "$1" "$2"); then
    tw_fail "$1 $2 is still '$got'"
  else
    tw_pass "$1 $2 is gone"
  fi
}

# install: runs the installer silently; sets install_dir (Unix path) and
# install_location (Windows path) from the uninstall entry.
install() {
  local t0=$(tw_now_ms)
  if ! wine "$installer" /S >"$TW_OUT/install.log" 2>&1; then
    tw_fail "the silent installer failed; see $TW_OUT/install.log"
  fi
  tw_log "installer ran in $(($(tw_now_ms) - t0)) ms"
  install_location=$(tw_reg_value "$uninstall_key" InstallLocation) || install_location=""
  install_dir=""
  [ -n "$install_location" ] && install_dir=$(winepath -u "$install_location" 2>/dev/null)
}

# uninstall [ARGS]: the installed uninstaller, silent. It runs from a copy of
# itself, so the call returns before the work is done: waits until the
# folder and the uninstall entry are gone (30 s at most).
uninstalled() { [ ! -e "$install_dir" ] && tw_reg_is "$uninstall_key" DisplayName ""; }
uninstall() {
  wine "$install_dir/Uninstall.exe" /S "$@" >"$TW_OUT/uninstall.log" 2>&1
  tw_wait_for 30 uninstalled || true
}

stored_settings='{"fps":30,"render_mode":1}'
tw_set_settings "$stored_settings"
tw_warm_up

# --- Silent install ---------------------------------------------------------
install
user_programs=$(winepath -u 'C:\users' 2>/dev/null)
case "$install_dir" in
  "$user_programs"/*/AppData/Local/Programs/Tarrowind)
    tw_pass "installed for the current user in $install_location" ;;
  *) tw_fail "install folder '$install_location' is not the user's Programs\\Tarrowind" ;;
esac
if cmp -s "$install_dir/Tarrowind.scr" "$TW_SCR"; then
  tw_pass "Tarrowind.scr installed unchanged"
else
  tw_fail "no copy of Tarrowind.scr in '$install_dir'"
fi
[ -f "$install_dir/Uninstall.exe" ] && tw_pass "Uninstall.exe installed" ||
  tw_fail "no Uninstall.exe in '$install_dir'"

# The current screen saver, in the short form: no component longer than 8.3.
scrnsave=$(tw_reg_value "$desktop_key" SCRNSAVE.EXE) || scrnsave=""
if [ -n "$scrnsave" ] && [ "$(winepath -u "$scrnsave" 2>/dev/null)" -ef "$install_dir/Tarrowind.scr" ]; then
  tw_pass "SCRNSAVE.EXE names the installed saver: $scrnsave"
else
  tw_fail "SCRNSAVE.EXE is '$scrnsave', which is not the installed saver"
fi
if tr '\\' '\n' <<<"${scrnsave#?:}" | awk 'length($0) > 12 || /[ ]/ || (index($0, ".") && length(substr($0, index($0, ".") + 1)) > 3) { bad = 1 } END { exit bad }'; then
  tw_pass "SCRNSAVE.EXE is in the short form"
else
  tw_fail "SCRNSAVE.EXE '$scrnsave' is not in the short form"
fi
expect_value "$desktop_key" ScreenSaveActive 1

expect_value "$uninstall_key" DisplayName Tarrowind
expect_value "$uninstall_key" DisplayVersion "$version"
expect_value "$uninstall_key" Publisher Varnek
expect_value "$uninstall_key" UninstallString "\"$install_location\\Uninstall.exe\""
expect_value "$uninstall_key" QuietUninstallString "\"$install_location\\Uninstall.exe\" /S"

# --- The installed screen saver runs /s --------------------------------------
# Only that it runs and draws is checked here (its timings are checked by
# test_fullscreen.sh), so the limits are generous.
TW_SCR=$scrnsave
read -r screen_w screen_h < <(tw_screen_size)
board="$((screen_w / 2))x$((screen_h / 2))+$((screen_w / 4))+$((screen_h / 4))"
tw_start_saver /s
if tw_wait_window '^Tarrowind$' 30; then
  tw_wait_frames 3 30 || tw_fail "the installed saver showed fewer than 3 frames in 30 s"
  shot=$(tw_screenshot installed-saver)
  tw_check_board "$shot" "$board" "the installed saver draws the board"
  xdotool key space
  tw_wait_exit "$TW_SAVER_PID" 5 || tw_fail "the installed saver did not end on a key press"
else
  tw_fail "the installed saver showed no window named Tarrowind"
fi
# A saver still running would keep its file from being removed.
tw_cleanup

# --- Uninstall while another screen saver is chosen -------------------------
other='C:\windows\system32\other.scr'
wine reg add "$desktop_key" /v SCRNSAVE.EXE /t REG_SZ /d "$other" /f >/dev/null 2>&1
uninstall
[ -e "$install_dir" ] && tw_fail "the install folder is still there: $(ls -A "$install_dir" | tr '\n' ' ')" ||
  tw_pass "the install folder is removed"
expect_no_value "$uninstall_key" DisplayName
expect_value "$desktop_key" SCRNSAVE.EXE "$other"
expect_value "$settings_key" SettingsJSONV62User "$stored_settings"

# --- Install again; uninstall with /REMOVESETTINGS --------------------------
install
uninstall /REMOVESETTINGS
[ -e "$install_dir" ] && tw_fail "the install folder is still there after the second uninstall" ||
  tw_pass "the install folder is removed again"
expect_no_value "$desktop_key" SCRNSAVE.EXE
expect_no_value "$settings_key" SettingsJSONV62User

tw_finish
