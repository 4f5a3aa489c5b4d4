#!/usr/bin/env bash
# Sets up, builds (Release) and starts the game; arguments go to the launcher.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DGLIMPSE_TESTS=OFF -DGLIMPSE_BENCH=OFF >/dev/null
cmake --build build/release --target glimpse -j "$(nproc)"
exec build/release/launcher/glimpse "$@"
