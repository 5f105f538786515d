#!/usr/bin/env bash
# The settings window at 96, 120, 144, 168 and 192 DPI (Wine's LogPixels) on
# a 1366x768 and a 1920x1080 screen: the whole window inside the work area,
# centred, a fixed frame, every text inside its control in the control's own
# font, edit boxes and lists one height, the link on the donation line. Each
# screen size runs on a display and in a Wine prefix of its own, so the
# changed DPI reaches no other check. One screenshot per DPI and size is kept
# (settings-<W>x<H>-<DPI>dpi-<language>.png). The same in German at 96, 144
# and 192 DPI and in Russian at 96 and 144: the words of the user's language, each
# control still holding its text.
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${TW_HIDPI_SCREEN:-}" ] && [ $# -ge 2 ]; then
  status=0
  for screen in 1366x768 1920x1080; do
    env -u DISPLAY -u WINEPREFIX TW_HIDPI_SCREEN="$screen" TW_SCREEN="${screen}x24" \
      TW_OUT_NAME="$(basename "$0" .sh)/$screen" \
      "$here/../../tools/with-wine-env" bash "$0" "$@" || status=1
  done
  exit "$status"
fi
source "$here/lib.sh"
tw_init "$@"

tw_clear_settings
tw_warm_up
# run_at DPI LANGUAGE: the window at DPI for a user of LANGUAGE (Wine takes
# the user's interface language and decimal separator from LC_ALL).
run_at() {
  local dpi=$1 language=$2 png
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
    tw_fail "could not set LogPixels to $dpi"
  TW_SAVER_LOCALE=$language tw_start_saver /c
  if ! tw_wait_window '^Tarrowind - ' 30; then
    tw_fail "$dpi DPI, $language: no settings window"
    return
  fi
  tw_run_settings_driver "fit at $dpi DPI on $TW_HIDPI_SCREEN in $language" layout "$dpi" "${language%%_*}"
  png=$(tw_screenshot "settings-$TW_HIDPI_SCREEN-${dpi}dpi-${language%%.*}")
  tw_log "screenshot $png"
  tw_run_settings_driver "close box at $dpi DPI in $language" close
  tw_expect_ended "close box at $dpi DPI in $language"
}
for dpi in 96 120 144 168 192; do
  run_at "$dpi" en_US.UTF-8
done
# German, of the longest words, at three scales; Russian, in another script
# and the widest window, at two.
for dpi in 96 144 192; do
  run_at "$dpi" de_DE.UTF-8
done
run_at 96 ru_RU.UTF-8
run_at 144 ru_RU.UTF-8
tw_finish
