#!/usr/bin/env bash
# The release command (tools/release.sh), run from a clean build folder: the
# archive holds exactly Tarrowind.scr, the installer, README.txt, LICENSE,
# OFL.txt and SHA256SUMS, each as it should be; a second clean build of the
# same commit gives the same Tarrowind.scr, byte for byte.
#
#   bash tests/release/test_release_archive.sh <output dir>
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: bash $(basename "$0") <output dir>" >&2
  exit 2
fi
root=$(cd "$(dirname "$(readlink -f "$0")")/../.." && pwd)
out="$(readlink -m "$1")/$(basename "$0" .sh)"
rm -rf "$out"
mkdir -p "$out"
failures=0
pass() { echo "ok: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
  if [ "$failures" -eq 0 ]; then
    rm -rf "$out/build-1" "$out/build-2"
    echo "PASSED: $(basename "$0" .sh)"
    exit 0
  fi
  echo "FAILED: $(basename "$0" .sh), $failures failed check(s) (output in $out)"
  exit 1
}

SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
export SOURCE_DATE_EPOCH
cd "$root" || exit 1

t0=$(date +%s)
if ! TW_RELEASE_BUILD="$out/build-1" TW_RELEASE_DIST="$out/dist" bash tools/release.sh >"$out/release.log" 2>&1; then
  tail -n 30 "$out/release.log"
  fail "tools/release.sh failed; see $out/release.log"
  finish
fi
echo "release built in $(($(date +%s) - t0)) s"

archives=("$out"/dist/Tarrowind-*-windows-x64.zip)
if [ ${#archives[@]} -ne 1 ] || [ ! -f "${archives[0]}" ]; then
  fail "expected one Tarrowind-<version>-windows-x64.zip in $out/dist"
  finish
fi
archive=${archives[0]}
version=$(basename "$archive" | sed -E 's/^Tarrowind-(.*)-windows-x64\.zip$/\1/')
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/build-1/CMakeCache.txt")
if [ "$version" = "$project_version" ]; then
  pass "archive name $(basename "$archive") carries the project version"
else
  fail "archive version '$version' is not the project version '$project_version'"
fi

expected=$(printf '%s\n' LICENSE OFL.txt README.txt SHA256SUMS "Tarrowind-$version-setup.exe" Tarrowind.scr | sort)
listed=$(unzip -Z1 "$archive" | sort)
if [ "$listed" = "$expected" ]; then
  pass "the archive holds exactly: $(echo "$listed" | tr '\n' ' ')"
else
  fail "the archive holds: $(echo "$listed" | tr '\n' ' '); expected: $(echo "$expected" | tr '\n' ' ')"
fi

files="$out/files"
mkdir -p "$files"
unzip -q -o "$archive" -d "$files"
if (cd "$files" && sha256sum --quiet -c SHA256SUMS) >"$out/sha256sums.log" 2>&1 &&
  [ "$(awk '{ print $2 }' "$files/SHA256SUMS" | sort)" = "$(echo "$expected" | grep -vx SHA256SUMS)" ]; then
  pass "SHA256SUMS lists and matches the other five files"
else
  fail "SHA256SUMS does not match the files; see $out/sha256sums.log"
fi

cmp -s "$files/LICENSE" "$root/LICENSE" && grep -q '^MIT License' "$files/LICENSE" &&
  pass "LICENSE is the project's MIT licence" || fail "LICENSE is not the project's MIT licence"
cmp -s "$files/OFL.txt" "$root/assets/fonts/OFL.txt" && grep -qi 'SIL OPEN FONT LICENSE' "$files/OFL.txt" &&
  pass "OFL.txt is the font's licence" || fail "OFL.txt is not assets/fonts/OFL.txt"

readme="$files/README.txt"
if [ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] && ! grep -q '@VERSION@' "$readme"; then
  pass "README.txt has Windows line ends and the version filled in"
else
  fail "README.txt: line ends or version placeholder wrong"
fi
for topic in "Tarrowind-$version-setup.exe" 'right-click' 'Settings\.\.\.' 'Uninstall' 'System requirements'; do
  grep -q -- "$topic" "$readme" && pass "README.txt mentions $topic" || fail "README.txt does not mention $topic"
done

cmp -s "$files/Tarrowind-$version-setup.exe" "$out/build-1/Tarrowind-$version-setup.exe" &&
  pass "the installer is the one built" || fail "the installer in the archive is not the one built"
stamp=$(TZ=UTC x86_64-w64-mingw32-objdump -p "$files/Tarrowind.scr" | awk '/^Time\/Date/ { $1 = ""; print }')
if [ "$(date -u -d "$stamp" +%s 2>/dev/null)" = "$SOURCE_DATE_EPOCH" ]; then
  pass "the PE time stamp is the commit date ($stamp)"
else
  fail "the PE time stamp is$stamp, not the commit date $(date -u -d "@$SOURCE_DATE_EPOCH")"
fi

# A second clean build, in another folder, of the saver alone.
t0=$(date +%s)
if cmake --preset windows -B "$out/build-2" >"$out/build-2.log" 2>&1 &&
  cmake --build "$out/build-2" -j "$(nproc)" --target Tarrowind >>"$out/build-2.log" 2>&1; then
  echo "second clean build in $(($(date +%s) - t0)) s"
  if cmp "$files/Tarrowind.scr" "$out/build-2/Tarrowind.scr"; then
    pass "two clean builds give the same Tarrowind.scr (sha256 $(sha256sum <"$files/Tarrowind.scr" | cut -c1-16)...)"
  else
    fail "two clean builds give different Tarrowind.scr files"
  fi
else
  fail "the second clean build failed; see $out/build-2.log"
fi

finish
