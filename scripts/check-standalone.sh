#!/usr/bin/env bash
# Compiles every source file of src/, tests/ and bench/ on its own, as the default build
# (cmake -S . -B build && cmake --build build) does: no unity batch and no precompiled header, so a file
# that uses what it does not include fails here even where a batch or the shared header of
# scripts/build.sh hides it. Syntax only (nothing is generated, nothing links), through ccache when it is
# installed, and only for the sources that changed, with what they include, since they last compiled on
# their own (the record below), so a fresh clone checks what its commits changed, not every source.
# The compile commands come from a configure in build/standalone. Prints the compiler's errors and exits 1
# when a file does not compile. scripts/test.sh runs it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$root/build/standalone"
mkdir -p "$dir"

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBV_UNITY=OFF -DBV_PCH=OFF \
  -DBV_SANITIZE=OFF -DBV_BUILD_TESTS=ON -DBV_BUILD_BENCH=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DCMAKE_C_COMPILER="$(command -v "${CC:-clang}")" -DCMAKE_CXX_COMPILER="$(command -v "${CXX:-clang++}")" \
  >"$dir.configure.log" 2>&1 || {
  cat "$dir.configure.log" >&2
  exit 1
}

# One Ninja step per source of the checkout (the build's own generated sources are left out) that neither
# the record (scripts/check-standalone.sums) nor an earlier check in this folder vouches for: a source whose
# compile command, toolchain and included project files are those it compiled with before is not compiled
# again (scripts/check-standalone.py). The record is rewritten after the check: commit it with the change.
launcher=""
if command -v ccache >/dev/null; then
  launcher="env CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime ccache"
fi
check="$dir/check"
record="$root/scripts/check-standalone.sums"
plan="$(python3 "$root/scripts/check-standalone.py" plan "$root" "$dir" "$check" "$launcher" "$record")"
read -r total vouched steps <<<"$plan"
echo "check-standalone: $total sources, $vouched unchanged since they compiled on their own, $steps to compile"
status=0
ninja -C "$check" -k 0 -j "${BV_JOBS:-$(nproc)}" >"$dir.log" 2>&1 || status=$?
python3 "$root/scripts/check-standalone.py" record "$root" "$check" "$record"
if [ "$status" -eq 0 ]; then
  echo "check-standalone: $total sources compile on their own"
  exit 0
fi
grep -v '^\[[0-9]*/[0-9]*\] ' "$dir.log" >&2 || true
echo "check-standalone: a source does not compile on its own (above)" >&2
exit 1
