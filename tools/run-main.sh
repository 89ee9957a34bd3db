#!/usr/bin/env bash
# Installs dependencies, builds the program (with tressel-window beside it, so `build/tressel play`
# works straight after) and plays the game headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRESSEL_BUILD_TESTS=OFF -DTRESSEL_BUILD_BENCH=OFF
cmake --build build --target tressel tressel-window
./build/tressel autoplay --levels 12 --save build/autoplay.db "$@"
