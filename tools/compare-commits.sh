#!/usr/bin/env bash
# Times this commit's game against an older commit's, side by side on this machine:
#   bash tools/compare-commits.sh [OLD=1c0c4bb] [NEW=HEAD] [LEVELS=110] [RUNS=5]
# Each commit's tree is exported into a temporary folder and built there (release with debug
# information, no tests); tools/campaign/FrameTimes.cpp of this tree is built against each
# one's libraries and plays `--levels LEVELS --seed 1` on a fresh save file. The runs alternate
# between the two (old, new, old, new, ...), so a change in the machine's load falls on both
# sides alike. Prints each run, then the medians and new over old. JOBS (default 2) builds in
# parallel; KEEP=1 keeps the temporary folder. OLD_SRC and OLD_BUILD (likewise NEW_SRC and
# NEW_BUILD) take a side from a source tree already built there (its tressel_play target)
# instead of building the commit.
set -euo pipefail
cd "$(dirname "$0")/.."
old=${1:-1c0c4bb}
new=${2:-HEAD}
levels=${3:-110}
runs=${4:-5}
jobs=${JOBS:-2}
here=$(pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tressel-compare.XXXXXX")
if [ "${KEEP:-0}" != "1" ]; then trap 'rm -rf "$tmp"' EXIT; fi

build() { # side commit prebuilt-source prebuilt-build
  local dir="$tmp/$1" src="$3" b="$4"
  mkdir -p "$dir"
  if [ -z "$src" ] || [ -z "$b" ]; then
    src="$dir/src"
    b="$dir/build"
    mkdir -p "$src"
    git archive "$2" | tar -x -C "$src"
    cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTRESSEL_BUILD_TESTS=OFF -DTRESSEL_BUILD_BENCH=OFF >"$dir/cmake.log"
    cmake --build "$b" -j"$jobs" --target tressel_play >"$dir/build.log" ||
      { echo "building $2 failed: see $dir/build.log" >&2; KEEP=1; exit 1; }
  fi
  # shellcheck disable=SC2046
  c++ -std=c++20 -O2 -g -I"$src/src" -I"$src/content" "$here/tools/campaign/FrameTimes.cpp" \
    "$b/libtressel_play.a" "$b/libtressel_content.a" "$b/libtressel_core.a" \
    $(pkg-config --libs sqlite3) -o "$dir/frame-times"
  echo "$1 = $(git rev-parse --short "$2")${3:+ (built in $4)}" >&2
}

build old "$old" "${OLD_SRC:-}" "${OLD_BUILD:-}"
build new "$new" "${NEW_SRC:-}" "${NEW_BUILD:-}"

field() { sed -n "s/.*\"$1\":\([^,}]*\).*/\1/p"; }
for i in $(seq 1 "$runs"); do
  for side in old new; do
    rm -f "$tmp/$side.db"
    line=$("$tmp/$side/frame-times" --levels "$levels" --seed 1 --save "$tmp/$side.db")
    echo "$side run $i: $line"
    echo "$line" >>"$tmp/$side.jsonl"
  done
done

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
echo
printf '%-30s %12s %12s %10s\n' "median of $runs runs" "old" "new" "new/old"
for f in cpu_us_per_frame p50_us p99_us game_seconds_per_wall_second; do
  o=$(field "$f" <"$tmp/old.jsonl" | median)
  n=$(field "$f" <"$tmp/new.jsonl" | median)
  printf '%-30s %12s %12s %10s\n' "$f" "$o" "$n" "$(awk -v o="$o" -v n="$n" 'BEGIN {printf "%.3f", o ? n / o : 0}')"
done
echo "machine: $(nproc) cores, $(sed -n 's/^model name[^:]*: //p' /proc/cpuinfo | head -1); $(date -u '+%Y-%m-%d %H:%M UTC')"
