#!/usr/bin/env bash
# Installs what the browser build and its test need: Debian's Emscripten, the tools that unpack Debian
# source packages and a deb-src entry for them (the web libraries are built from those sources);
# Chromium, which Playwright drives; Node.js with npm where no node or npm is on PATH yet (a Node.js
# from elsewhere is used as it is). Does nothing when all are present.
set -euo pipefail

sources_entry=/etc/apt/sources.list.d/glimpse-web-sources.sources
has_source_entries() {
  grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

packages=(emscripten dpkg-dev cmake ninja-build chromium)
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

# The status is read whole: a reader that stops at the first match could kill dpkg-query mid-write.
installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }
missing=()
for package in "${packages[@]}"; do
  if ! installed "$package"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ] && has_source_entries; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  has_source_entries || echo "No deb-src entry: add one for Debian bookworm main (apt-get source needs it)" >&2
  [ ${#missing[@]} -eq 0 ] || echo "Missing packages: ${missing[*]}" >&2
  [ ${#missing[@]} -eq 0 ] || echo "Install them with: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

if ! has_source_entries; then
  echo "Adding Debian's source packages to apt ($sources_entry)"
  cat >"$sources_entry" <<'ENTRY'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
ENTRY
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
