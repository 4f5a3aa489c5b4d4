#!/usr/bin/env bash
# The browser test: plays the browser build (build/web, or the folder given) in Chromium. Installs the
# test's node modules when they are missing, serves the build on a free port, runs tests/web/play.mjs
# tests/web/layout.mjs, tests/web/downloads.mjs, tests/web/storage.mjs and tests/web/locale.mjs, and stops
# the server.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
site=$(realpath -m "${1:-$root/build/web}")
cd "$root/tests/web"
if [ ! -f "$site/glimpse.html" ]; then
  echo "No $site/glimpse.html: build it with scripts/build-web.sh" >&2
  exit 1
fi

pinned=$(sed -n 's/.*"playwright-core": "\(.*\)".*/\1/p' package.json)
installed=$(sed -n 's/.*"version": "\(.*\)".*/\1/p' node_modules/playwright-core/package.json 2>/dev/null || true)
if [ "$installed" != "$pinned" ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi

log=$(mktemp)
python3 "$root/tools/web/serve.py" "$site" >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$log"' EXIT
url=""
for _ in $(seq 100); do
  url=$(grep -o 'http://[^ ]*' "$log" || true)
  [ -n "$url" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$url" ]; then
  echo "The test server did not start:" >&2
  cat "$log" >&2
  exit 1
fi
GLIMPSE_WEB_URL="$url" node play.mjs
GLIMPSE_WEB_URL="$url" node layout.mjs
GLIMPSE_WEB_URL="$url" node downloads.mjs
GLIMPSE_WEB_URL="$url" node storage.mjs
GLIMPSE_WEB_URL="$url" node locale.mjs
