#!/usr/bin/env bash
# Seeds for erasure_mask_fuzz: the smallest shipped pictures of each size, and one 512 x 512 picture
# of each category (the size a mask has). Usage: erasure_mask_fuzz.sh <folder>
set -euo pipefail
out=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$out"
find "$root/assets/Resources/ui" "$root/assets/Resources/details" -name '*.png' -size -8k | sort | head -n 12 |
  while read -r file; do cp "$file" "$out/$(basename "$file")"; done
for category in "$root"/assets/Resources/content/*/; do
  file=$(find "$category" -name '*.png' | sort | head -n 1)
  [ -n "$file" ] && cp "$file" "$out/$(basename "$category")-$(basename "$file")"
done
true
