#!/usr/bin/env bash
# Installs what building and testing Morvick needs on Debian or Ubuntu, and nothing
# more; does nothing (in well under a second) when everything is already there.
set -euo pipefail

packages=(
  cmake make g++ clang libclang-rt-dev googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686 wine wine32:i386 xvfb x11-utils xdotool imagemagick
  fonts-liberation fonts-dejavu-core fonts-wine sox python3-pefile
  fp-utils libchm-bin libchm-dev nsis zip unzip osslsigncode openssl
  libreoffice-calc-nogui python3-openpyxl chromium time mawk
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# 32-bit Wine lives in the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
echo "Installing: ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
