#!/usr/bin/env bash
# Builds the Windows release from a clean build folder:
#   dist/Tarrowind-<version>-windows-x64.zip
# holding Tarrowind.scr, the installer, README.txt, LICENSE, the font's
# OFL.txt and SHA256SUMS, the text files with Windows line ends; and the
# manifests for the Windows Package Manager (winget, schema 1.6), which name
# the installer with its SHA-256 at the download address:
#   dist/winget/<version>/Varnek.Tarrowind{,.installer,.locale.en-US}.yaml
#
# The build is reproducible: the PE time stamp and every date in the archive
# come from SOURCE_DATE_EPOCH, which defaults to the date of the current
# commit, so two runs on one commit give the same Tarrowind.scr.
#
# The installer, SHA256SUMS and the archive are reproducible too: the
# installer stores no file times, the archive's files have fixed dates, order
# and attributes, and signatures carry the commit date as their signing time.
#
#   tools/release.sh --website URL [--download URL] [--sign-cert CERT.pem --sign-key KEY.pem]
#   tools/release.sh --test-build [...]
#
# --website       the author's web site, which the settings window links to; a
#                 release refuses the reserved ".example" domains
# --download URL  where the release's files are published (default: the web
#                 site's download/ folder); the winget manifest points there
# --test-build    a build for testing only: the placeholder address is allowed
# --sign-cert, --sign-key
#                 sign Tarrowind.scr, the uninstaller and the installer with
#                 Authenticode (osslsigncode), with this certificate and key
# --reuse-build   package again from the build folder as it is, without a
#                 clean build (the installer is made again)
#
# TW_RELEASE_BUILD (default build/release) and TW_RELEASE_DIST (default dist)
# choose the build and output folders; TW_RELEASE_JOBS (default: every
# processor) the build's parallel jobs.
set -euo pipefail

usage() {
  sed -n 's/^#   tools/  tools/p' "$0" >&2
  exit 2
}
website="" download="" test_build=0 sign_cert="" sign_key="" reuse=0
while [ $# -gt 0 ]; do
  case "$1" in
    --website) [ $# -ge 2 ] || usage; website=$2; shift 2 ;;
    --website=*) website=${1#*=}; shift ;;
    --download) [ $# -ge 2 ] || usage; download=$2; shift 2 ;;
    --download=*) download=${1#*=}; shift ;;
    --test-build) test_build=1; shift ;;
    --sign-cert) [ $# -ge 2 ] || usage; sign_cert=$(readlink -f "$2"); shift 2 ;;
    --sign-key) [ $# -ge 2 ] || usage; sign_key=$(readlink -f "$2"); shift 2 ;;
    --reuse-build) reuse=1; shift ;;
    *) usage ;;
  esac
done
placeholder="https://varnek.example/"
if [ -z "$website" ]; then
  if [ "$test_build" -ne 1 ]; then
    echo "release: give the author's web site with --website URL (or --test-build for a test build)" >&2
    exit 2
  fi
  website=$placeholder
fi
host=$(echo "$website" | sed -E 's#^[a-zA-Z]+://##; s#[/:?\#].*$##')
case "$host" in
  *.example | example | *.example.)
    if [ "$test_build" -ne 1 ]; then
      echo "release: $website is a placeholder (.example leads nowhere); give the real web site, or --test-build" >&2
      exit 2
    fi ;;
esac
[ -n "$download" ] || download="${website%/}/download/"
case "$download" in
  http://* | https://*) ;;
  *) echo "release: the download address must begin with http:// or https://, not '$download'" >&2; exit 2 ;;
esac
if [ -n "$sign_cert" ] || [ -n "$sign_key" ]; then
  if [ ! -f "$sign_cert" ] || [ ! -f "$sign_key" ]; then
    echo "release: signing needs both --sign-cert and --sign-key, as existing files" >&2
    exit 2
  fi
fi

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

sign_command=""
if [ -n "$sign_cert" ]; then
  sign_command="bash $root/tools/authenticode-sign.sh $sign_cert $sign_key $SOURCE_DATE_EPOCH $website"
fi
if [ "$reuse" -eq 1 ] && [ -f "$build/CMakeCache.txt" ]; then
  log "packaging again from $build (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
  rm -f "$build"/Tarrowind-*-setup.exe
else
  log "clean build in $build (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
  rm -rf "$build"
fi
cmake --preset windows -B "$build" -DTARROWIND_WEBSITE="$website" -DTW_SIGN_COMMAND="$sign_command" >/dev/null
cmake --build "$build" -j "${TW_RELEASE_JOBS:-$(nproc)}" --target Tarrowind installer

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name="Tarrowind-$version-windows-x64"
stage="$build/$name"
installer="Tarrowind-$version-setup.exe"
rm -rf "$stage"
mkdir -p "$stage" "$dist"
cp "$build/Tarrowind.scr" "$build/$installer" "$stage/"
# The text files with Windows line ends (the read-me with its version).
crlf() { sed -e 's/\r$//' -e 's/$/\r/' "$@"; }
crlf -e "s/@VERSION@/$version/g" "$root/packaging/README.txt" >"$stage/README.txt"
crlf "$root/LICENSE" >"$stage/LICENSE"
crlf "$font_licence" >"$stage/OFL.txt"
files=(Tarrowind.scr "$installer" README.txt LICENSE OFL.txt)
(cd "$stage" && sha256sum "${files[@]}" | crlf >SHA256SUMS)
files+=(SHA256SUMS)

# Fixed dates, order and attributes, so the archive depends only on its files.
archive="$dist/$name.zip"
rm -f "$archive"
(cd "$stage" &&
  TZ=UTC touch -d "@$SOURCE_DATE_EPOCH" "${files[@]}" &&
  chmod 644 "${files[@]}" &&
  TZ=UTC zip -X -D -q "$archive" "${files[@]}")
log "wrote $archive"

manifests="$dist/winget/$version"
rm -rf "$manifests"
mkdir -p "$manifests"
bash "$root/packaging/winget-manifest.sh" "$manifests" "$version" "${download%/}/$installer" \
  "$(sha256sum <"$stage/$installer" | cut -d' ' -f1)" "$website"
log "wrote the winget manifests in $manifests"
(cd "$stage" && sha256sum "${files[@]}")
