#!/usr/bin/env bash
# Builds the game for the browser: the web libraries once (scripts/web-libraries.sh, cached), then the
# game with Emscripten into build/web/ (glimpse.html, .js, .wasm and .data, the built-in assets).
# GLIMPSE_WEB_BUILD_DIR (the CMake folder, default build/web-build) and GLIMPSE_WEB_OUT (default
# build/web) choose other folders.
set -Eeuo pipefail
# A step that fails says which it was: a run never stops without a word.
trap 'echo "build-web.sh: line $LINENO failed (status $?): $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
scripts/install-web-deps.sh
# Emscripten's JavaScript tools need Debian's node modules (acorn), which a Node.js from elsewhere
# does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
prefix=$(scripts/web-libraries.sh | tail -n 1)
build=${GLIMPSE_WEB_BUILD_DIR:-build/web-build}
out=${GLIMPSE_WEB_OUT:-build/web}

if [ -f "$build/CMakeCache.txt" ] && ! grep -q "^GLIMPSE_WEB_PREFIX:.*=$prefix\$" "$build/CMakeCache.txt"; then
  rm -rf "$build"  # made against other libraries
fi
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
  -DGLIMPSE_TESTS=OFF -DGLIMPSE_BENCH=OFF -DGLIMPSE_WEB_PREFIX="$prefix" \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build "$build" --target glimpse -j "$(nproc)"

mkdir -p "$out"
for file in glimpse.html glimpse.js glimpse.wasm glimpse.data; do
  cp "$build/launcher/$file" "$out/$file"
done
cp "$out/glimpse.html" "$out/index.html"
echo "The game for the browser is in $out"
# A phone on a slow line waits for all of this before the menu shows: the build fails above 15 MB.
python3 tools/web/serve.py --size-report "$out"
