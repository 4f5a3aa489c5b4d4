#!/usr/bin/env bash
# The shipped content of every language, cut into small files: one category (a few of its levels,
# a variants level among them when it has one) with its subcategory and some interface texts each.
set -euo pipefail
python3 - "$1" <<'PY'
import glob, json, os, sys
out = sys.argv[1]
for path in sorted(glob.glob("assets/Resources/details/localizations/*.json")):
    language = os.path.splitext(os.path.basename(path))[0]
    content = json.load(open(path, encoding="utf-8"))
    for i, category in enumerate(content["tasksData"]):
        levels = category.get("Levels", [])
        kept = levels[:3] + [l for l in levels[3:] if len(l.get("wrongAnswers", [])) > 2][:1]
        cut = dict(category, Levels=kept)
        groups = [s for s in content.get("subCategories", []) if category.get("folderName") in s.get("subcategories", [])]
        seed = {"tasksData": [cut], "gameItems": content["gameItems"][i * 5:i * 5 + 5],
                "subCategories": groups, "randomLetters": content["randomLetters"]}
        text = json.dumps(seed, ensure_ascii=False, indent=1)
        open(os.path.join(out, f"{language}-{i}.json"), "w", encoding="utf-8").write(text)
PY
