#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts KV6 with the
# named document, or with the sample building when none is named.  A ".kvw"
# document, or "--kvw2" (with or without a document after it), starts the
# wall-type edition KVW2 instead, with its own sample when none is named.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh release
program=KV6
if [ "${1:-}" = "--kvw2" ]; then
  program=KVW2
  shift
fi
file=${1:-}
case "$file" in
  *.kvw | *.KVW) program=KVW2 ;;
esac
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "$program needs a display: no DISPLAY or WAYLAND_DISPLAY is set (try: xvfb-run ./run.sh)." >&2
  exit 1
fi
sample=samples/Sample.kve
[ "$program" = KVW2 ] && sample=samples/Sample.kvw
if [ -z "$file" ] && [ -f "$sample" ]; then
  file=$sample
fi
if [ -n "$file" ]; then
  exec build/release/bin/$program "$file"
else
  exec build/release/bin/$program
fi
