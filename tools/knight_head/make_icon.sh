#!/usr/bin/env bash
# make_icon.sh OUT.ico [WORK_DIR]
#
# Makes the program's icon: the knight rendered from our own mesh
# (render_icon.py) standing on a dark rounded tile, at 16, 32, 48 and 256
# pixels, put together by ImageMagick. Reproducible: no dates or other
# metadata go into the file, so the same sources give the same bytes.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $(basename "$0") OUT.ico [WORK_DIR]" >&2
  exit 2
fi
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
out=$1
work=${2:-$(dirname "$out")/icon-work}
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
convert "$work/tile.png" \
  \( -clone 0 -resize 256x256 \) \
  \( -clone 0 -resize 48x48 -channel RGB -unsharp 0x0.6 +channel \) \
  \( -clone 0 -resize 32x32 -channel RGB -unsharp 0x0.6 +channel \) \
  \( -clone 0 -resize 16x16 -channel RGB -unsharp 0x0.5 +channel \) \
  -delete 0 -depth 8 -define png:exclude-chunks=date,time -strip "$out"
