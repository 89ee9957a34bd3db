#!/bin/sh
# Makes docs/gallery/: one picture of each mini-game and each screen, from one recorded autoplay
# of twelve levels under seed 1. Where the game is at each frame comes from check-frames --where;
# each place is pictured in the middle of its first stay (at most two seconds in).
#   tools/gallery.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin="${1:-$root/build}/tressel"
out="$root/docs/gallery"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin" autoplay --levels 12 --seed 1 --save "$work/save.db" --record "$work/game.jsonl" >/dev/null
"$bin" check-frames --replay "$work/game.jsonl" --where "$work/where.txt" >/dev/null
mkdir -p "$out"
rm -f "$out"/*.png

# Each line of where.txt: FRAME - state=S [phase=P] [reward=R] screens=A,B buttons=...
awk '
function name(line,   s, p, r, sc) {
    s = ""; p = ""; r = ""; sc = ""
    if (match(line, / state=[^ ]+/)) s = substr(line, RSTART + 7, RLENGTH - 7)
    if (match(line, / phase=[^ ]+/)) p = substr(line, RSTART + 7, RLENGTH - 7)
    if (match(line, / reward=[^ ]+/)) r = substr(line, RSTART + 8, RLENGTH - 8)
    if (match(line, / screens=[^ ]+/)) sc = substr(line, RSTART + 9, RLENGTH - 9)
    if (s == "Play" && r != "") return (sc == "none") ? "" : "reward-" r
    if (s == "Play" && p != "") return "play-" p
    if (s == "Hub" && sc ~ /Popup/) return "hub-timed-event-popup"
    if (s == "none" || s == "") return ""
    return tolower(s)
}
{ frame[NR] = $1; place[NR] = name($0) }
END {
    frame[NR + 1] = frame[NR] + 240
    for (i = 1; i <= NR; i++) {
        n = place[i]
        if (n == "" || (n in done)) continue
        stay = frame[i + 1] - frame[i]
        if (stay < 2) continue
        done[n] = 1
        at = frame[i] + (stay > 240 ? 120 : int(stay / 2))
        print at, n
    }
}' "$work/where.txt" >"$work/shots.txt"

while read -r at place; do
    "$bin" screenshot --frame "$at" --replay "$work/game.jsonl" "$out/$place.png" >/dev/null
    echo "$out/$place.png (frame $at)"
done <"$work/shots.txt"
