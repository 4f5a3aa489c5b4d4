#!/usr/bin/env bash
# Configures one of the build folders the scripts share:
#   scripts/configure.sh test DIR       gcc, every test; -O1 and no debug information, because a
#                                       fresh build of the suite is most of ./test.sh's time
#   scripts/configure.sh sanitize DIR   clang with AddressSanitizer and UndefinedBehaviorSanitizer,
#                                       the engine and play tests and the fuzz targets
# Both build each target as a few combined units (unity build). A folder made by another generator
# is made again.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:?usage: scripts/configure.sh test|sanitize DIR}
build=${2:?usage: scripts/configure.sh test|sanitize DIR}
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
case "$kind" in
  test)
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" >/dev/null ;;
  sanitize)
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON \
      -DGLIMPSE_FUZZ=ON -DGLIMPSE_BENCH=OFF -DGLIMPSE_TEST_FOLDERS="engine;play" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" >/dev/null ;;
  *) echo "configure.sh: unknown build kind $kind (test or sanitize)" >&2; exit 2 ;;
esac
