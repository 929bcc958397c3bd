#!/usr/bin/env bash
# Configures and builds with CMake and Ninja.
#   scripts/build.sh release [target...]   build/release: RelWithDebInfo with line tables only, no
#                                          sanitizers; the program, the tools and the benchmarks (no tests)
#   scripts/build.sh test [target...]      build/test: RelWithDebInfo with AddressSanitizer and UBSan, line
#                                          tables only, compiled with Clang (CC/CXX to change); the program,
#                                          the tools, the tests and the benchmarks (CTest runs each
#                                          benchmark once, label "bench")
# Without targets everything of the tree is built, on every core (BV_JOBS to change). Libraries are unity
# builds. ccache is used when it is installed, keyed relative to the checkout, so another clone of the
# same commit reuses the cache.
# Extra CMake options can be given in BV_CMAKE_ARGS.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-release}"
[ $# -gt 0 ] && shift

case "$mode" in
  # Line tables only, as in the test tree: the benchmarks link every library, and each of them carried
  # the full debug information of all of them (about 2 GB a tree).
  release) opts=(-DBV_SANITIZE=OFF -DBV_BUILD_TESTS=OFF -DBV_GANCHOS_TESTE=OFF -DBV_BUILD_BENCH=ON -DBV_UNITY=ON
    -DBV_DEBUG_INFO=lines) ;;
  # Clang compiles the sanitizer tree in about two thirds of GCC's time.
  test) opts=(-DBV_SANITIZE=ON -DBV_BUILD_TESTS=ON -DBV_GANCHOS_TESTE=ON -DBV_BUILD_BENCH=ON -DBV_UNITY=ON
    -DCMAKE_C_COMPILER="$(command -v "${CC:-clang}")" -DCMAKE_CXX_COMPILER="$(command -v "${CXX:-clang++}")") ;;
  *)
    echo "usage: scripts/build.sh [release|test] [target...]" >&2
    exit 2
    ;;
esac

dir="$root/build/$mode"
# shellcheck disable=SC2086
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${opts[@]}" ${BV_CMAKE_ARGS:-}

ninja -C "$dir" -j "${BV_JOBS:-$(nproc)}" "$@"
