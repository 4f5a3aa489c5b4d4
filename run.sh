#!/usr/bin/env bash
# Sets up, builds (Release) and starts the game; arguments go to the launcher, except --ads-preview,
# which starts it with the test advertising network switched on, and --web, which builds the browser
# build and serves it on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  # The browser build: built (or brought up to date) into build/web, then served on this machine;
  # further arguments go to the server (--port N).
  shift
  scripts/build-web.sh
  exec python3 tools/web/serve.py build/web "$@"
fi
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DGLIMPSE_TESTS=OFF -DGLIMPSE_BENCH=OFF >/dev/null
cmake --build build/release --target glimpse -j "$(nproc)"
arguments=()
for argument in "$@"; do
  if [ "$argument" = "--ads-preview" ]; then
    arguments+=(--resources "$(scripts/ads-preview-resources.sh)")
  else
    arguments+=("$argument")
  fi
done
exec build/release/launcher/glimpse "${arguments[@]}"
