#!/usr/bin/env bash
# Builds the browser build and serves it: http://127.0.0.1:8080 (--lan: on every address of the
# machine, so a phone on the same network can open it; --port N for another port).
set -euo pipefail
cd "$(dirname "$0")/.."
host=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --lan) host=0.0.0.0 ;;
    --port) port="$2"; shift ;;
    *) echo "usage: tools/run-web.sh [--lan] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
bash tools/build-web.sh
if [ "$host" = 0.0.0.0 ]; then
  for a in $(hostname -I 2>/dev/null); do echo "on the same network: http://$a:$port/"; done
fi
echo "serving the game at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind "$host" --directory build-web/page
