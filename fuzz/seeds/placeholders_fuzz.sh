#!/usr/bin/env bash
# The interface texts of every language in the target's form: the first category's name, then one line
# per key in key order (line breaks inside a text become spaces).
set -euo pipefail
python3 - "$1" <<'PY'
import glob, json, os, sys
out = sys.argv[1]
for path in sorted(glob.glob("assets/Resources/details/localizations/*.json")):
    content = json.load(open(path, encoding="utf-8"))
    texts = {}
    for item in content["gameItems"]:
        texts.setdefault(item["key"], item["value"].replace("\n", " "))
    lines = [content["tasksData"][0].get("localizedName", "")] if content["tasksData"] else [""]
    lines += [texts.get(key, "") for key in range(max(texts) + 1 if texts else 0)]
    name = os.path.splitext(os.path.basename(path))[0]
    open(os.path.join(out, name + ".txt"), "w", encoding="utf-8").write("\n".join(lines))
PY
