#!/usr/bin/env python3
"""Checks the winget manifests of a release against schema 1.6.0.

  check_winget_manifest.py MANIFEST_DIR INSTALLER

MANIFEST_DIR holds the version, installer and default-locale files of one
package version; INSTALLER is the installer they describe. The required
fields, patterns and value lists below are those of the 1.6.0 JSON schemas
(manifest.version, manifest.installer and manifest.defaultLocale); on top,
the manifests must agree with each other and with the installer: its
SHA-256, its file name at the end of the address, the installer type
"nullsoft", and one installer per scope with the silent switches the
installer understands. Prints one line per problem and ends with status 1
when there is any.
"""
import hashlib
import os
import re
import sys

import yaml

PACKAGE_ID = re.compile(r'^[^.\s\\/:*?"<>|\x01-\x1f]{1,32}(\.[^.\s\\/:*?"<>|\x01-\x1f]{1,32}){1,7}$')
PACKAGE_VERSION = re.compile(r'^[^\\/:*?"<>|\x01-\x1f]+$')
LOCALE = re.compile(r'^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$')
URL = re.compile(r'^([Hh][Tt][Tt][Pp][Ss]?)://.+$')
SHA256 = re.compile(r'^[A-Fa-f0-9]{64}$')

# (manifest type, file suffix, required fields)
MANIFESTS = [
    ("version", "", ["PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType", "ManifestVersion"]),
    ("installer", ".installer", ["PackageIdentifier", "PackageVersion", "Installers", "ManifestType",
                                 "ManifestVersion"]),
    ("defaultLocale", ".locale.en-US", ["PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher",
                                        "PackageName", "License", "ShortDescription", "ManifestType",
                                        "ManifestVersion"]),
]
INSTALLER_REQUIRED = ["Architecture", "InstallerUrl", "InstallerSha256"]
ENUMS = {
    "InstallerType": {"msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn", "pwa", "portable"},
    "Architecture": {"x86", "x64", "arm", "arm64", "neutral"},
    "Scope": {"user", "machine"},
    "InstallModes": {"interactive", "silent", "silentWithProgress"},
    "UpgradeBehavior": {"install", "uninstallPrevious", "deny"},
    "ElevationRequirement": {"elevationRequired", "elevationProhibited", "elevatesSelf"},
    "ReturnResponse": {"packageInUse", "packageInUseByApplication", "installInProgress", "fileInUse",
                       "missingDependency", "diskFull", "insufficientMemory", "invalidParameter", "noNetwork",
                       "contactSupport", "rebootRequiredToFinish", "rebootRequiredForInstall", "rebootInitiated",
                       "cancelledByUser", "alreadyInstalled", "downgrade", "blockedByPolicy",
                       "systemNotSupported", "custom"},
}
# Length limits of the default-locale texts: (field, least, most).
LENGTHS = [("Publisher", 2, 256), ("PackageName", 2, 256), ("License", 3, 512), ("ShortDescription", 3, 256),
           ("Description", 3, 10000), ("Copyright", 3, 512)]


def check(directory, installer):
    problems = []
    found = {}
    names = sorted(os.listdir(directory))
    ids = {n.split(".yaml")[0].split(".installer")[0].split(".locale.")[0] for n in names if n.endswith(".yaml")}
    if len(ids) != 1:
        return [f"expected the files of one package, found {names}"]
    package = ids.pop()
    for kind, suffix, required in MANIFESTS:
        path = os.path.join(directory, f"{package}{suffix}.yaml")
        if not os.path.exists(path):
            problems.append(f"no {kind} manifest {os.path.basename(path)}")
            continue
        try:
            data = yaml.safe_load(open(path, encoding="utf-8"))
        except yaml.YAMLError as e:
            problems.append(f"{os.path.basename(path)} is no YAML: {e}")
            continue
        if not isinstance(data, dict):
            problems.append(f"{os.path.basename(path)} is not a mapping")
            continue
        found[kind] = data
        for field in required:
            if data.get(field) in (None, "", []):
                problems.append(f"{kind}: required field {field} is missing")
        if data.get("ManifestType") != kind:
            problems.append(f"{kind}: ManifestType is {data.get('ManifestType')!r}")
        if str(data.get("ManifestVersion")) != "1.6.0":
            problems.append(f"{kind}: ManifestVersion is {data.get('ManifestVersion')!r}, not 1.6.0")
        if not PACKAGE_ID.match(str(data.get("PackageIdentifier", ""))) or data.get("PackageIdentifier") != package:
            problems.append(f"{kind}: PackageIdentifier {data.get('PackageIdentifier')!r} is not {package!r}")
        if not PACKAGE_VERSION.match(str(data.get("PackageVersion", ""))):
            problems.append(f"{kind}: PackageVersion {data.get('PackageVersion')!r} does not match the pattern")
    versions = {str(d.get("PackageVersion")) for d in found.values()}
    if len(versions) > 1:
        problems.append(f"the manifests name different versions: {sorted(versions)}")

    if "version" in found and "defaultLocale" in found:
        for field in ("DefaultLocale",):
            if not LOCALE.match(str(found["version"].get(field, ""))):
                problems.append(f"version: {field} is no locale")
        if found["version"].get("DefaultLocale") != found["defaultLocale"].get("PackageLocale"):
            problems.append("the default locale's PackageLocale is not the version's DefaultLocale")
    if "defaultLocale" in found:
        locale = found["defaultLocale"]
        for field, least, most in LENGTHS:
            if field in locale and not least <= len(str(locale[field])) <= most:
                problems.append(f"defaultLocale: {field} is {len(str(locale[field]))} characters long")
        for field in ("PublisherUrl", "PackageUrl", "LicenseUrl"):
            if field in locale and not URL.match(str(locale[field])):
                problems.append(f"defaultLocale: {field} {locale[field]!r} is no http(s) address")

    if "installer" in found:
        problems += check_installers(found["installer"], installer)
    return problems


def check_installers(manifest, installer):
    problems = []
    digest = hashlib.sha256(open(installer, "rb").read()).hexdigest()
    installers = manifest.get("Installers") or []
    for key in ("InstallerType", "UpgradeBehavior", "ElevationRequirement"):
        if key in manifest and manifest[key] not in ENUMS[key]:
            problems.append(f"installer: {key} {manifest[key]!r} is not one of the schema's values")
    for mode in manifest.get("InstallModes") or []:
        if mode not in ENUMS["InstallModes"]:
            problems.append(f"installer: install mode {mode!r} is not one of the schema's values")
    for code in manifest.get("ExpectedReturnCodes") or []:
        if not isinstance(code.get("InstallerReturnCode"), int) or code.get("InstallerReturnCode") == 0:
            problems.append(f"installer: expected return code {code!r} is not a non-zero integer")
        if code.get("ReturnResponse") not in ENUMS["ReturnResponse"]:
            problems.append(f"installer: return response {code.get('ReturnResponse')!r} is not one of the schema's")
    scopes = {}
    for i, entry in enumerate(installers):
        for field in INSTALLER_REQUIRED:
            if entry.get(field) in (None, ""):
                problems.append(f"installer {i}: required field {field} is missing")
        kind = entry.get("InstallerType", manifest.get("InstallerType"))
        if kind != "nullsoft":
            problems.append(f"installer {i}: installer type {kind!r}, not 'nullsoft'")
        for key in ("Architecture", "Scope", "ElevationRequirement"):
            if key in entry and entry[key] not in ENUMS[key]:
                problems.append(f"installer {i}: {key} {entry[key]!r} is not one of the schema's values")
        url = str(entry.get("InstallerUrl", ""))
        if not URL.match(url) or len(url) > 2048:
            problems.append(f"installer {i}: InstallerUrl {url!r} is no http(s) address")
        elif url.rsplit("/", 1)[-1] != os.path.basename(installer):
            problems.append(f"installer {i}: InstallerUrl names {url.rsplit('/', 1)[-1]!r}, "
                            f"not {os.path.basename(installer)!r}")
        sha = str(entry.get("InstallerSha256", ""))
        if not SHA256.match(sha):
            problems.append(f"installer {i}: InstallerSha256 {sha!r} is no SHA-256")
        elif sha.lower() != digest:
            problems.append(f"installer {i}: InstallerSha256 is not the installer's ({digest})")
        switches = {**(manifest.get("InstallerSwitches") or {}), **(entry.get("InstallerSwitches") or {})}
        scopes[entry.get("Scope")] = switches
    expected = {"user": "/S", "machine": "/S /ALLUSERS"}
    if set(scopes) != set(expected):
        problems.append(f"installer: scopes {sorted(map(str, scopes))}, expected one installer each for user and machine")
    for scope, silent in expected.items():
        for key in ("Silent", "SilentWithProgress"):
            got = (scopes.get(scope) or {}).get(key)
            if scope in scopes and got != silent:
                problems.append(f"installer ({scope}): {key} switch is {got!r}, not {silent!r}")
    return problems


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip())
        return 2
    problems = check(sys.argv[1], sys.argv[2])
    for p in problems:
        print(f"winget manifest: {p}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
