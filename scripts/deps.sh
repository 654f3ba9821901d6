#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the main job need.
# As root it runs apt-get; otherwise it prints the one line to run and fails.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config python3
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
  libsqlite3-dev libxlsxwriter-dev zlib1g-dev libharfbuzz-dev
  unixodbc-dev odbcinst libsqliteodbc
  fonts-liberation2 fonts-dejavu-core
  poppler-utils xvfb xauth openbox xdotool
  python3-openpyxl python3-sqlglot
  qt6-translations-l10n
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  exit 1
fi
