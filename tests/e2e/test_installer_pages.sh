#!/usr/bin/env bash
# The installer's pages, walked with the keyboard as a user would, in a fresh
# prefix, once for each scope; each page is checked by what it shows
# (window_texts.exe) and kept as a screenshot:
# - welcome, which names no scope yet;
# - the scope page: "Just for me" first and chosen, "For all users of this
#   computer" beside the note on administrator rights;
# - for the user alone the folder page; for all users none, straight on;
# - the finish page, whose text says what the install did.
# - for all users over the user's own install, the note that it exists and,
#   choosing "Just for me", the offer to leave it;
# - the uninstaller's confirmation, its choice to remove the settings (not
#   ticked: they stay) and its last page.
# Then the first two pages in each of the installer's languages after the
# user's language (LANG under Wine), and in English for any other.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

installers=("$TW_BUILD"/Tarrowind-*-setup.exe)
installer=${installers[0]}
[ -f "$installer" ] || { echo "FAIL: no installer in $TW_BUILD"; exit 1; }
title='Tarrowind Setup'

# texts TITLE: the installer window's title and controls, or nothing.
texts() { wine "$TW_BUILD/window_texts.exe" "${1:-$title}" 2>/dev/null | tr -d '\r'; }
# shows TEXT: the installer window shows a control whose text holds TEXT.
shows() { texts | grep -qF -- "$1"; }

# page NAME TEXT: waits until the installer shows TEXT, then keeps its
# screenshot as NAME.png.
page() {
  if tw_wait_for 30 shows "$2"; then
    texts >"$TW_OUT/$1.txt"
    tw_pass "$1: shows \"$2\""
    tw_screenshot "$1" >/dev/null
  else
    texts >"$TW_OUT/$1.txt"
    tw_screenshot "$1-missing" >/dev/null
    tw_fail "$1: no \"$2\" after $TW_WAITED_MS ms; see $TW_OUT/$1.txt"
  fi
}

# key KEYS...: to the installer window, whose title some pages end with a
# space.
key() {
  local window
  window=$(xdotool search --onlyvisible --name "^$title *\$" 2>/dev/null | head -n 1)
  [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key --clearmodifiers "$@"
}

start() {
  wine "$installer" >"$TW_OUT/installer-$1.log" 2>&1 &
  installer_pid=$!
  TW_PIDS+=("$installer_pid")
  tw_wait_window "^$title\$" 60 || tw_fail "$1: no installer window"
}

tw_warm_up
for scope in just-me all-users; do
  start "$scope"
  page "$scope-1-welcome" "On the next page you choose whether it is for you alone"
  shows "no administrator rights" && tw_fail "$scope: the welcome page speaks of one scope" ||
    tw_pass "$scope: the welcome page names no scope"
  key Return
  page "$scope-2-scope" "&Just for me|checked"
  order=$(texts | grep -E '^Button\|(&Just for me|For &all users)' | cut -d'|' -f2 | tr '\n' ';')
  [ "$order" = "&Just for me;For &all users of this computer;" ] &&
    tw_pass "$scope: \"Just for me\" comes first" || tw_fail "$scope: the choices are '$order'"
  shows "Needs administrator rights" && tw_pass "$scope: all users is marked as needing administrator rights" ||
    tw_fail "$scope: nothing says that all users needs administrator rights"
  if [ "$scope" = all-users ]; then
    key alt+a
    page "$scope-3-scope-chosen" "For &all users of this computer|checked"
    key Return
    page "$scope-4-installed" "Every user of this computer finds it"
    grep -qF 'Destination Folder' "$TW_OUT"/"$scope"-*.txt && tw_fail "$scope: a folder page was shown" ||
      tw_pass "$scope: no folder page"
  else
    key Return
    page "$scope-3-folder" "installed for you alone in the folder below"
    key Return
    page "$scope-4-installed" "Tarrowind is now your screen saver."
  fi
  # The finish page: without opening the Screen Saver settings.
  key alt+o
  tw_wait_for 10 shows "&Open the Screen Saver settings|unchecked" ||
    tw_fail "$scope: Alt+O did not clear the box that opens the Screen Saver settings"
  key Return
  tw_wait_exit "$installer_pid" 30 && [ "$TW_EXIT_STATUS" -eq 0 ] && tw_pass "$scope: the installer ended with 0" ||
    tw_fail "$scope: the installer did not end with 0 (status '$TW_EXIT_STATUS')"
done
# Both installs stand: the user's own was moved into the one for all users.
tw_reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarrowind' DisplayName >/dev/null &&
  ! tw_reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarrowind' DisplayName >/dev/null &&
  tw_pass "one entry, for all users" || tw_fail "the entries after both installs are not one for all users"

# --- Just for me over the install for all users ----------------------------
start beside
page "beside-1-welcome" "On the next page you choose"
key Return
page "beside-2-scope" "is already installed for all users of this computer"
key Return
# The message box has the installer's title too, and the focus: its keys go
# straight to it. No goes back to the page.
page "beside-3-offer" "Leave the install for all users as it is"
xdotool key n
page "beside-4-back" "&Just for me|checked"
key Escape
tw_wait_for 10 shows "Are you sure" && xdotool key y
tw_wait_exit "$installer_pid" 30 && tw_pass "beside: the installer closed, leaving the install for all users" ||
  tw_fail "beside: the installer did not close"

# --- The uninstaller's pages, for all users -----------------------------------
all_location=$(tw_reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarrowind' InstallLocation) ||
  all_location=""
if [ -n "$all_location" ]; then
  tw_set_settings '{"fps":30}'
  # It runs from a copy of itself: the window tells when it is done.
  wine "$(winepath -u "$all_location")/Uninstall.exe" >"$TW_OUT/uninstaller.log" 2>&1 &
  TW_PIDS+=("$!")
  title='Tarrowind Uninstall'
  page "uninstall-1-confirm" "Uninstall Tarrowind"
  key Return
  page "uninstall-2-components" "Your Tarrowind settings stay unless you tick them here."
  key Return
  page "uninstall-3-done" "Uninstallation Complete"
  key Return
  tw_wait_for 30 eval '! shows "Uninstallation Complete"' && tw_pass "uninstall: the uninstaller closed" ||
    tw_fail "uninstall: the uninstaller did not close"
  [ ! -e "$(winepath -u 'C:\windows\system32\Tarrowind.scr')" ] && tw_pass "uninstall: the saver is removed" ||
    tw_fail "uninstall: the saver is still in the system folder"
  # "Remove my settings" (in the page's tree of components) is not ticked.
  tw_reg_is 'HKCU\Software\Varnek\Tarrowind' SettingsJSONV62User '{"fps":30}' &&
    tw_pass "uninstall: the settings are kept" || tw_fail "uninstall: the settings are gone"
  title='Tarrowind Setup'
else
  tw_fail "no install for all users to uninstall"
fi

# --- Languages ----------------------------------------------------------------
# lang|window title|a text of the welcome page|the first choice of the scope page
while IFS='|' read -r lang wtitle welcome first; do
  LANG=$lang LC_ALL=$lang wine "$installer" >"$TW_OUT/installer-$lang.log" 2>&1 &
  installer_pid=$!
  TW_PIDS+=("$installer_pid")
  if tw_wait_for 60 eval 'texts "$wtitle" | grep -qF -- "$welcome"'; then
    tw_pass "$lang: \"$wtitle\", \"$welcome\""
    texts "$wtitle" >"$TW_OUT/language-$lang.txt"
    tw_screenshot "language-$lang" >/dev/null
    title=$wtitle key Return
    if tw_wait_for 30 eval 'texts "$wtitle" | grep -qF -- "$first|checked"'; then
      tw_pass "$lang: the scope page offers \"$first\" first"
      texts "$wtitle" >"$TW_OUT/language-$lang-scope.txt"
      tw_screenshot "language-$lang-scope" >/dev/null
    else
      tw_fail "$lang: no scope page with \"$first\" chosen"
    fi
  else
    tw_screenshot "language-$lang-missing" >/dev/null
    tw_fail "$lang: no window \"$wtitle\" showing \"$welcome\""
  fi
  kill "$installer_pid" 2>/dev/null
  tw_wait_exit "$installer_pid" 20
done <<'EOT'
de_DE.UTF-8|Installation von Tarrowind|Auf der nächsten Seite wählen Sie|&Nur für mich
fr_FR.UTF-8|Installation de Tarrowind|À la page suivante, vous choisissez|&Uniquement pour moi
es_ES.UTF-8|Instalación de Tarrowind|En la página siguiente elige|Solo para &mí
ru_RU.UTF-8|Установка Tarrowind|На следующей странице вы выберете|&Только для меня
it_IT.UTF-8|Tarrowind Setup|On the next page you choose|&Just for me
EOT

tw_finish
