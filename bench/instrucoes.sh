#!/usr/bin/env bash
# Instructions per call of one routine of a benchmark, counted by callgrind: repeatable on a loaded machine,
# where the benchmarks' times are not.
#   bench/instrucoes.sh <benchmark binary> <benchmark filter> <routine>
# The benchmark runs twice under callgrind, once for a single iteration and once for as many as fit in
# BV_INSTRUCOES_TEMPO seconds (3 by default, of the slowed-down run); the routine's inclusive count of the second run less the
# first, over the calls between them, leaves out what runs once (loading fonts, keys, the first allocations).
# <routine> is an awk pattern of the routine's name as callgrind_annotate prints it ("Escrever[(]").
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: bench/instrucoes.sh <binary> <filter> <routine>" >&2; exit 2; }
bin="$1" filtro="$2" rotina="$3"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The routine's inclusive instructions and its calls in one callgrind output file.
conta()
{
  callgrind_annotate --inclusive=yes --tree=caller --threshold=100 "$1" 2>/dev/null | awk -v r="$rotina" '
    function numero(s) { gsub(/,/, "", s); return s + 0 }
    # a caller: "123,456 (7.00%)  < file:caller (12x) [object]"
    /  < / { if (match($0, /\(([0-9,]+)x\)/)) pendentes += numero(substr($0, RSTART + 1, RLENGTH - 3)); next }
    # the routine: "123,456 (7.00%)  *  file:routine [object]"
    /  \*  / { if (!achou && $0 ~ r) { achou = 1; ir = numero($1); chamadas = pendentes } pendentes = 0; next }
    { pendentes = 0 }
    END { if (!achou) exit 1; print ir, chamadas }'
}

roda()
{
  # the single run as the smoke run, so a benchmark that fixes its own time or count also runs once
  local fumaca=()
  [ "$1" = um ] && fumaca=(BV_BENCH_FUMACA=1)
  env "${fumaca[@]}" QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$tmp/$1.out" "$bin" \
    --benchmark_filter="$filtro" --benchmark_min_time="$2" >/dev/null 2>"$tmp/$1.err" ||
    { cat "$tmp/$1.err" >&2; exit 1; }
}

roda um 0
roda muitos "${BV_INSTRUCOES_TEMPO:-3}"
read -r ir1 n1 < <(conta "$tmp/um.out") || { echo "instrucoes.sh: routine not found: $rotina" >&2; exit 1; }
read -r irn nn < <(conta "$tmp/muitos.out")
[ "$nn" -gt "$n1" ] || { echo "instrucoes.sh: one call only; raise BV_INSTRUCOES_TEMPO" >&2; exit 1; }
echo "$filtro $rotina: $(( (irn - ir1) / (nn - n1) )) instructions per call ($nn calls)"
