#!/usr/bin/env bash
# Builds the benchmarks in the release tree (build/release) and runs every benchmark binary found under
# build/release/bench, with the private database servers started in build/release/db (same ports and
# variables as the tests: BV_TEST_PG_PORT, BV_TEST_MY_PORT ...). Arguments go to every benchmark
# (scripts/bench.sh --benchmark_filter=Sale).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/install-deps.sh
scripts/build.sh release bench/all

mapfile -t benches < <(find build/release/bench -type f -executable ! -path '*/CMakeFiles/*' 2>/dev/null | sort)
if [ ${#benches[@]} -eq 0 ]; then
  echo "bench.sh: no benchmarks under build/release/bench"
  exit 0
fi

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
db="$root/build/release/db"
trap 'scripts/db.sh stop "$db" || true' EXIT
scripts/db.sh start "$db"

status=0
for b in "${benches[@]}"; do
  echo "==== $b"
  "$b" "$@" || status=$?
done
exit "$status"
