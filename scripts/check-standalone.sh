#!/usr/bin/env bash
# Compiles every source file of src/, tests/ and bench/ on its own, as the default build
# (cmake -S . -B build && cmake --build build) does: no unity batch and no precompiled header, so a file
# that uses what it does not include fails here even where a batch or the shared header of
# scripts/build.sh hides it. Syntax only (nothing is generated, nothing links), through ccache when it is
# installed, so a file unchanged since an earlier check, in this checkout or another, costs a cache look-up.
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

# One Ninja step per source of the checkout (the build's own generated sources are left out): the compile
# command without its object, its debug information and the test library's folder names (the paths that
# ccache cannot take relative to the checkout), checking the syntax only.
launcher=""
if command -v ccache >/dev/null; then
  launcher="env CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime ccache"
fi
check="$dir/check"
mkdir -p "$check"
awk -v root="$root/" -v build="$dir/" -v check="$check" -v launcher="$launcher" '
  function valor(linha) {
    sub(/^ *"[a-z]*": "/, "", linha)
    sub(/",? *$/, "", linha)
    gsub(/\\"/, "\"", linha)
    gsub(/\\\\/, "\\", linha)
    return linha
  }
  BEGIN {
    print "rule syntax"
    print "  command = cd $dir && $cmd -fsyntax-only -MD -MF $out.d -MT $out && : > $out"
    print "  depfile = $out.d"
    print "  deps = gcc"
    print "  description = $in"
  }
  /^ *"directory": / { diretorio = valor($0) }
  /^ *"command": / { comando = valor($0) }
  /^ *"file": / {
    arquivo = valor($0)
    if (index(arquivo, root) != 1 || index(arquivo, build) == 1) next
    if (comando ~ /\$/ || arquivo ~ /[ :$]/) { print "check-standalone: cannot write a step for " arquivo > "/dev/stderr"; exit 1 }
    gsub(/ -o [^ ]+/, "", comando)
    gsub(/ -fdebug-prefix-map=[^ ]+/, "", comando)
    gsub(/ -DQT_TESTCASE_[A-Z]+=[^ ]+/, "", comando)
    gsub(/ -g( |$)/, " ", comando)
    n++
    print "build " check "/" n ".ok: syntax " arquivo
    print "  dir = " diretorio
    print "  cmd = " (launcher == "" ? "" : launcher " ") comando
  }
  END { if (n == 0) { print "check-standalone: no compile command" > "/dev/stderr"; exit 1 } }
' "$dir/compile_commands.json" >"$check/build.ninja"

total="$(grep -c '^build ' "$check/build.ninja")"
if ninja -C "$check" -k 0 -j "${BV_JOBS:-$(nproc)}" >"$dir.log" 2>&1; then
  echo "check-standalone: $total sources compile on their own"
  exit 0
fi
grep -v '^\[[0-9]*/[0-9]*\] ' "$dir.log" >&2 || true
echo "check-standalone: a source does not compile on its own (above)" >&2
exit 1
