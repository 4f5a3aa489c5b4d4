#!/usr/bin/env bash
# The kill test at length: the real game killed with SIGKILL [kills] times (default 1000) while it
# plays and saves, each start checked to read the newest save or the one before it.
#   scripts/kill-test.sh [kills] [build folder]     (the folder defaults to build/test)
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-1000}"
build="${2:-build/test}"
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target glimpse kill_test -j "$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
start=$(date +%s)
"$build/tests/kill/kill_test" --kills "$kills"
echo "took $(( $(date +%s) - start )) s"
