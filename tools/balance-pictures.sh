#!/bin/bash
# The README's balance pictures: 200 seeds x 105 levels with advertisements ready against none,
# drawn by `tressel balance compare`; each plot's SVG is rendered to PNG by headless Chromium
# (Debian's chromium package). Run from the project's root after a build.
set -euo pipefail
tressel=${TRESSEL:-./build/tressel}
out=${OUT:-/tmp/tressel-balance}
"$tressel" balance --seeds 1-200 --levels 105 --ads ready --out "$out/ready"
"$tressel" balance --seeds 1-200 --levels 105 --ads none --out "$out/none"
"$tressel" balance compare "$out/ready" "$out/none" --out "$out/compare"
for plot in coins-held income-1 income-2 unlocks ads-watched; do
    svg="$out/compare/plots/$plot.svg"
    size=$(sed -n 's/^<svg[^>]* width="\([0-9]*\)[.0-9]*" height="\([0-9]*\)[.0-9]*".*/\1,\2/p' "$svg" | head -1)
    chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size="$size" \
        --screenshot="docs/balance-$plot.png" "file://$(realpath "$svg")" 2>/dev/null
done
