# Pixel classification for the end-to-end checks (sourced after lib.sh).

# tw_count_rgb PNG GEOMETRY CONDITION: number of pixels inside GEOMETRY
# (WxH+X+Y, or "all") whose 8-bit r, g, b satisfy CONDITION,
# e.g. 'r > 128 && g < 64 && b < 64' (see tests/e2e/image_check.py).
tw_count_rgb() {
  tw_image "$1" count "$2" "$3"
}

# tw_box X Y HALF: a square geometry of side 2 HALF centred on (X, Y),
# clipped to the screen's top-left corner.
tw_box() {
  local x=$(($1 - $3)) y=$(($2 - $3))
  [ "$x" -lt 0 ] && x=0
  [ "$y" -lt 0 ] && y=0
  echo "$(($3 * 2))x$(($3 * 2))+$x+$y"
}

# Neutral greys that are neither the board's pure black nor its pure white.
TW_GREY='r == g && g == b && r > 12 && r < 243'
TW_RED='r > 120 && g < 0.45 * r && b < 0.35 * r'
