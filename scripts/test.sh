#!/usr/bin/env bash
# Installs the packages, checks that every source compiles on its own as the default build compiles it
# (scripts/check-standalone.sh), builds the test tree (build/test, with AddressSanitizer and UBSan), starts
# the private database servers in build/test/db, runs every test with CTest, and stops the servers again.
# The benchmarks are built too and each runs once as a smoke test (label "bench"; ctest -LE bench leaves
# them out); scripts/bench.sh times them in the release tree.
# Exits with CTest's status. Extra arguments go to ctest (scripts/test.sh -R harness).
#   BV_TEST_CARGA=1 scripts/test.sh      the tests run beside a CPU load made here: one busy loop per core
#                                        the run may use, ended with the run
#   taskset -c 0,1 scripts/test.sh       the whole run on two cores (builds and tests use what nproc sees)
# A run that leaves files in the checkout that git does not ignore fails.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# Each stage's time, printed at the end.
etapas=()
etapa()
{
  local nome="$1" inicio=$SECONDS
  shift
  "$@"
  etapas+=("$nome $((SECONDS - inicio)) s")
}
etapa install scripts/install-deps.sh
etapa includes scripts/check-includes.sh
etapa standalone scripts/check-standalone.sh
etapa build scripts/build.sh test

# LeakSanitizer needs to stop the process's threads with ptrace; where it cannot, leak checks are off.
leaks_work()
{
  local probe="$root/build/test/lsan-probe"
  if [ ! -x "$probe" ]; then
    printf '#include <stdlib.h>\nvoid* volatile p;\nint main(void) { p = malloc(7); p = 0; return 0; }\n' |
      "${CC:-cc}" -x c -fsanitize=address -O0 -o "$probe" - 2>/dev/null || return 1
  fi
  local out
  out="$(ASAN_OPTIONS=detect_leaks=1 "$probe" 2>&1 || true)"
  [[ "$out" == *"LeakSanitizer: detected memory leaks"* ]]
}
if leaks_work; then
  detect_leaks=1
else
  detect_leaks=0
  echo "test.sh: LeakSanitizer does not work here; leak checks are off" >&2
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=$detect_leaks:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
export BV_DB_FAST=1

db="$root/build/test/db"
carga=()
fim()
{
  [ ${#carga[@]} -eq 0 ] || kill "${carga[@]}" 2>/dev/null || true
  scripts/db.sh stop "$db" || true
}
trap fim EXIT
scripts/db.sh start "$db"

# The program's schema is built once per run: the first test binary that needs it makes the template
# database again (tests/support/bvTestSchema.h), so a changed schema update never meets an old template.
psql=(/usr/lib/postgresql/15/bin/psql -X -q -A -t -h 127.0.0.1 -p "${BV_TEST_PG_PORT:-15432}" -U postgres -d postgres)
for t in $("${psql[@]}" -c "select datname from pg_database where datname ~ '^bv_modelo_[a-z0-9_]+$'"); do
  "${psql[@]}" -c "drop database if exists \"$t\" with (force)"
done

if [ "${BV_TEST_CARGA:-0}" = 1 ]; then
  for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    carga+=($!)
  done
  echo "test.sh: running beside ${#carga[@]} busy loops"
fi

nao_versionados() { git -C "$root" ls-files --others --exclude-standard 2>/dev/null | LC_ALL=C sort; }
antes="$(nao_versionados)"

status=0
inicio=$SECONDS
(cd build/test && ctest --output-on-failure -j "$(nproc)" --timeout 900 "$@") || status=$?
etapas+=("tests $((SECONDS - inicio)) s")

# Tests write only below build/: a file the run added to the checkout, outside what git ignores, is a fault.
sobras="$(LC_ALL=C comm -13 <(echo "$antes") <(nao_versionados) || true)"
if [ -n "$sobras" ]; then
  echo "test.sh: the tests left files in the checkout:" >&2
  echo "$sobras" >&2
  [ "$status" -ne 0 ] || status=1
fi
echo "test.sh: $(IFS=,; echo "${etapas[*]}" | sed 's/,/, /g')"
exit "$status"
