#!/usr/bin/env bash
# Configures and builds with CMake and Ninja, on every core.
#   scripts/build.sh release [target...]   build/release: RelWithDebInfo, no sanitizers
#   scripts/build.sh test [target...]      build/test: RelWithDebInfo with AddressSanitizer and UBSan
# Both trees configure the tests and benchmarks; without targets everything is built. ccache is used
# when it is installed. Extra CMake options can be given in BV_CMAKE_ARGS.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-release}"
[ $# -gt 0 ] && shift

case "$mode" in
  release) sanitize=OFF ;;
  test) sanitize=ON ;;
  *)
    echo "usage: scripts/build.sh [release|test] [target...]" >&2
    exit 2
    ;;
esac

dir="$root/build/$mode"
# shellcheck disable=SC2086
cmake -S "$root" -B "$dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBV_SANITIZE="$sanitize" \
  -DBV_BUILD_TESTS=ON \
  -DBV_BUILD_BENCH=ON \
  ${BV_CMAKE_ARGS:-}

jobs="$(nproc)"
ninja -C "$dir" -j "$jobs" "$@"
