#!/usr/bin/env bash
# Installs the build and test tools Tarrowind needs on a Debian machine.
# Safe to run again: packages already present are left alone, and the package
# lists are only refreshed when something has to be installed.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
  googletest libgtest-dev libbenchmark-dev nlohmann-json3-dev
  # generating the title's upper-case table from the Unicode Character Database
  python3 unicode-data
  # the sanitizer and fuzzing build: clang with its sanitizer and libFuzzer
  # runtimes, and llvm-symbolizer for readable reports
  clang libclang-rt-dev llvm
  # running the Windows build: Wine, a virtual X display with GLX and
  # Mesa's software OpenGL
  wine wine64 xvfb libgl1 libglx-mesa0 libgl1-mesa-dri
  # two monitors side by side for the multi-monitor checks (Xephyr with
  # Xinerama, nested in the Xvfb display)
  xserver-xephyr
  # X extensions Wine's display driver loads at run time (XComposite is how
  # it renders OpenGL into child windows such as the preview)
  libxcomposite1 libxcursor1 libxfixes3 libxi6 libxinerama1 libxrandr2
  libxrender1 libxxf86vm1
  # the independent judges of the PGN reader, of Chess960's rules and of the
  # move line's SAN, and PGN files written by others to judge on (pychess's
  # lessons and puzzles)
  pgn-extract stockfish pychess
  # the built-in games' evaluations: the library's tool (Node.js) drives the
  # engine when the library is built, and the tests check a sample again
  nodejs
  # driving and watching the saver
  xdotool imagemagick x11-utils procps
  # system fonts Wine shows for the titles' other scripts (Armenian,
  # Georgian, Hebrew, Arabic; Chinese)
  fonts-dejavu-core fonts-wqy-microhei
  # the release: the icon rendered from the knight mesh, the installer, the
  # archive, reading the resources back, and Authenticode signing (the tests
  # sign with a throwaway certificate made by openssl)
  python3 python3-numpy python3-pil nsis icoutils zip unzip git osslsigncode openssl p7zip-full
  # the installer's languages under Wine, which takes the user's language
  # from LANG when the system has that locale (made below)
  locales
)
# The locales of the installer's languages, and one it does not speak.
installer_locales=(de_DE fr_FR es_ES ru_RU it_IT)

is_installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

missing=()
for p in "${packages[@]}"; do
  is_installed "$p" || missing+=("$p")
done

as_root=()
if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
fi
make_locales() {
  local l
  for l in "${installer_locales[@]}"; do
    locale -a 2>/dev/null | grep -qix "$l.utf-\?8" || "${as_root[@]}" localedef -i "$l" -f UTF-8 "$l.UTF-8"
  done
}

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages present"
  make_locales
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "setup: not root and sudo is not available; please install: ${missing[*]}" >&2
    exit 1
  fi
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --no-install-recommends "${missing[@]}"
make_locales
