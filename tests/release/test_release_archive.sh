#!/usr/bin/env bash
# The release command (tools/release.sh): it refuses a release without the web
# site's address, or with the ".example" placeholder, unless told it is a test
# build. Run as a test build from a clean build folder: the archive holds
# exactly Tarrowind.scr, the installer, README.txt, LICENSE, OFL.txt and
# SHA256SUMS, each as it should be, the text files with Windows line ends;
# beside it the winget manifests name the installer with its SHA-256 and pass
# the schema check; another build of the same sources gives
# the same Tarrowind.scr, byte for byte. Packaged again from that build and
# signed with a throwaway self-signed certificate: the saver, the installer
# and the uninstaller inside it carry signatures that verify; packaging once
# more (the saver's file time changed) gives the same installer, SHA256SUMS
# and archive, byte for byte.
#
#   bash tests/release/test_release_archive.sh <output dir> [<Tarrowind.scr>]
#
# The other build is the Tarrowind.scr given, when its build folder is
# configured alike (build type, flags, toolchain, web address): it was built
# in another folder, at another time, from its own configuration and icon
# rendering, and often step by step rather than clean, so the same bytes show
# that the .scr depends on the sources alone, as two clean builds would.
# Without it, or configured otherwise, a second clean build of the saver is
# made here.
set -uo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: bash $(basename "$0") <output dir> [<Tarrowind.scr>]" >&2
  exit 2
fi
root=$(cd "$(dirname "$(readlink -f "$0")")/../.." && pwd)
out="$(readlink -m "$1")/$(basename "$0" .sh)"
reference=""
[ $# -eq 2 ] && reference=$(readlink -m "$2")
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

t0=$(date +%s)
if ! TW_RELEASE_BUILD="$out/build-1" TW_RELEASE_DIST="$out/dist" bash tools/release.sh --test-build \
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
if (cd "$files" && tr -d '\r' <SHA256SUMS | sha256sum --quiet -c -) >"$out/sha256sums.log" 2>&1 &&
  [ "$(tr -d '\r' <"$files/SHA256SUMS" | awk '{ print $2 }' | sort)" = "$(echo "$expected" | grep -vx SHA256SUMS)" ]; then
  pass "SHA256SUMS lists and matches the other five files"
else
  fail "SHA256SUMS does not match the files; see $out/sha256sums.log"
fi

cmp -s <(tr -d '\r' <"$files/LICENSE") "$root/LICENSE" && grep -q '^MIT License' "$files/LICENSE" &&
  pass "LICENSE is the project's MIT licence" || fail "LICENSE is not the project's MIT licence"
cmp -s <(tr -d '\r' <"$files/OFL.txt") <(tr -d '\r' <"$root/assets/fonts/OFL.txt") &&
  grep -qi 'SIL OPEN FONT LICENSE' "$files/OFL.txt" &&
  pass "OFL.txt is the font's licence" || fail "OFL.txt is not assets/fonts/OFL.txt"
# Windows line ends: every line of each text file ends in CR LF.
for text in README.txt LICENSE OFL.txt SHA256SUMS; do
  lines=$(wc -l <"$files/$text")
  if [ "$lines" -gt 0 ] && [ "$(grep -c $'\r$' "$files/$text")" -eq "$lines" ] && [ -z "$(tail -c 1 "$files/$text" | tr -d '\n')" ]; then
    pass "$text has Windows line ends ($lines lines)"
  else
    fail "$text: $(grep -c $'\r$' "$files/$text") of $lines lines end in CR LF"
  fi
done
! grep -q '@VERSION@' "$files/README.txt" && pass "README.txt has the version filled in" ||
  fail "README.txt still has the version placeholder"
readme="$files/README.txt"

winget="$out/dist/winget/$version"
if result=$(/usr/bin/python3 "$root/tests/release/check_winget_manifest.py" "$winget" \
  "$files/Tarrowind-$version-setup.exe" 2>&1); then
  pass "the winget manifests in $(basename "$(dirname "$winget")")/$version name the archive's installer and pass the schema check"
else
  fail "the winget manifests: $result"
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

# same_configuration DIR DIR: the two build folders were configured with the
# same settings that reach the compiler and linker.
same_configuration() {
  local name
  for name in CMAKE_BUILD_TYPE CMAKE_CXX_FLAGS CMAKE_CXX_FLAGS_RELEASE CMAKE_C_FLAGS CMAKE_C_FLAGS_RELEASE \
    CMAKE_EXE_LINKER_FLAGS CMAKE_EXE_LINKER_FLAGS_RELEASE CMAKE_RC_FLAGS CMAKE_CXX_COMPILER CMAKE_TOOLCHAIN_FILE \
    TARROWIND_WEBSITE; do
    [ "$(grep "^$name:" "$1/CMakeCache.txt")" = "$(grep "^$name:" "$2/CMakeCache.txt")" ] || return 1
  done
}

other=""
if [ -n "$reference" ] && [ -f "$reference" ] && [ -f "$(dirname "$reference")/CMakeCache.txt" ] &&
  same_configuration "$(dirname "$reference")" "$out/build-1"; then
  other=$reference
  what="the release's clean build and the build in $(dirname "$reference")"
else
  [ -n "$reference" ] && echo "$(dirname "$reference") is configured otherwise: making a second clean build"
  # A second clean build, in another folder, of the saver alone.
  t0=$(date +%s)
  if cmake --preset windows -B "$out/build-2" >"$out/build-2.log" 2>&1 &&
    cmake --build "$out/build-2" -j "${TW_RELEASE_JOBS:-$(nproc)}" --target Tarrowind >>"$out/build-2.log" 2>&1; then
    echo "second clean build in $(($(date +%s) - t0)) s"
    other="$out/build-2/Tarrowind.scr"
    what="two clean builds"
  else
    fail "the second clean build failed; see $out/build-2.log"
  fi
fi
if [ -n "$other" ]; then
  if cmp "$files/Tarrowind.scr" "$other"; then
    pass "$what give the same Tarrowind.scr (sha256 $(sha256sum <"$files/Tarrowind.scr" | cut -c1-16)...)"
  else
    fail "$what give different Tarrowind.scr files ($other; a build folder not built since the last change differs too)"
  fi
fi

# Signed with a throwaway certificate: packaging again from the same build
# signs the saver (linked again, as its link step now signs), the uninstaller
# and the installer.
cert="$out/signing-cert.pem" key="$out/signing-key.pem"
signing=(--test-build --reuse-build --sign-cert "$cert" --sign-key "$key")
if ! openssl req -x509 -newkey rsa:2048 -nodes -keyout "$key" -out "$cert" -days 2 \
  -subj "/CN=Tarrowind test signing" >"$out/openssl.log" 2>&1; then
  fail "openssl could not make a test certificate; see $out/openssl.log"
elif ! TW_RELEASE_BUILD="$out/build-1" TW_RELEASE_DIST="$out/dist-signed" bash tools/release.sh "${signing[@]}" \
  >"$out/release-signed.log" 2>&1; then
  fail "the signed packaging failed; see $out/release-signed.log"
else
  signed="$out/files-signed"
  mkdir -p "$signed"
  unzip -q -o "$out/dist-signed/$(basename "$archive")" -d "$signed"
  7z e -y -o"$out/unpacked" "$signed/Tarrowind-$version-setup.exe" Uninstall.exe >"$out/7z.log" 2>&1
  for program in "$signed/Tarrowind.scr" "$signed/Tarrowind-$version-setup.exe" "$out/unpacked/Uninstall.exe"; do
    log="$out/verify-$(basename "$program").log"
    if osslsigncode verify -CAfile "$cert" -in "$program" >"$log" 2>&1; then
      pass "$(basename "$program") carries a signature that verifies"
    else
      fail "$(basename "$program"): no signature that verifies; see $log"
    fi
  done

  # Once more, the saver's file time changed: the same bytes throughout.
  touch -d '2001-02-03 04:05:06' "$out/build-1/Tarrowind.scr"
  if TW_RELEASE_BUILD="$out/build-1" TW_RELEASE_DIST="$out/dist-again" bash tools/release.sh "${signing[@]}" \
    >"$out/release-again.log" 2>&1; then
    again="$out/files-again"
    mkdir -p "$again"
    unzip -q -o "$out/dist-again/$(basename "$archive")" -d "$again"
    for f in "Tarrowind-$version-setup.exe" SHA256SUMS; do
      cmp -s "$signed/$f" "$again/$f" && pass "packaging twice gives the same $f" ||
        fail "packaging twice gives two different $f files"
    done
    cmp -s "$out/dist-signed/$(basename "$archive")" "$out/dist-again/$(basename "$archive")" &&
      pass "packaging twice gives the same archive" || fail "packaging twice gives two different archives"
  else
    fail "packaging once more failed; see $out/release-again.log"
  fi
fi

finish
