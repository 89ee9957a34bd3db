#!/usr/bin/env bash
# Builds the browser build and runs its tests in headless Chromium (tests/web/). The replay test
# uses the desktop program (build/tressel, or TRESSEL_BINARY) to make its recording.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build-web.sh
node --test tests/web/
