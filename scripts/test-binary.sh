#!/usr/bin/env bash
# Runs one test binary for CTest (bv_add_test). LeakSanitizer stops the process's threads with a tracer
# before its leak check at exit; on a loaded machine that tracer can itself crash ("Tracer caught signal")
# after every test passed and before any leak was looked for. Such a run, and only such a run, is made
# once more, in full, leak check included.
set -uo pipefail
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$@" 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && grep -q "Tracer caught signal" "$out" &&
  grep -q "LeakSanitizer has encountered a fatal error" "$out" &&
  ! grep -qE '^\[  FAILED  \]|^FAIL!' "$out" && grep -qE '^\[  PASSED  \]' "$out"; then
  echo "test-binary.sh: LeakSanitizer's tracer crashed at exit after the tests passed; running again" >&2
  "$@"
  exit $?
fi
exit "$status"
