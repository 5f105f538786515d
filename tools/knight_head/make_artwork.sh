#!/usr/bin/env bash
# make_artwork.sh OUT.ico WIZARD.bmp WORK_DIR
#
# Makes the program's icon and the side picture of the installer from the
# knight rendered from our own mesh (render_icon.py), with ImageMagick:
# - OUT.ico: the knight on a dark rounded tile at 16, 20, 24, 32, 40, 48, 64
#   and 256 pixels (the sizes Windows asks for at 100 to 200 % scaling); the
#   256-pixel picture is stored as PNG, the smaller ones as bitmaps, which
#   every Windows version reads. Reproducible: no dates or other metadata go
#   into the file, so the same sources give the same bytes.
# - WIZARD.bmp: the 164 x 314 picture beside the installer's first and last
#   pages.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $(basename "$0") OUT.ico WIZARD.bmp WORK_DIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
ico=$1
wizard=$2
work=$3
mkdir -p "$work"

size=1024
/usr/bin/python3 "$here/render_icon.py" "$work/knight.png" "$size"

# The tile: a deep blue-grey, lighter towards the top left, with round corners.
convert -size ${size}x${size} -define gradient:center=$((size * 3 / 8)),$((size * 3 / 8)) \
  -define gradient:radii=$((size * 9 / 8)),$((size * 9 / 8)) radial-gradient:'#4a5b78'-'#121722' \
  \( -size ${size}x${size} xc:none -fill white \
     -draw "roundrectangle 16,16 $((size - 17)),$((size - 17)) 190,190" \) \
  -alpha set -compose DstIn -composite \
  \( "$work/knight.png" -resize 90% \) -gravity center -compose Over -composite \
  -define png:exclude-chunks=date,time -strip "$work/tile.png"

# Small sizes are sharpened a little so the head keeps its outline.
for px in 16 20 24 32 40 48 64; do
  convert "$work/tile.png" -resize ${px}x$px -channel RGB -unsharp 0x0.6 +channel \
    -depth 8 -define png:color-type=6 -define png:exclude-chunks=date,time -strip "$work/icon-$px.png"
done
convert "$work/tile.png" -resize 256x256 -depth 8 -define png:color-type=6 \
  -define png:exclude-chunks=date,time -strip "$work/icon-256.png"
icotool -c -o "$ico" "$work"/icon-{16,20,24,32,40,48,64}.png --raw="$work/icon-256.png"

# The installer's side picture: the same colours, the knight in its lower half.
convert -size 164x314 gradient:'#4a5b78'-'#121722' \
  \( "$work/knight.png" -resize 150x150 \) -gravity south -geometry +0+40 -compose Over -composite \
  -alpha off -type TrueColor -strip "BMP3:$wizard"
