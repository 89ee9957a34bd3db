#!/usr/bin/env bash
# Installs what the browser build and its tests need: Emscripten and Chromium from Debian's
# packages, and in web/node_modules SQLite's amalgamation (inside better-sqlite3, whose native
# build is not needed: its scripts are not run) and puppeteer-core, which drives the installed
# Chromium (it never downloads a browser of its own). Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."
pkgs=(emscripten chromium nodejs npm cmake ninja-build nlohmann-json3-dev python3)
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
# A Node.js from elsewhere brings its own npm.
if command -v npm >/dev/null 2>&1; then
  tmp=()
  for p in "${missing[@]}"; do [[ "$p" == npm || "$p" == nodejs ]] || tmp+=("$p"); done
  missing=("${tmp[@]+"${tmp[@]}"}")
fi
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -q
  $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if [ ! -f web/node_modules/better-sqlite3/deps/sqlite3/sqlite3.c ] || [ ! -d web/node_modules/puppeteer-core ] ||
   [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
