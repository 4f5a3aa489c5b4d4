#!/usr/bin/env bash
# Every game and loading settings file in the repository.
set -euo pipefail
n=0
while IFS= read -r -d '' file; do
  cp "$file" "$1/settings$n.json"
  n=$((n + 1))
done < <(find assets -type f \( -name Game.json -o -name Loading.json \) -print0)
