#!/usr/bin/env bash
# Runs the README's automation example exactly as printed (only the launcher's path is this
# build's) and checks what the README says it prints: one answer a command, the dump as one JSON
# line {"frame", "objects"} listing the category buttons, no warning or error on standard error.
# Usage: readme_example_test.sh README.md GLIMPSE   (run from the repository's root)
set -uo pipefail
readme=$1
glimpse=$2
marker='<!-- tested by tests/docs/readme_example_test.sh -->'

# The first ```sh block after the marker.
example=$(awk -v marker="$marker" '
  $0 == marker { armed = 1; next }
  armed && /^```sh$/ { inside = 1; next }
  inside && /^```$/ { exit }
  inside { print }' "$readme")
if [ -z "$example" ]; then
  echo "FAIL: no \`\`\`sh block after '$marker' in $readme"
  exit 1
fi
case $example in
  *build/release/launcher/glimpse*) ;;
  *) echo "FAIL: the example does not start build/release/launcher/glimpse"; exit 1 ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s\n' "${example//build\/release\/launcher\/glimpse/$glimpse}" >"$work/example.sh"
bash "$work/example.sh" >"$work/out" 2>"$work/err"
status=$?
if [ "$status" != 0 ]; then
  echo "FAIL: the example exited with status $status"
  cat "$work/out" "$work/err"
  exit 1
fi

python3 - "$work/out" "$work/err" <<'PY'
import json, sys
out = open(sys.argv[1], encoding="utf-8").read().splitlines()
err = open(sys.argv[2], encoding="utf-8").read().splitlines()
problems = []
dumps = [line for line in out if line.startswith("{")]
problems += ["an answer other than ok: %r" % line for line in out if not line.startswith("{") and line != "ok"]
problems += ["logged: %s" % line for line in err if line.startswith(("[warning]", "[error]"))]
if len(dumps) != 1:
    problems.append("wanted one dump line, got %d" % len(dumps))
else:
    dump = json.loads(dumps[0])
    if sorted(dump) != ["frame", "objects"] or not isinstance(dump["frame"], int):
        problems.append("the dump is not {\"frame\": N, \"objects\": [...]}: keys %s" % sorted(dump))
    names = [o.get("text") for o in dump.get("objects", []) if o["active"] and "/CategoryButton[" in o["path"]
             and o["path"].endswith("/Name/Text")]
    if not names or not all(names):
        problems.append("the dump lists no named category buttons")
for problem in problems:
    print("FAIL:", problem)
if problems:
    print("\n".join(out + err))
sys.exit(1 if problems else 0)
PY
