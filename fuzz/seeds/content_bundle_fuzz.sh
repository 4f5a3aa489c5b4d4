#!/usr/bin/env bash
# Seeds for content_bundle_fuzz: bundles zipped from the shipped details folder: its settings
# (deflated and stored), its flags, both together, and a few small pictures. The language files are
# left out: at 100 KB each they would slow every execution down. Usage: content_bundle_fuzz.sh <folder>
set -euo pipefail
out=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$out"
python3 - "$root/assets/Resources" "$out" <<'PY'
import os, sys, zipfile
resources, out = sys.argv[1], sys.argv[2]
details = os.path.join(resources, "details")

def bundle(name, files, method=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(os.path.join(out, name + ".zip"), "w", method) as archive:
        for path, entry in files:
            archive.write(path, entry)

def tree(folder, base):
    for parent, _, names in sorted(os.walk(folder)):
        for name in sorted(names):
            path = os.path.join(parent, name)
            yield path, os.path.relpath(path, base).replace(os.sep, "/")

settings = os.path.join(details, "settings")
flags = os.path.join(details, "flags")
bundle("details-settings", list(tree(settings, details)))
bundle("details-settings-stored", list(tree(settings, details)), zipfile.ZIP_STORED)
bundle("details-flags", list(tree(flags, details)))
bundle("details-settings-flags", list(tree(settings, details)) + list(tree(flags, details)))
small = sorted((os.path.getsize(p), p) for p, _ in tree(os.path.join(resources, "ui"), resources) if p.endswith(".png"))
bundle("pictures", [(p, os.path.relpath(p, resources)) for _, p in small[:4]])
PY
