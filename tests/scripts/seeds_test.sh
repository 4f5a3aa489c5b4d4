#!/usr/bin/env bash
# Every fuzz seeds script succeeds and writes seeds even when the commands that feed its pipelines
# hand their output over slowly, a line at a time: a reader that stops early (head, grep -q) then
# always finds its writer still writing and kills it with SIGPIPE, which pipefail counts as a failure.
# On a busy machine that happens now and then; here it happens every time.
# Usage: seeds_test.sh   (run from the repository's root)
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The slow writers: each runs the real command, then passes the first lines of its output on one at a
# time, the rest at once.
mkdir "$work/slow"
for command in find sort cat ls grep sed; do
  cat >"$work/slow/$command" <<'SHIM'
#!/usr/bin/env bash
real=$(PATH=$SEEDS_TEST_PATH command -v "${0##*/}")
output=$(mktemp)
"$real" "$@" >"$output"
status=$?
python3 - "$output" <<'PY' || status=$?
import os, signal, sys, time
signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # die of a closed pipe as the real command would
lines = open(sys.argv[1], "rb").readlines()
for line in lines[:30]:
    os.write(1, line)
    time.sleep(0.01)
os.write(1, b"".join(lines[30:]))
PY
rm -f "$output"
exit $status
SHIM
  chmod +x "$work/slow/$command"
done

failed=0
for script in fuzz/seeds/*.sh; do
  out="$work/out/$(basename "$script" .sh)"
  mkdir -p "$out"
  SEEDS_TEST_PATH=$PATH PATH="$work/slow:$PATH" bash "$script" "$out" >"$work/log" 2>&1
  status=$?
  if [ "$status" != 0 ]; then
    echo "FAIL: $script exited with status $status"
    cat "$work/log"
    failed=1
  elif [ -z "$(ls -A "$out")" ]; then
    echo "FAIL: $script wrote no seeds"
    failed=1
  fi
done
exit $failed
