#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and benchmarks need; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libcurl4-openssl-dev libzip-dev libutf8proc-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3
  libx11-dev
  xvfb xdotool x11-utils openbox
  # the fonts tools/content/build.sh copies into assets/Fonts or draws the menu's wordmark with
  fonts-dejavu-core fonts-jura fonts-comfortaa
)

# The status is read whole: a reader that stops at the first match could kill dpkg-query mid-write.
installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }
missing=()
for package in "${packages[@]}"; do
  if ! installed "$package"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
