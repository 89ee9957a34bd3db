#!/usr/bin/env bash
# Builds the browser build into build-web/ (the page: index.html, page.js, tressel.js, tressel.wasm).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/web-deps.sh
# Debian's Emscripten finds its Node modules there.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"${JOBS:-4}"
