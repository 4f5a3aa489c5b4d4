#!/usr/bin/env bash
# Sets up, builds and runs every test: the content validator, then the CTest suite.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$(nproc)"
if [ -x tools/content/validate ]; then
  tools/content/validate
  tools/content/validate --self-test >/dev/null
fi
tools/publish/publish --self-test >/dev/null
cd build/test
ctest --output-on-failure -j "$(nproc)" --timeout 300
