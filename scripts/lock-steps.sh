#!/usr/bin/env bash
# Records new schema steps in sql/postgres/steps.lock (file name and SHA-256, one per line), and the data
# files the steps load ("\carrega <table> '<file>'") in sql/postgres/data.lock the same way.
# Steps and data files already recorded are never changed: the script stops when one of them differs from
# its record. A changed schema is a new step; a changed data file is a new file loaded by a new step.
set -euo pipefail
cd "$(dirname "$0")/.."
lock=sql/postgres/steps.lock
datalock=sql/postgres/data.lock
touch "$lock" "$datalock"

# Checks the records of one lock file against the files of its folder; prints the number of records.
check_lock()
{
  local file="$1" dir="$2" what="$3" name sum n=0
  while read -r name sum; do
    [ -n "$name" ] || continue
    [ -f "$dir/$name" ] || { echo "lock-steps: $what $name is recorded but missing" >&2; exit 1; }
    [ "$(sha256sum "$dir/$name" | cut -d' ' -f1)" = "$sum" ] ||
      { echo "lock-steps: $what $name changed after it landed" >&2; exit 1; }
    n=$((n + 1))
  done <"$file"
  echo "$n"
}
n="$(check_lock "$lock" sql/postgres/steps step)"
check_lock "$datalock" sql/postgres/data "data file" >/dev/null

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

# Every data file a step loads is recorded with the step.
for f in sql/postgres/steps/*.sql; do
  sed -n "s/^\\\\carrega[[:space:]]\\+[a-z_][a-z0-9_]*[[:space:]]\\+'\\([^']*\\)'.*/\\1/p" "$f" | while read -r data; do
    [ -f "sql/postgres/data/$data" ] || { echo "lock-steps: $(basename "$f") loads $data, which is missing" >&2; exit 1; }
    if ! cut -d' ' -f1 "$datalock" | grep -qxF "$data"; then
      printf '%s %s\n' "$data" "$(sha256sum "sql/postgres/data/$data" | cut -d' ' -f1)" >>"$datalock"
      echo "lock-steps: recorded $data"
    fi
  done
done
