#!/usr/bin/env bash
# Installs dependencies, builds everything and runs the test suite.
# With SANITIZE=1 it builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan.
# The plain run also builds the browser build and runs its tests (TRESSEL_WEB_TESTS=0 leaves them out).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
dir=build
extra=()
if [ "${SANITIZE:-0}" = "1" ]; then
  dir=build-asan
  extra=(-DCMAKE_BUILD_TYPE=Debug -DTRESSEL_SANITIZE=ON -DTRESSEL_BUILD_BENCH=OFF)
else
  extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRESSEL_BUILD_BENCH=ON)
fi
cmake -S . -B "$dir" -G Ninja -DTRESSEL_BUILD_TESTS=ON "${extra[@]}"
cmake --build "$dir"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure -j 2
# The browser build once, in the plain run: its tests play the page in headless Chromium.
if [ "${SANITIZE:-0}" != "1" ] && [ "${TRESSEL_WEB_TESTS:-1}" = "1" ]; then
  TRESSEL_BINARY="$PWD/$dir/tressel" bash tools/test-web.sh
fi
