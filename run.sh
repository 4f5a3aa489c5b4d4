#!/usr/bin/env bash
# Sets up, builds (Release) and starts the game; arguments go to the launcher, except --ads-preview,
# which starts it with the test advertising network switched on.
set -euo pipefail
cd "$(dirname "$0")"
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
