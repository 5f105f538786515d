#!/usr/bin/env bash
# Titles in every script: four PGN games whose players' names are written in
# Cyrillic and Greek, Armenian and Georgian, Hebrew and Arabic, Chinese and
# Latin (with the place in Cyrillic) are played one at a time, and each title
# is shown in white in the upper third with the grey line beneath. The
# letters the title's font lacks come in the condensed fallback font or a
# system font, not as boxes: each name's part of the screenshot
# title-<pair>.png is kept to be looked at. The fonts Wine has come from the
# system's fontconfig (DejaVu Sans: Armenian, Georgian, Hebrew, Arabic;
# WenQuanYi Micro Hei: Chinese; tools/setup.sh installs them).
source "$(dirname "$0")/lib.sh"
tw_init "$@"

read -r screen_w screen_h < <(tw_screen_size)
tw_clear_settings
games="$WINEPREFIX/drive_c/tarrowind-scripts"
mkdir -p "$games"

# One game of two players, at a site, as a PGN file: a mate in two.
write_game() {
  cat >"$games/$1.pgn" <<PGN
[Event "Open"]
[Site "$4"]
[Date "2024.05.01"]
[White "$2"]
[Black "$3"]
[Result "1-0"]
[SetUp "1"]
[FEN "r5k1/5ppp/8/8/8/8/4QPPP/4R1K1 w - - 0 30"]

30. Qe8+ Rxe8 31. Rxe8# 1-0
PGN
}
write_game cyrillic-greek "Непомнящий, Ян" "Παπαδόπουλος, Γιώργος" "Москва"
write_game armenian-georgian "Արոնյան, Լևոն" "ჯობავა, ბაადურ" "Yerevan"
write_game hebrew-arabic "גלפנד, בוריס" "محمد علي" "Haifa"
write_game chinese-latin "丁立人" "Müller, Jürgen" "Санкт-Петербург"

# title_shown: takes a screenshot and is true once it shows the names in
# white in the upper third with the grey line beneath.
title_shown() {
  shot=$(tw_screenshot "title-$pair")
  groups=$(tw_title_row_groups "$shot" "${screen_w}x${screen_h}+0+0")
  read -r p_first p_last _ _ p_white _ _ _ < <(sed -n 1p <<<"$groups")
  read -r m_first m_last _ _ _ m_grey _ _ < <(sed -n 2p <<<"$groups")
  [ -n "$m_first" ] && [ "$p_white" -ge 2000 ] && [ "$p_last" -lt $((screen_h / 3)) ] && [ "$m_grey" -ge 300 ]
}

tw_warm_up
xdotool mousemove $((screen_w / 2)) $((screen_h / 2))
for pair in cyrillic-greek armenian-georgian hebrew-arabic chinese-latin; do
  tw_reg_store 'HKCU\Software\Varnek\Tarrowind' GamesSource REG_DWORD 1
  tw_reg_store 'HKCU\Software\Varnek\Tarrowind' GamesPath REG_SZ "C:\\tarrowind-scripts\\$pair.pgn"
  tw_start_saver /s
  if tw_wait_window '^Tarrowind$' 30 && tw_wait_frames 1 30; then
    if tw_wait_for 30 title_shown; then
      tw_pass "$pair: title after $TW_WAITED_MS ms, names in rows $p_first-$p_last ($p_white white pixels), grey line in rows $m_first-$m_last"
      # The names' band, kept to be looked at.
      convert "$shot" -crop "${screen_w}x$((m_last - p_first + 21))+0+$((p_first > 10 ? p_first - 10 : 0))" \
        +repage "$TW_OUT/title-$pair-names.png"
    else
      tw_fail "$pair: no title within 30 s: bands $(tr '\n' ';' <<<"$groups") see $shot"
    fi
    xdotool key space
    tw_wait_exit "$TW_SAVER_PID" 5 || tw_fail "$pair: the saver did not end after a key press"
  else
    tw_fail "$pair: /s: no frame in a window named Tarrowind within 30 s"
    tw_cleanup
  fi
done
tw_clear_settings
tw_finish
