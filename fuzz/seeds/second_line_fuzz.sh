#!/usr/bin/env bash
# Every answer of the shipped levels with more than one word, in the target's form: the row length as two
# bytes (little-endian; the shipped settings' value, and a few others), then the lower-case answer.
set -euo pipefail
python3 - "$1" <<'PY'
import glob, json, os, struct, sys
out = sys.argv[1]
row = json.load(open("assets/Resources/details/settings/Game.json", encoding="utf-8")).get("addSecondLineAfterXLetters", 12)
answers = set()
for path in sorted(glob.glob("assets/Resources/details/localizations/*.json")):
    for category in json.load(open(path, encoding="utf-8"))["tasksData"]:
        for level in category.get("Levels", []):
            answer = level.get("rightAnswer", "").lower()
            if " " in answer:
                answers.add(answer)
for n, answer in enumerate(sorted(answers)):
    for length in (row, 5, 0):
        open(os.path.join(out, f"{n}-{length}"), "wb").write(struct.pack("<h", length) + answer.encode("utf-8"))
PY
