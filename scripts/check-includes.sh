#!/usr/bin/env bash
# Refuses an include that goes up the layers of src/ (scripts/layers.txt): a file may include its own
# folder and lower layers only. Prints each offending line; exits 1 when there is one.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root/src"
find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort |
  awk -v layers="$root/scripts/layers.txt" '
    BEGIN {
      while ((getline line < layers) > 0) {
        if (line ~ /^#/ || line ~ /^[[:space:]]*$/) continue
        split(line, f, " "); rank[f[2]] = f[1]
      }
    }
    function folder(path,   d) { d = path; sub(/\/[^\/]*$/, "", d); return d }
    {
      file = $0; from = folder(file)
      if (!(from in rank)) { if (from != "bv_pch.h" && file != "bv_pch.h") { print file ": folder " from " is not in scripts/layers.txt"; bad = 1 }; next }
      while ((getline line < file) > 0) {
        if (line !~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*"/) continue
        inc = line; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
        if (inc !~ /\//) { print file ": include \"" inc "\" does not name its folder"; bad = 1; continue }
        to = folder(inc)
        if (to == from) continue
        if (!(to in rank)) { print file ": include \"" inc "\" names an unknown folder"; bad = 1; continue }
        if (rank[to] >= rank[from]) { print file ": include \"" inc "\" goes up from " from " to " to; bad = 1 }
      }
      close(file)
    }
    END { exit bad }'
