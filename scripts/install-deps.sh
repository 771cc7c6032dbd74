#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Safe to run again:
# when everything is present it changes nothing and asks no package server.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev
  # the statistics window's charts (Qt Charts needs Qt OpenGL's development files)
  qt6-charts-dev libqt6opengl6-dev
  libsqlite3-dev sqlite3
  libpq-dev postgresql
  libgtest-dev googletest libbenchmark-dev
  tzdata
  clang libclang-rt-14-dev
  # the printing tests read PDFs back with pdftotext; reports are laid out in
  # Arial, whose metric twin Liberation Sans stands in for it
  poppler-utils fonts-liberation2
  # the visitor's badge carries a QR code of the visit number; its tests decode it back
  libqrencode-dev zbar-tools
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo (missing: ${missing[*]})" >&2; exit 1; }
  sudo=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
