#!/usr/bin/env bash
# Installs what the build needs (only what is missing), then configures and
# builds one build tree.  Usage: ./setup.sh [debug|release|bench]
#   debug   build/debug, Debug (line tables only) with AddressSanitizer and
#           UndefinedBehaviorSanitizer, every test, warnings as errors (no
#           benchmarks: they are measured in the bench tree)
#   release build/release, Release, only the programs and the stand-ins they
#           start (what ./run.sh needs); a compiler warning never stops it
#   bench   build/bench, Release with the tests and the benchmarks, warnings
#           as errors (the benchmarks' figures in bench/README.md)
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-debug}
case "$mode" in
  debug | release | bench) ;;
  *)
    echo "usage: $0 [debug|release|bench]" >&2
    exit 2
    ;;
esac
# What the programs need; the tests and benchmarks need a few more.
packages=(g++ cmake ninja-build qt6-base-dev libgl-dev fonts-ipafont fonts-ipaexfont xvfb
          qt6-translations-l10n libzip-dev libsuitesparse-dev libopenblas-dev)
if [ "$mode" != release ]; then
  packages+=(libgtest-dev libbenchmark-dev poppler-utils libxml2-utils)
fi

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
          -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DKV_TESTS=ON -DKV_BENCH=OFF -DKV_WERROR=ON
    cmake --build build/debug -j "$jobs"
    ;;
  release)
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_SANITIZE=OFF \
          -DKV_TESTS=OFF -DKV_BENCH=OFF -DKV_WERROR=OFF
    cmake --build build/release -j "$jobs"
    ;;
  bench)
    cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_SANITIZE=OFF \
          -DKV_TESTS=ON -DKV_BENCH=ON -DKV_WERROR=ON
    cmake --build build/bench -j "$jobs"
    ;;
  *)
    echo "usage: $0 [debug|release]" >&2
    exit 2
    ;;
esac
