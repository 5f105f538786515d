#!/usr/bin/env bash
# The release command (tools/release.sh): it refuses a release without the web
# site's address, or with the ".example" placeholder, unless told it is a test
# build. Run from a clean build folder and signed with a throwaway
# certificate: the archive holds exactly Tarrowind.scr, the installer,
# README.txt, LICENSE, OFL.txt and SHA256SUMS, each as it should be; the
# saver, the installer and the uninstaller inside it carry signatures that
# verify against that certificate; packaging again from the same build (with
# the saver's file time changed) gives the same installer, SHA256SUMS and
# archive, byte for byte; a second clean build of the same commit gives the
# same Tarrowind.scr.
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

# Refusals come before any build.
for args in "" "--website https://varnek.example/" "--website https://www.example/x"; do
  # shellcheck disable=SC2086  # the arguments split at spaces on purpose
  if TW_RELEASE_BUILD="$out/refused" bash tools/release.sh $args >"$out/refused.log" 2>&1; then
    fail "tools/release.sh $args made a release"
  elif [ -e "$out/refused" ]; then
    fail "tools/release.sh $args refused, but only after building"
  else
    pass "tools/release.sh ${args:-with no address} refuses: $(tail -n 1 "$out/refused.log")"
  fi
done

# A throwaway signing certificate.
cert="$out/signing-cert.pem" key="$out/signing-key.pem"
if ! openssl req -x509 -newkey rsa:2048 -nodes -keyout "$key" -out "$cert" -days 2 \
  -subj "/CN=Tarrowind test signing" >"$out/openssl.log" 2>&1; then
  fail "openssl could not make a test certificate; see $out/openssl.log"
  finish
fi
signing=(--test-build --sign-cert "$cert" --sign-key "$key")

t0=$(date +%s)
if ! TW_RELEASE_BUILD="$out/build-1" TW_RELEASE_DIST="$out/dist" bash tools/release.sh "${signing[@]}" \
  >"$out/release.log" 2>&1; then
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

# Signatures that verify against the test certificate: the saver, the
# installer, and the uninstaller inside the installer.
7z e -y -o"$out/unpacked" "$files/Tarrowind-$version-setup.exe" Uninstall.exe >"$out/7z.log" 2>&1
for program in "$files/Tarrowind.scr" "$files/Tarrowind-$version-setup.exe" "$out/unpacked/Uninstall.exe"; do
  if osslsigncode verify -CAfile "$cert" -in "$program" >"$out/verify-$(basename "$program").log" 2>&1; then
    pass "$(basename "$program") carries a signature that verifies"
  else
    fail "$(basename "$program"): no signature that verifies; see $out/verify-$(basename "$program").log"
  fi
done

# Packaging again from the same build, the saver's file time changed: the
# same installer, SHA256SUMS and archive.
touch -d '2001-02-03 04:05:06' "$out/build-1/Tarrowind.scr"
if TW_RELEASE_BUILD="$out/build-1" TW_RELEASE_DIST="$out/dist-2" bash tools/release.sh "${signing[@]}" --reuse-build \
  >"$out/release-2.log" 2>&1; then
  again="$out/files-2"
  mkdir -p "$again"
  unzip -q -o "$out/dist-2/$(basename "$archive")" -d "$again"
  for f in "Tarrowind-$version-setup.exe" SHA256SUMS; do
    cmp -s "$files/$f" "$again/$f" && pass "packaging twice gives the same $f" ||
      fail "packaging twice gives two different $f files"
  done
  cmp -s "$archive" "$out/dist-2/$(basename "$archive")" && pass "packaging twice gives the same archive" ||
    fail "packaging twice gives two different archives"
else
  fail "packaging again failed; see $out/release-2.log"
fi

# A second clean build, in another folder, of the saver alone, signed the same way.
t0=$(date +%s)
if cmake --preset windows -B "$out/build-2" \
  -DTW_SIGN_COMMAND="bash $root/tools/authenticode-sign.sh $cert $key $SOURCE_DATE_EPOCH https://varnek.example/" \
  >"$out/build-2.log" 2>&1 &&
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
