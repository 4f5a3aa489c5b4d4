#!/usr/bin/env bash
# Preferences as the game writes them (compact) and as older versions did (indented), with every key
# the game stores, the languages of the shipped pack, and members the store has no use for.
set -euo pipefail
python3 - "$1" <<'PY'
import glob, json, os, sys
out = sys.argv[1]
languages = sorted(os.path.basename(p)[:-5] for p in glob.glob("assets/Resources/details/localizations/*.json"))
base = {"gdpr": 1, "confirmed": 1, "rate": 0, "gpgames": 0, "Music": 1, "Sounds": 0,
        "endTime": "638400000000000000", "scr": "screen638400000000000000.png", "reveal_tutorial": 1}
prefs = [{}]
for language in languages:
    prefs.append(dict(base, lang_chosen=1, language=language))
prefs.append(dict(base, window={"x": 10, "y": 20, "width": 540, "height": 960, "fullscreen": False},
                  odd=[1, 2.5, {"deep": [None, True, "ü"]}]))
for n, pref in enumerate(prefs):
    open(os.path.join(out, f"compact{n}.json"), "w", encoding="utf-8").write(json.dumps(pref, separators=(",", ":"), ensure_ascii=False))
    open(os.path.join(out, f"indented{n}.json"), "w", encoding="utf-8").write(json.dumps(pref, indent=2))
PY
