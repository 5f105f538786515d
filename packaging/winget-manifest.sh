#!/usr/bin/env bash
# Writes the manifests of a Tarrowind release for the Windows Package Manager
# (winget), in the multi-file form of schema 1.6: the version, installer and
# default locale files. The one installer serves both scopes: "user" with /S,
# "machine" with /S /ALLUSERS; its exit codes 2 (a file in use) and 4 (already
# installed for all users) are named.
#
#   packaging/winget-manifest.sh OUT_DIR VERSION INSTALLER_URL INSTALLER_SHA256 WEBSITE
set -euo pipefail

if [ $# -ne 5 ]; then
  echo "usage: $(basename "$0") OUT_DIR VERSION INSTALLER_URL INSTALLER_SHA256 WEBSITE" >&2
  exit 2
fi
out=$1 version=$2 url=$3 sha256=$4 website=$5
id=Varnek.Tarrowind
schema=https://aka.ms/winget-manifest
mkdir -p "$out"

cat >"$out/$id.yaml" <<YAML
# yaml-language-server: \$schema=$schema.version.1.6.0.schema.json
PackageIdentifier: $id
PackageVersion: $version
DefaultLocale: en-US
ManifestType: version
ManifestVersion: 1.6.0
YAML

installer() {
  cat <<YAML
- Architecture: x64
  Scope: $1
  InstallerUrl: $url
  InstallerSha256: ${sha256^^}
  InstallerSwitches:
    Silent: $2
    SilentWithProgress: $2
YAML
  [ "$1" = machine ] && echo "  ElevationRequirement: elevationRequired"
  return 0
}

{
  cat <<YAML
# yaml-language-server: \$schema=$schema.installer.1.6.0.schema.json
PackageIdentifier: $id
PackageVersion: $version
MinimumOSVersion: 6.1.0.0
InstallerType: nullsoft
InstallModes:
- interactive
- silent
- silentWithProgress
UpgradeBehavior: install
ExpectedReturnCodes:
- InstallerReturnCode: 2
  ReturnResponse: fileInUse
- InstallerReturnCode: 4
  ReturnResponse: alreadyInstalled
AppsAndFeaturesEntries:
- DisplayName: Tarrowind
  Publisher: Varnek
  DisplayVersion: $version
Installers:
YAML
  installer user /S
  installer machine "/S /ALLUSERS"
  cat <<YAML
ManifestType: installer
ManifestVersion: 1.6.0
YAML
} >"$out/$id.installer.yaml"

cat >"$out/$id.locale.en-US.yaml" <<YAML
# yaml-language-server: \$schema=$schema.defaultLocale.1.6.0.schema.json
PackageIdentifier: $id
PackageVersion: $version
PackageLocale: en-US
Publisher: Varnek
PublisherUrl: $website
PackageName: Tarrowind
PackageUrl: $website
License: MIT
Copyright: Copyright (c) 2026 Varnek
ShortDescription: A chess screen saver that replays famous games and your own on a 3D board.
Description: Tarrowind replays 200 famous chess games, and the games of your own PGN files, on a three-dimensional board, with animated moves and captures.
Moniker: tarrowind
Tags:
- chess
- screen-saver
- screensaver
ManifestType: defaultLocale
ManifestVersion: 1.6.0
YAML
