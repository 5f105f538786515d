#!/usr/bin/env bash
# The Windows resources of Tarrowind.scr, read back from the file: string 1
# (the name the Screen Saver settings list shows), the version information,
# the icon at 16 to 64 px and at 256 px as PNG, the manifest, and no debug
# sections.
#
#   bash tests/release/test_resources.sh <Tarrowind.scr> <version> <output dir>
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: bash $(basename "$0") <Tarrowind.scr> <version> <output dir>" >&2
  exit 2
fi
scr=$1
version=$2
out="$(readlink -m "$3")/$(basename "$0" .sh)"
root=$(cd "$(dirname "$(readlink -f "$0")")/../.." && pwd)
rm -rf "$out"
mkdir -p "$out"
failures=0
pass() { echo "ok: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# windres turns the resources back into resource-script text.
rc="$out/resources.rc"
if ! x86_64-w64-mingw32-windres -i "$scr" -O rc -o "$rc"; then
  echo "FAIL: windres could not read the resources of $scr"
  exit 1
fi

# expect_line WHAT REGEX: the resource text holds a line matching REGEX.
expect_line() {
  if grep -Eq "$2" "$rc"; then
    pass "$1"
  else
    fail "$1: no line matching '$2' in $rc"
  fi
}

strings=$(awk '/^STRINGTABLE/ { on = 1; next } on && /^END/ { on = 0 } on && /^  [0-9]/' "$rc")
if [ "$strings" = '  1, "Tarrowind"' ]; then
  pass "string table: exactly string 1 = \"Tarrowind\""
else
  fail "string table: expected only 1, \"Tarrowind\", found: $strings"
fi

IFS=. read -r major minor patch <<<"$version"
expect_line "file version $version" "^ FILEVERSION $major, $minor, $patch, 0\$"
expect_line "product version $version" "^ PRODUCTVERSION $major, $minor, $patch, 0\$"
while IFS='|' read -r key value; do
  expect_line "version field $key = \"$value\"" "^ +VALUE \"$key\", \"$(sed 's/[.()]/\\&/g' <<<"$value")\"\$"
done <<EOT
CompanyName|Varnek
ProductName|Tarrowind
FileDescription|Tarrowind chess screen saver
FileVersion|$version
ProductVersion|$version
OriginalFilename|Tarrowind.scr
LegalCopyright|Copyright (c) 2026 Varnek
EOT
expect_line "version language: US English, Unicode" '^ +VALUE "Translation", 0x409, 1200$'

# The icon group, put back together as an .ico file.
ico="$out/Tarrowind.ico"
wrestool -x --type=group_icon "$scr" >"$ico" 2>/dev/null
sizes=$(icotool -l "$ico" 2>/dev/null | sed -E 's/.*--width=([0-9]+) --height=([0-9]+) --bit-depth=([0-9]+).*/\1x\2x\3/' |
  sort -n | tr '\n' ' ')
if [ "$sizes" = "16x16x32 20x20x32 24x24x32 32x32x32 40x40x32 48x48x32 64x64x32 256x256x32 " ]; then
  pass "icon sizes: $sizes"
else
  fail "icon sizes: expected 16, 20, 24, 32, 40, 48, 64 and 256 px in 32-bit colour, found '$sizes'"
fi
# The 256-px picture is stored as PNG; the others as bitmaps.
stored=$(/usr/bin/python3 - "$ico" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
count = struct.unpack_from("<HHH", data, 0)[2]
for i in range(count):
    w, h, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
    kind = "png" if data[offset:offset + 8] == b"\x89PNG\r\n\x1a\n" else "bmp"
    print(f"{w or 256}:{kind}:{size}")
PY
)
if grep -qx '256:png:[0-9]*' <<<"$stored" && [ "$(grep -c ':bmp:' <<<"$stored")" -eq 7 ]; then
  pass "the 256-px icon is stored as PNG ($(sed -n 's/^256:png://p' <<<"$stored") bytes), the smaller ones as bitmaps"
else
  fail "icon storage: $(tr '\n' ' ' <<<"$stored")"
fi
# Every picture is drawn: see-through corners, an opaque middle.
icotool -x -o "$out" "$ico" 2>/dev/null
for png in "$out"/Tarrowind_*.png; do
  [ -f "$png" ] || { fail "icon: no picture could be taken out of $ico"; break; }
  read -r w h < <(identify -format '%w %h\n' "$png")
  corner=$(convert "$png" -format '%[fx:int(255*p{0,0}.a)]' info:)
  middle=$(convert "$png" -format "%[fx:int(255*p{$((w / 2)),$((h / 2))}.a)]" info:)
  if [ "$corner" -lt 16 ] && [ "$middle" -eq 255 ]; then
    pass "icon ${w}x$h: see-through corner, opaque middle"
  else
    fail "icon ${w}x$h: corner alpha $corner (expected below 16), middle alpha $middle (expected 255); see $png"
  fi
done

manifest="$out/manifest.xml"
wrestool -x --raw --type=24 --name=1 "$scr" >"$manifest" 2>/dev/null
if cmp -s "$manifest" "$root/src/app/Tarrowind.manifest"; then
  pass "manifest 1 is src/app/Tarrowind.manifest"
else
  fail "manifest 1 differs from src/app/Tarrowind.manifest; see $manifest"
fi
for needle in 'name="Microsoft.Windows.Common-Controls"' 'version="6.0.0.0"' '>true</dpiAware>' \
  'level="asInvoker"' '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}' \
  '{1f676c76-80e1-4239-95bb-83d0f6d0da78}' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'; do
  if grep -qF "$needle" "$manifest"; then
    pass "manifest holds $needle"
  else
    fail "manifest lacks $needle"
  fi
done

# Stripped: no debug sections, no symbol table.
debug=$(x86_64-w64-mingw32-objdump -h "$scr" | awk '$2 ~ /^\.debug/ { print $2 }' | tr '\n' ' ')
symbols=$(x86_64-w64-mingw32-objdump -t "$scr" | grep -c '^\[')
if [ -z "$debug" ] && [ "$symbols" -eq 0 ]; then
  pass "stripped: no debug sections, no symbol table ($(stat -c %s "$scr") bytes)"
else
  fail "not stripped: debug sections '$debug', $symbols symbols"
fi

if [ "$failures" -eq 0 ]; then
  echo "PASSED: $(basename "$0" .sh)"
  exit 0
fi
echo "FAILED: $(basename "$0" .sh), $failures failed check(s) (output in $out)"
exit 1
