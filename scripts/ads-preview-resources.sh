#!/usr/bin/env bash
# Builds build/ads-preview/Resources: the built-in resource tree (as links) with the game settings of
# assets/AdsPreview, which switch the test advertising network on. Prints the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
preview=build/ads-preview
rm -rf "$preview"
mkdir -p "$preview"
cp -rs "$root/assets/Resources" "$preview/"
(cd "$root/assets/AdsPreview" && find . -type f -printf "%P\n") | while read -r file; do
  ln -sf "$root/assets/AdsPreview/$file" "$preview/Resources/$file"
done
echo "$preview/Resources"
