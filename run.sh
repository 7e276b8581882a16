#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts KV6 with the
# named document, or with the sample building when none is named.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "KV6 needs a display: no DISPLAY or WAYLAND_DISPLAY is set (try: xvfb-run ./run.sh)." >&2
  exit 1
fi
file=${1:-}
if [ -z "$file" ] && [ -f samples/Sample.kve ]; then
  file=samples/Sample.kve
fi
if [ -n "$file" ]; then
  exec build/release/bin/KV6 "$file"
else
  exec build/release/bin/KV6
fi
