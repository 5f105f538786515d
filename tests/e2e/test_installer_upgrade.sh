#!/usr/bin/env bash
# The installer and uninstaller while Tarrowind runs, and moves between
# folders, silent, in a fresh prefix:
# - installing over an install whose saver runs as a preview replaces the
#   file (the running copy is ended) or fails with a non-zero exit code and
#   changes nothing; it never reports success with the old file in place;
# - uninstalling while the saver runs removes it all, or fails and keeps it all;
# - installing into another folder moves the install: the old folder is gone
#   and there is one uninstall entry, naming the new folder;
# - /ALLUSERS over the user's own install moves it: the system folder holds
#   the saver, HKLM the one entry, whose size counts the saver; the current
#   screen saver follows the file; an install for the user alone over it
#   leaves it as it is (exit code 4); its quiet uninstall removes it all.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarrowind'
installers=("$TW_BUILD"/Tarrowind-*-setup.exe)
installer=${installers[0]}
[ -f "$installer" ] || { echo "FAIL: no installer in $TW_BUILD"; exit 1; }
built_scr=$TW_SCR

# run_installer ARGS...: silent; sets status.
run_installer() {
  wine "$installer" /S "$@" >"$TW_OUT/install.log" 2>&1
  status=$?
  location=$(tw_reg_value "HKCU\\$uninstall_key" InstallLocation) || location=""
  dir=""
  [ -n "$location" ] && dir=$(winepath -u "$location" 2>/dev/null)
}

# start_preview: the installed saver inside a stand-in preview window, drawing.
start_preview() {
  tw_start_preview_host 320 240 "$(tw_limit_ms 300)" || return 1
  TW_SCR="$location\\Tarrowind.scr" TW_SAVER_WINEDEBUG=-all,+wgl tw_start_saver /p "$TW_HOST_HWND"
  preview_pid=$TW_SAVER_PID
  if tw_wait_frames 3 30; then
    tw_pass "the installed saver runs as a preview (pid $preview_pid)"
  else
    tw_fail "the installed saver shows no frames in the preview"
  fi
}

tw_warm_up
run_installer
[ "$status" -eq 0 ] && [ -f "$dir/Tarrowind.scr" ] && tw_pass "first install in $location" ||
  tw_fail "the first install failed (status $status)"

# --- Upgrade while the preview runs ------------------------------------------
# An older file: the built one with a byte more, which still runs.
cp "$built_scr" "$dir/Tarrowind.scr" && printf 'x' >>"$dir/Tarrowind.scr"
start_preview
run_installer
if [ "$status" -eq 0 ]; then
  cmp -s "$dir/Tarrowind.scr" "$built_scr" && tw_pass "the upgrade replaced the running saver's file" ||
    tw_fail "the upgrade exited 0 with the old file in place"
  tw_wait_exit "$preview_pid" 10 && tw_pass "the running preview was ended" ||
    tw_fail "the preview still runs after the upgrade"
else
  cmp -s "$dir/Tarrowind.scr" "$built_scr" && tw_fail "the upgrade failed (status $status) but changed the file" ||
    tw_pass "the upgrade failed clearly (status $status) and left the old file"
fi
tw_stop_preview_host
tw_cleanup

# --- Uninstall while the saver runs ------------------------------------------
start_preview
wine "$dir/Uninstall.exe" /S "_?=$location" >"$TW_OUT/uninstall.log" 2>&1
ustatus=$?
entry=$(tw_reg_value "HKCU\\$uninstall_key" DisplayName) || entry=""
if [ "$ustatus" -eq 0 ]; then
  [ ! -e "$dir/Tarrowind.scr" ] && [ -z "$entry" ] && tw_pass "the uninstaller ended the saver and removed it and its entry" ||
    tw_fail "the uninstaller exited 0 but left the saver ($(ls -A "$dir" 2>/dev/null | tr '\n' ' ')) or the entry ($entry)"
else
  [ -f "$dir/Tarrowind.scr" ] && [ -n "$entry" ] && tw_pass "the uninstaller failed clearly (status $ustatus) and kept everything" ||
    tw_fail "the uninstaller failed (status $ustatus) half way"
fi
rm -f "$dir/Uninstall.exe"
rmdir "$dir" 2>/dev/null
tw_cleanup

# --- Install over an install in another folder -------------------------------
run_installer
first=$dir
run_installer '/D=C:\TarrowindElsewhere'
if [ "$status" -eq 0 ] && [ "$location" = 'C:\TarrowindElsewhere' ] && [ -f "$dir/Tarrowind.scr" ]; then
  tw_pass "installed again into $location"
else
  tw_fail "the install into another folder failed (status $status, entry names '$location')"
fi
[ -e "$first" ] && tw_fail "the earlier folder $first is still there: $(ls -A "$first" | tr '\n' ' ')" ||
  tw_pass "the earlier install was moved away"
entries=$(wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null | tr -d '\r' | grep -ci 'tarrowind')
[ "$entries" -eq 1 ] && tw_pass "one uninstall entry" || tw_fail "$entries uninstall entries"
wine "$dir/Uninstall.exe" /S "_?=$location" >"$TW_OUT/uninstall-2.log" 2>&1
[ ! -e "$dir/Tarrowind.scr" ] && tw_pass "its uninstaller removes it" || tw_fail "its uninstaller left the saver"

# --- For all users, over the user's own install -------------------------------
run_installer
user_dir=$dir
wine "$installer" /S /ALLUSERS >"$TW_OUT/install-all.log" 2>&1
status=$?
system_scr=$(winepath -u 'C:\windows\system32\Tarrowind.scr' 2>/dev/null)
all_location=$(tw_reg_value "HKLM\\$uninstall_key" InstallLocation) || all_location=""
if [ "$status" -eq 0 ] && cmp -s "$system_scr" "$built_scr" && [ -n "$all_location" ]; then
  tw_pass "/ALLUSERS installed into the system folder with the entry under HKLM ($all_location)"
else
  tw_fail "/ALLUSERS: status $status, system file $( [ -f "$system_scr" ] && echo present || echo missing), HKLM entry '$all_location'"
fi
tw_reg_value "HKCU\\$uninstall_key" DisplayName >/dev/null && tw_fail "the user's own entry is still there" ||
  tw_pass "the user's own entry is gone: one entry"
[ -e "$user_dir" ] && tw_fail "the user's own install is still in $user_dir" ||
  tw_pass "the user's own install was moved away"
scrnsave=$(tw_reg_value 'HKCU\Control Panel\Desktop' SCRNSAVE.EXE) || scrnsave=""
[ "$(winepath -u "$scrnsave" 2>/dev/null)" -ef "$system_scr" ] &&
  tw_pass "the current screen saver follows the file: $scrnsave" ||
  tw_fail "the current screen saver is '$scrnsave', not the system folder's Tarrowind.scr"
estimated=$(tw_reg_value "HKLM\\$uninstall_key" EstimatedSize) || estimated=0
scr_kb=$(($(stat -c %s "$system_scr") / 1024))
[ $((estimated)) -gt "$scr_kb" ] && tw_pass "EstimatedSize $((estimated)) KB counts Tarrowind.scr ($scr_kb KB)" ||
  tw_fail "EstimatedSize $((estimated)) KB leaves Tarrowind.scr ($scr_kb KB) out"
quiet=$(tw_reg_value "HKLM\\$uninstall_key" QuietUninstallString) || quiet=""
[ "$quiet" = "\"$all_location\\Uninstall.exe\" /S _?=$all_location" ] &&
  tw_pass "the quiet uninstall runs in its folder: $quiet" || tw_fail "QuietUninstallString is '$quiet'"

# Just for me, over the install for all users: left as it is.
wine "$installer" /S >"$TW_OUT/install-just-me.log" 2>&1
status=$?
[ "$status" -eq 4 ] && tw_pass "an install for the user alone over the one for all users ends with exit code 4" ||
  tw_fail "an install for the user alone over the one for all users ended with status $status"
tw_reg_value "HKCU\\$uninstall_key" DisplayName >/dev/null && tw_fail "it wrote a second entry" ||
  tw_pass "still one entry"

all_users_gone() { [ ! -e "$system_scr" ] && ! tw_reg_value "HKLM\\$uninstall_key" DisplayName >/dev/null; }
if [ -n "$all_location" ]; then
  tw_quiet_uninstall HKLM
  [ "$TW_EXIT_STATUS" -eq 0 ] && all_users_gone &&
    tw_pass "the all-users quiet uninstall ends with 0 once the file and the entry are gone" ||
    tw_fail "the all-users quiet uninstall: exit code $TW_EXIT_STATUS, file $( [ -e "$system_scr" ] && echo present || echo gone)"
  all_dir=$(winepath -u "$all_location" 2>/dev/null)
  tw_wait_for 30 test ! -e "$all_dir" && tw_pass "its folder is removed" ||
    tw_fail "its folder is still there: $(ls -A "$all_dir" | tr '\n' ' ')"
fi
tw_finish
