#!/usr/bin/env bash
# Seeds for test_ad_settings_fuzz: settings files that set every member, a few in and out of range, and
# the ads preview's game settings (another settings file a publisher might drop in by mistake).
# Usage: test_ad_settings_fuzz.sh <folder>
set -euo pipefail
out=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$out"
cat > "$out/every-member.json" <<'JSON'
{"fillRate": 0.5, "loadSeconds": 0.5, "countdownSeconds": 5, "failInitialization": false,
 "failShows": false, "bannerHideSeconds": 30, "dataPageUrl": "https://example.org/privacy"}
JSON
echo '{"fillRate": 0, "failInitialization": true}' > "$out/no-fill.json"
echo '{"fillRate": 1.5, "loadSeconds": -1, "countdownSeconds": 1e400, "failShows": 1, "dataPageUrl": null}' > "$out/out-of-range.json"
echo '{}' > "$out/empty-object.json"
cp "$root/assets/AdsPreview/details/settings/Game.json" "$out/ads-preview-game.json"
