#!/usr/bin/env bash
# The user's own games: a PGN file named in the registry (GamesSource 1,
# GamesPath) is played instead of the famous games. Its one game starts from
# a set-up position (a few pieces only), and its title names the players as
# "First Last" with the event, place and year beneath. The screenshot
# my-game.png is kept.
source "$(dirname "$0")/lib.sh"
tw_init "$@"

read -r screen_w screen_h < <(tw_screen_size)
tw_clear_settings
games="$WINEPREFIX/drive_c/tarrowind-games"
mkdir -p "$games"
# White: king, queen, rook and three pawns; Black: king, rook and three pawns.
cat >"$games/club.pgn" <<'PGN'
[Event "Club Championship"]
[Site "Springfield"]
[Date "2024.05.01"]
[White "Doe, Jane"]
[Black "Roe, Richard"]
[Result "1-0"]
[SetUp "1"]
[FEN "r5k1/5ppp/8/8/8/8/4QPPP/4R1K1 w - - 0 30"]

30. Qe8+ Rxe8 31. Rxe8# 1-0
PGN
wine reg add 'HKCU\Software\Varnek\Tarrowind' /v GamesSource /t REG_DWORD /d 1 /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Varnek\Tarrowind' /v GamesPath /t REG_SZ /d 'C:\tarrowind-games\club.pgn' /f \
  >/dev/null 2>&1
tw_warm_up
xdotool mousemove $((screen_w / 2)) $((screen_h / 2))

# title_shown: takes a screenshot and is true once it shows the names in
# white in the upper third with the grey line beneath (the title has faded in).
title_shown() {
  shot=$(tw_screenshot my-game)
  groups=$(tw_title_row_groups "$shot" "${screen_w}x${screen_h}+0+0")
  read -r p_first p_last _ _ p_white _ _ _ < <(sed -n 1p <<<"$groups")
  read -r m_first m_last _ _ _ m_grey _ _ < <(sed -n 2p <<<"$groups")
  [ -n "$m_first" ] && [ "$p_white" -ge 2000 ] && [ "$p_last" -lt $((screen_h / 3)) ] && [ "$m_grey" -ge 300 ]
}

tw_start_saver /s
if tw_wait_window '^Tarrowind$' 30 && tw_wait_frames 1 30; then
  if tw_wait_for 30 title_shown; then
    tw_pass "title after $TW_WAITED_MS ms: names in rows $p_first-$p_last ($p_white white pixels), grey line in rows $m_first-$m_last ($m_grey grey)"
  else
    tw_fail "no title of the user's game within 30 s: bands $(tr '\n' ';' <<<"$groups") see $shot"
  fi
  echo "$groups" >"$TW_OUT/my-game-row-bands.txt"
  tw_log "screenshot $shot"
  tw_board_below_title_then_key "$shot"
else
  tw_fail "/s: no frame in a window named Tarrowind within 30 s"
  tw_cleanup
fi
tw_clear_settings
tw_finish
