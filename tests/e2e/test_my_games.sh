#!/usr/bin/env bash
# The user's own games: a PGN file named in the registry (GamesSource 1,
# GamesPath) is played instead of the famous games. Its one game starts from
# a set-up position (a few pieces only), and its title names the players as
# "First Last" with the event, place and year beneath. The screenshot
# my-game.png is kept. Then a Chess960 game through the snapshot tool: its
# queen-side castling, three quarters through, shows the rook lifted over its
# king (grey piece pixels where the tool places the rook, well above where it
# would stand); castle-0.75.png is kept.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pixels.sh"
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
tw_reg_store 'HKCU\Software\Varnek\Tarrowind' GamesSource REG_DWORD 1
tw_reg_store 'HKCU\Software\Varnek\Tarrowind' GamesPath REG_SZ 'C:\tarrowind-games\club.pgn'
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

# The king goes from d1 to c1 first; the rook from b1 then passes over it to d1.
cat >"$games/chess960.pgn" <<'PGN'
[White "Fischer, Bobby"]
[Black "Carlsen, Magnus"]
[Variant "Chess960"]
[SetUp "1"]
[FEN "qrbknrnb/pppppppp/8/8/8/8/PPPPPPPP/QRBKNRNB w FBfb - 0 1"]

1. b3 b6 2. Bb2 Bb7 3. O-O-O *
PGN
tw_set_settings '{"orbit_speed":0,"move_gap_mode":0,"move_gap_sec":0.5,"render_mode":1}'
tw_reg_store 'HKCU\Software\Varnek\Tarrowind' GamesPath REG_SZ 'C:\tarrowind-games\chess960.pgn'
point() { sed -n "s/^$1 //p" "$OUT" | tr -d '\r' | head -n 1; }
if tw_show_tool castle-0.75 "Tarrowind snapshot" "$TW_BUILD/scene_snapshot.exe" castle:0.75 0 30; then
  read -r _ standing_y <<<"$(point ground)"
  read -r lifted_x lifted_y <<<"$(point focus)"
  grey=$(tw_count_rgb "$TW_OUT/castle-0.75.png" "$(tw_box "$lifted_x" "$lifted_y" 12)" "$TW_GREY")
  if [ -n "$lifted_y" ] && [ "$lifted_y" -lt $((standing_y - 20)) ] && [ "$grey" -ge 100 ]; then
    tw_pass "Chess960 castling: the rook lifted over its king, drawn $((standing_y - lifted_y)) px above its place on the board ($grey grey pixels)"
  else
    tw_fail "Chess960 castling: rook at y $lifted_y (its place on the board at $standing_y), $grey grey pixels there; see $TW_OUT/castle-0.75.png"
  fi
fi
tw_clear_settings
tw_finish
