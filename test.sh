#!/usr/bin/env bash
# Sets up, builds and runs every test: the whole suite (the content validator among it); the engine and play
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer; a short run of every fuzz target; the
# browser build, played in Chromium.
set -Eeuo pipefail
# A step that fails says which it was: a run never stops without a word.
trap 'echo "test.sh: line $LINENO failed (status $?): $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)
scripts/configure.sh test build/test
scripts/configure.sh sanitize build/sanitize
cmake --build build/test -j "$jobs"
cmake --build build/sanitize -j "$jobs"
tools/publish/publish --self-test >/dev/null
echo "== the suite"
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 300
echo "== engine and play tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs" --timeout 600
echo "== fuzz targets, a few seconds each (scripts/fuzz.sh runs them longer)"
scripts/fuzz.sh --seconds 3 --build build/sanitize
echo "== the browser build, played in Chromium (the web libraries are built once, then cached)"
scripts/build-web.sh
tests/web/run.sh
