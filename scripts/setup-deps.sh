#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need, and
# nothing else (the install and package checks use the desktop's and
# Debian's own tools). Safe to run again: it only installs what is missing.
#   scripts/setup-deps.sh           what make run and make test need
#   scripts/setup-deps.sh --a11y    also what scripts/a11y-tree needs
set -euo pipefail

packages=(
    cmake ninja-build g++ clang make pkg-config
    qt6-base-dev libgl-dev libfontconfig-dev
    libjpeg62-turbo-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2
    poppler-utils xvfb xauth
    libsqlite3-dev
    librsvg2-bin
    desktop-file-utils appstream libxml2-utils shared-mime-info libglib2.0-bin man-db
    dpkg-dev lintian
)
if [ "${1:-}" = --a11y ]; then
    packages+=(at-spi2-core dbus python3-gi gir1.2-atspi-2.0 x11-utils)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
