#!/usr/bin/env bash
# Builds the Windows release from a clean build folder:
#   dist/Tarrowind-<version>-windows-x64.zip
# holding Tarrowind.scr, the installer, README.txt, LICENSE, the font's
# OFL.txt and SHA256SUMS.
#
# The build is reproducible: the PE time stamp and every date in the archive
# come from SOURCE_DATE_EPOCH, which defaults to the date of the current
# commit, so two runs on one commit give the same Tarrowind.scr.
#
# TW_RELEASE_BUILD (default build/release) and TW_RELEASE_DIST (default dist)
# choose the build and output folders.
set -euo pipefail

root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
cd "$root"
build=$(readlink -m "${TW_RELEASE_BUILD:-$root/build/release}")
dist=$(readlink -m "${TW_RELEASE_DIST:-$root/dist}")
font_licence="$root/assets/fonts/OFL.txt"

log() { echo "release: $*"; }

bash tools/setup.sh
if [ ! -f "$font_licence" ]; then
  echo "release: the font's licence $font_licence is missing" >&2
  exit 1
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
if [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  log "warning: the work tree has changes that are not committed"
fi

log "clean build in $build (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
rm -rf "$build"
cmake --preset windows -B "$build"
cmake --build "$build" -j "$(nproc)" --target Tarrowind installer

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name="Tarrowind-$version-windows-x64"
stage="$build/$name"
installer="Tarrowind-$version-setup.exe"
rm -rf "$stage"
mkdir -p "$stage" "$dist"
cp "$build/Tarrowind.scr" "$build/$installer" "$root/LICENSE" "$font_licence" "$stage/"
# The read-me for Windows users, with Windows line ends.
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$root/packaging/README.txt" >"$stage/README.txt"
files=(Tarrowind.scr "$installer" README.txt LICENSE OFL.txt)
(cd "$stage" && sha256sum "${files[@]}" >SHA256SUMS)
files+=(SHA256SUMS)

# Fixed dates, order and attributes, so the archive depends only on its files.
archive="$dist/$name.zip"
rm -f "$archive"
(cd "$stage" &&
  TZ=UTC touch -d "@$SOURCE_DATE_EPOCH" "${files[@]}" &&
  chmod 644 "${files[@]}" &&
  TZ=UTC zip -X -D -q "$archive" "${files[@]}")
log "wrote $archive"
(cd "$stage" && sha256sum "${files[@]}")
