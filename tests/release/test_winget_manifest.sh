#!/usr/bin/env bash
# The winget manifests that packaging/winget-manifest.sh writes pass the
# schema check (check_winget_manifest.py) for the installer they name, and
# the check finds each fault of a table of broken copies.
#
#   bash tests/release/test_winget_manifest.sh <output dir>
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
check() { /usr/bin/python3 "$root/tests/release/check_winget_manifest.py" "$@"; }

installer="$out/Tarrowind-1.2.3-setup.exe"
printf 'a stand-in installer' >"$installer"
good="$out/good"
bash "$root/packaging/winget-manifest.sh" "$good" 1.2.3 "https://varnek.example/download/$(basename "$installer")" \
  "$(sha256sum <"$installer" | cut -d' ' -f1)" https://varnek.example/
if result=$(check "$good" "$installer"); then
  pass "the written manifests pass"
else
  fail "the written manifests fail: $result"
fi

# file|sed expression|what the check must say
while IFS='|' read -r file edit expected; do
  broken="$out/broken"
  rm -rf "$broken"
  cp -r "$good" "$broken"
  sed -i -E "$edit" "$broken/Varnek.Tarrowind$file.yaml"
  if result=$(check "$broken" "$installer"); then
    fail "'$edit' on$file passes the check"
  elif grep -qF -- "$expected" <<<"$result"; then
    pass "'$edit' on${file:- the version file}: $expected"
  else
    fail "'$edit' on$file: the check says '$result', not '$expected'"
  fi
done <<'EOT'
.locale.en-US|/^License:/d|required field License is missing
.locale.en-US|s/^PackageLocale: .*/PackageLocale: de-DE/|PackageLocale is not the version's DefaultLocale
|s/^ManifestVersion: .*/ManifestVersion: 1.5.0/|ManifestVersion is '1.5.0'
|/^DefaultLocale:/d|required field DefaultLocale is missing
.installer|s/^(  InstallerSha256: ).*/\1AAAA/|is no SHA-256
.installer|0,/InstallerSha256/s/^(  InstallerSha256: )./\10/|is not the installer's
.installer|s/^InstallerType: .*/InstallerType: exe/|not 'nullsoft'
.installer|s/^  Scope: machine/  Scope: system/|'system' is not one of the schema's values
.installer|s/^    Silent: \/S \/ALLUSERS/    Silent: \/S/|Silent switch is '/S', not '/S /ALLUSERS'
.installer|s#(InstallerUrl: .*)/[^/]*#\1/other.exe#|names 'other.exe'
.installer|s/^PackageVersion: .*/PackageVersion: 1.2.4/|different versions
.installer|s/fileInUse/inUse/|'inUse' is not one of the schema's
EOT

if [ "$failures" -eq 0 ]; then
  echo "PASSED: $(basename "$0" .sh)"
  exit 0
fi
echo "FAILED: $(basename "$0" .sh), $failures failed check(s) (output in $out)"
exit 1
