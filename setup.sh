#!/usr/bin/env bash
# Installs what the build needs (only what is missing), then configures and
# builds one build tree.  Usage: ./setup.sh [debug|release]
#   debug   build/debug, Debug (line tables only) with AddressSanitizer and UndefinedBehaviorSanitizer
#   release build/release, Release
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-debug}
packages=(g++ cmake ninja-build qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev
          fonts-ipafont fonts-ipaexfont xvfb qt6-translations-l10n poppler-utils libxml2-utils
          libzip-dev libsuitesparse-dev libopenblas-dev)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
case "$mode" in
  debug)
    # Line tables are enough for the sanitizers' stack traces and build
    # faster than full debug information.
    cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON \
          -DCMAKE_CXX_FLAGS_DEBUG=-g1
    cmake --build build/debug -j "$jobs"
    ;;
  release)
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_SANITIZE=OFF
    cmake --build build/release -j "$jobs"
    ;;
  *)
    echo "usage: $0 [debug|release]" >&2
    exit 2
    ;;
esac
