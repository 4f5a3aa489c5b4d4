#!/usr/bin/env bash
# The launcher starts only on scenes that can run alone and refuses the others as a bad option,
# with one line on standard error.  Usage: scene_option_test.sh GLIMPSE
set -uo pipefail
glimpse=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failed=0

# expect_refusal SCENE STATUS LINE
expect_refusal() {
  local err status
  err=$("$glimpse" --headless --data-dir "$data" --scene "$1" 2>&1 >/dev/null)
  status=$?
  if [ "$status" != "$2" ] || [ "$err" != "$3" ]; then
    printf 'FAIL --scene %s: status %s, stderr:\n%s\nwanted status %s, stderr:\n%s\n' "$1" "$status" "$err" "$2" "$3"
    failed=1
  fi
}

expect_refusal 1 2 "glimpse: --scene 1 (the level screen) cannot start alone; start from scene 0"
expect_refusal 3 2 "glimpse: --scene 3: no such scene; 0 (the start menu) and 2 (the engine's demo) can start"

# The engine's demo starts alone and quits cleanly after its frames.
if ! "$glimpse" --headless --data-dir "$data" --scene 2 --frames 2 2>/dev/null; then
  echo "FAIL --scene 2: the engine's demo did not run"
  failed=1
fi
exit $failed
