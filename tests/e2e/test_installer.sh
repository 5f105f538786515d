#!/usr/bin/env bash
# The installer (Tarrowind-<version>-setup.exe, built beside Tarrowind.scr),
# silent, in a fresh prefix: it installs the saver for the current user, makes
# it the current screen saver and registers its uninstaller with the entry's
# details; the screen saver named in the registry runs /s and draws the board.
# An upgrade keeps the screen saver the user chose. The registered quiet
# uninstall returns when it is done, with its exit code: it removes what was
# installed, keeps a SCRNSAVE.EXE that names another saver and the user's
# settings, gives back the saver a first install replaced (with its time-out
# and active flag), and with /REMOVESETTINGS clears the settings too; with
# the saver's file held open it ends with exit code 2 and keeps everything.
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
website=$(sed -n 's/^TARROWIND_WEBSITE:STRING=//p' "$TW_BUILD/CMakeCache.txt")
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

# uninstall [ARGS]: the registered quiet uninstall. It returns when the work
# is done: the saver and the entry are gone at once; the folder goes when the
# uninstaller has ended (waited for, 30 s at most).
uninstall() {
  tw_quiet_uninstall HKCU "$@"
  if [ "$TW_EXIT_STATUS" -eq 0 ]; then
    tw_pass "the quiet uninstall ended with exit code 0"
  else
    tw_fail "the quiet uninstall ended with exit code $TW_EXIT_STATUS; see $TW_OUT/uninstall.log"
  fi
  if [ ! -e "$install_dir/Tarrowind.scr" ] && ! tw_reg_value "$uninstall_key" DisplayName >/dev/null; then
    tw_pass "when the quiet uninstall returns, the saver and the entry are gone"
  else
    tw_fail "the quiet uninstall returned with the saver or the entry still there"
  fi
  if tw_wait_for 30 test ! -e "$install_dir"; then
    tw_pass "the install folder is removed"
  else
    tw_fail "the install folder is still there: $(ls -A "$install_dir" | tr '\n' ' ')"
  fi
}

# The user's screen saver before any install: none, off, 7 minutes.
tw_reg_remove "$desktop_key" SCRNSAVE.EXE
tw_reg_store "$desktop_key" ScreenSaveActive REG_SZ 0
tw_reg_store "$desktop_key" ScreenSaveTimeOut REG_SZ 420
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
expect_value "$uninstall_key" QuietUninstallString "\"$install_location\\Uninstall.exe\" /S _?=$install_location"
expect_value "$uninstall_key" URLInfoAbout "$website"
expect_value "$uninstall_key" HelpLink "$website"
expect_value "$uninstall_key" InstallDate "$(date +%Y%m%d)"
# Every file counts: Tarrowind.scr and Uninstall.exe, in KB.
estimated=$(tw_reg_value "$uninstall_key" EstimatedSize) || estimated=0
files_kb=$(( ($(stat -c %s "$install_dir/Tarrowind.scr") + $(stat -c %s "$install_dir/Uninstall.exe")) / 1024 ))
if [ $((estimated)) -ge "$files_kb" ] && [ $((estimated)) -le $((files_kb + 8)) ]; then
  tw_pass "EstimatedSize $((estimated)) KB counts every file ($files_kb KB)"
else
  tw_fail "EstimatedSize is $((estimated)) KB; the files take $files_kb KB"
fi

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

# --- An upgrade keeps the user's choice -----------------------------------
chosen='C:\windows\system32\chosen.scr'
tw_reg_store "$desktop_key" SCRNSAVE.EXE REG_SZ "$chosen"
install
expect_value "$desktop_key" SCRNSAVE.EXE "$chosen"

# --- Uninstall while another screen saver is chosen -------------------------
uninstall
expect_value "$desktop_key" SCRNSAVE.EXE "$chosen"
expect_value "$settings_key" SettingsJSONV62User "$stored_settings"

# --- A first install remembers the saver it replaced; uninstalling gives it
# back, with its time-out and active flag, and /REMOVESETTINGS clears ours --
tw_reg_store "$desktop_key" ScreenSaveTimeOut REG_SZ 300
tw_reg_store "$desktop_key" ScreenSaveActive REG_SZ 0
install
expect_value "$desktop_key" ScreenSaveActive 1
scrnsave=$(tw_reg_value "$desktop_key" SCRNSAVE.EXE) || scrnsave=""
[ "$(winepath -u "$scrnsave" 2>/dev/null)" -ef "$install_dir/Tarrowind.scr" ] &&
  tw_pass "the install makes Tarrowind the current screen saver again" ||
  tw_fail "after the install SCRNSAVE.EXE is '$scrnsave'"
uninstall /REMOVESETTINGS
expect_value "$desktop_key" SCRNSAVE.EXE "$chosen"
expect_value "$desktop_key" ScreenSaveActive 0
expect_value "$desktop_key" ScreenSaveTimeOut 300
expect_no_value "$settings_key" SettingsJSONV62User
expect_no_value "$settings_key" ReplacedScreenSaver

# --- The saver's file held open: exit code 2, everything kept ---------------
tw_reg_remove "$desktop_key" SCRNSAVE.EXE
install
stop="$TW_OUT/hold.stop"
wine "$TW_BUILD/hold_file.exe" "$install_location\\Tarrowind.scr" "Z:${stop//\//\\}" >"$TW_OUT/hold.out" 2>&1 &
holder=$!
TW_PIDS+=("$holder")
if tw_wait_for 20 grep -q '^held' "$TW_OUT/hold.out"; then
  tw_quiet_uninstall HKCU
  [ "$TW_EXIT_STATUS" -eq 2 ] && tw_pass "with the file held open the quiet uninstall ends with exit code 2" ||
    tw_fail "with the file held open the quiet uninstall ended with exit code $TW_EXIT_STATUS"
  [ -f "$install_dir/Tarrowind.scr" ] && [ -f "$install_dir/Uninstall.exe" ] &&
    tw_reg_value "$uninstall_key" DisplayName >/dev/null &&
    tw_pass "the files and the entry are kept" || tw_fail "the failed uninstall removed something"
else
  tw_fail "hold_file could not hold the saver's file: $(cat "$TW_OUT/hold.out")"
fi
touch "$stop"
tw_wait_exit "$holder" 20 || tw_fail "hold_file did not let go"
uninstall
expect_no_value "$desktop_key" SCRNSAVE.EXE

tw_finish
