#!/usr/bin/env bash
# Seeds for templates_fuzz: every shipped template and scene file. Usage: templates_fuzz.sh <folder>
set -euo pipefail
out=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$out"
find "$root/assets/Resources/Prefabs" "$root/assets/Scenes" -name '*.json' ! -name scenes.json | while read -r file; do
  cp "$file" "$out/$(echo "${file#"$root"/}" | tr '/' '_')"
done
