#!/usr/bin/env bash
# Records new schema steps in sql/postgres/steps.lock (file name and SHA-256, one per line).
# Steps already recorded are never changed: the script stops when one of them differs from its record.
# A changed schema is a new step.
set -euo pipefail
cd "$(dirname "$0")/.."
lock=sql/postgres/steps.lock
touch "$lock"
n=0
while read -r name sum; do
  [ -n "$name" ] || continue
  f="sql/postgres/steps/$name"
  [ -f "$f" ] || { echo "lock-steps: $name is recorded but missing" >&2; exit 1; }
  [ "$(sha256sum "$f" | cut -d' ' -f1)" = "$sum" ] || { echo "lock-steps: $name changed after it landed" >&2; exit 1; }
  n=$((n + 1))
done <"$lock"
# Steps are applied in file-name order, so the recorded ones must be the first files, in that order: a new
# step numbered below a recorded one is an error, never recorded out of place.
mapfile -t recorded < <(cut -d' ' -f1 "$lock" | sed '/^$/d')
i=0
for f in sql/postgres/steps/*.sql; do
  name="$(basename "$f")"
  if [ "$i" -lt "$n" ] && [ "$name" != "${recorded[$i]}" ]; then
    echo "lock-steps: $name sorts before the recorded ${recorded[$i]}: give it a number after the last recorded step" >&2
    exit 1
  fi
  if [ "$i" -ge "$n" ]; then
    printf '%s %s\n' "$name" "$(sha256sum "$f" | cut -d' ' -f1)" >>"$lock"
    echo "lock-steps: recorded $name"
  fi
  i=$((i + 1))
done
