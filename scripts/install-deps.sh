#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need. Idempotent.
set -euo pipefail

PACKAGES=(
  build-essential clang libclang-rt-dev cmake ninja-build ccache pkg-config git python3
  qt6-base-dev qt6-base-dev-tools libqt6sql6 qt6-serialport-dev qt6-websockets-dev qt6-image-formats-plugins
  libgl1-mesa-dev libfontconfig-dev
  libpq-dev postgresql postgresql-client
  libmariadb-dev mariadb-server mariadb-client
  libxml2-dev libxml2-utils libxmlsec1-dev xmlsec1
  libssl-dev openssl libcurl4-openssl-dev zlib1g-dev libsodium-dev
  libqrencode-dev libzip-dev libxlsxwriter-dev
  cups cups-client cups-bsd libcups2-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool imagemagick poppler-utils zbar-tools
  fonts-dejavu-core fonts-liberation
  gzip coreutils
  ffmpeg libvlc5 vlc-plugin-base
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# Servers are started by our own scripts; keep the packages' own service start from failing the install.
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
