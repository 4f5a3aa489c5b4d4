#!/usr/bin/env bash
# Regenerates the whole content pack under assets/ from the pinned npm inputs,
# catalog.json and texts.json. Output is byte-for-byte reproducible.
set -euo pipefail
cd "$(dirname "$0")"

missing=()
command -v rsvg-convert >/dev/null || missing+=(librsvg2-bin)
command -v pngquant >/dev/null || missing+=(pngquant)
command -v optipng >/dev/null || missing+=(optipng)
command -v sox >/dev/null || missing+=(sox)
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || missing+=(fonts-dejavu-core)
[ -f /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf ] || missing+=(fonts-comfortaa)
[ -f /usr/share/fonts/opentype/jura/Jura-Bold.otf ] || missing+=(fonts-jura)
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ ! -d node_modules/@twemoji/svg ] || [ ! -d node_modules/emojibase-data ]; then
  npm ci --no-audit --no-fund
fi

python3 build.py "$@"

# Prints the pack's numbers and fails the build when the new pack is not valid.
./validate
