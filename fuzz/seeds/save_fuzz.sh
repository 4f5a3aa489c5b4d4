#!/usr/bin/env bash
# Saves as the game writes them (pretty JSON, and its upper-case hexadecimal form), with progress in the
# shipped categories: none, one, and every category of each language.
set -euo pipefail
python3 - "$1" <<'PY'
import glob, json, os, sys
out = sys.argv[1]
def level_info(i, name, levels):
    return {"directoryName": name, "currentLevel": 1 + i % max(levels, 1), "lettersOppened": i % 3,
            "isLettersRemoved": i % 2 == 1, "openedPictures": [1, 3][: i % 3], "openedPlanks": [0, 4, 7][: i % 4],
            "maskPath": name + "mask.png" if i % 4 == 2 else "", "chanseUsed": i % 5 == 0,
            "isNewRecord": False, "levelBet": [0, 50, 100][i % 3],
            "failedLevels": [{"orderNumber": 2, "coins": -50}] if i % 3 == 1 else []}
saves = [{"coinsCount": 1000, "ads": True, "levelsInfo": []}]
for path in sorted(glob.glob("assets/Resources/details/localizations/*.json")):
    categories = json.load(open(path, encoding="utf-8"))["tasksData"]
    infos = [level_info(i, c["folderName"], len(c.get("Levels", []))) for i, c in enumerate(categories)]
    saves.append({"coinsCount": 345, "ads": False, "levelsInfo": infos[:1]})
    saves.append({"coinsCount": 12, "ads": True, "levelsInfo": infos})
for n, save in enumerate(saves):
    text = json.dumps(save, indent=4, ensure_ascii=False).encode("utf-8")
    open(os.path.join(out, f"plain{n}.json"), "wb").write(text)
    open(os.path.join(out, f"hex{n}.txt"), "wb").write(text.hex().upper().encode() + (b"\n" if n % 2 else b""))
PY
