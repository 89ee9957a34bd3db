#!/bin/bash
# Runs per second of the balance lab with 1, 2, 4 and 8 jobs, side by side, on the same seeds
# (SEEDS, default 16; LEVELS, default 20), and each against one job. Run from the project's root
# after a build; a shared machine makes the numbers noisy, so run it when it is quiet.
set -euo pipefail
tressel=${TRESSEL:-./build/tressel}
seeds=${SEEDS:-16}
levels=${LEVELS:-20}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
base=""
printf '%5s %10s %10s %12s\n' jobs seconds runs/s "vs 1 job"
for jobs in 1 2 4 8; do
    start=$(date +%s.%N)
    CI=1 "$tressel" balance --seeds "1-$seeds" --levels "$levels" --jobs "$jobs" --out "$out/$jobs" >/dev/null 2>&1
    end=$(date +%s.%N)
    rate=$(echo "$seeds / ($end - $start)" | bc -l)
    [ -z "$base" ] && base=$rate
    printf '%5d %10.1f %10.2f %11.2fx\n' "$jobs" "$(echo "$end - $start" | bc -l)" "$rate" "$(echo "$rate / $base" | bc -l)"
    cmp -s "$out/1/summary.json" "$out/$jobs/summary.json" || echo "  the summary differs from one job's" >&2
done
