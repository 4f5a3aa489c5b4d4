#!/usr/bin/env bash
# Seeds for erasure_mask_fuzz: the smallest shipped pictures of each size, and one 512 x 512 picture
# of each category (the size a mask has). Usage: erasure_mask_fuzz.sh <folder>
set -euo pipefail
out=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$out"
# Each listing is taken whole before a part of it is used: a reader that stops early would kill the
# writer still writing (SIGPIPE), which pipefail counts as a failure.
small=$(find "$root/assets/Resources/ui" "$root/assets/Resources/details" -name '*.png' -size -8k | sort)
sed -n '1,12p' <<<"$small" | while read -r file; do cp "$file" "$out/$(basename "$file")"; done
for category in "$root"/assets/Resources/content/*/; do
  pictures=$(find "$category" -name '*.png' | sort)
  file=${pictures%%$'\n'*}
  if [ -n "$file" ]; then cp "$file" "$out/$(basename "$category")-$(basename "$file")"; fi
done
