#!/usr/bin/env bash
# Holds every include of src/, tests/ and bench/ to the folders its CMake file declares with USES
# (cmake/bv.cmake): a file may include its own folder, the test support (tests and benchmarks) and the
# folders below src/ that the nearest CMakeLists.txt above it names (${BV_PASTAS_LIGADAS}: every folder with
# a wiring routine). Also refuses a cycle among the
# folders of src/, a USES of a folder that is not a library of src/, and a library of src/ named outside
# its own folder (another folder says USES instead). Also holds the uses of the main data module
# ("DM1->") per folder of src/ to scripts/dm1-uses.txt: a folder may use it at most as often as the table
# says (a folder not listed: never); the code above the frame reads the station through
# bv::pdv::Estacao() (till/bvEstacao.h), so the table's figures only fall. Prints each fault; exits 1 when
# there is one.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
{
  find src tests bench -name CMakeLists.txt | sort | sed 's/^/C /'
  find src tests bench \( -name '*.h' -o -name '*.cpp' \) | sort | sed 's/^/F /'
} | awk '
  function dirof(p,   d) { d = p; if (d !~ /\//) return "."; sub(/\/[^\/]*$/, "", d); return d }
  # The folder of the nearest CMakeLists.txt at or above d.
  function owner(d) {
    while (!(d in cm) && d ~ /\//) d = dirof(d)
    return (d in cm) ? d : ""
  }
  function keyword(t) { return t ~ /^[A-Z_]+$/ }
  # The text of one CMake file, comments dropped, on one line.
  function readcmake(f,   line, s) {
    s = ""
    while ((getline line < f) > 0) { sub(/#.*/, "", line); s = s " " line }
    close(f)
    return s
  }
  function visit(n,   i, k, m) {
    state[n] = 1
    k = split(uses[n], m, " ")
    for (i = 1; i <= k; i++) {
      if (state[m[i]] == 1) { print "CMake: USES cycle through src/" n " and src/" m[i]; bad = 1 }
      else if (state[m[i]] == 0) visit(m[i])
    }
    state[n] = 2
  }
  $1 == "C" { d = dirof($2); cm[d] = 1; cfiles[d] = $2; next }
  $1 == "F" { files[++nf] = $2; next }
  END {
    # ${BV_PASTAS_LIGADAS} in a USES list: every folder of src/ with a wiring routine, as
    # bv_wiring_folders (cmake/bv.cmake) finds them: a bvLigacao*.h or Registro*.h of its own.
    ligadas = ""
    for (k = 1; k <= nf; k++)
      if (files[k] ~ /^src\/.+\/(bvLigacao|Registro)[^\/]*\.h$/) {
        ld = substr(dirof(files[k]), 5)
        if (!(ld in ligada)) { ligada[ld] = 1; ligadas = ligadas " " ld }
      }
    # What each CMake file declares, and which libraries of src/ each folder builds.
    for (d in cm) {
      s = readcmake(cfiles[d]); text[d] = s
      rest = s
      while (match(rest, /(bv_add_library|bv_add_interface|bv_add_test|bv_add_bench|bv_uses)\([^)]*\)/)) {
        call = substr(rest, RSTART, RLENGTH); rest = substr(rest, RSTART + RLENGTH)
        fn = call; sub(/\(.*/, "", fn)
        body = call; sub(/^[^(]*\(/, "", body); sub(/\)$/, "", body)
        n = split(body, t, /[ \t]+/)
        j = 0; for (i = 1; i <= n; i++) if (t[i] != "") tk[++j] = t[i]
        n = j
        if (fn == "bv_uses") { from = 3 } else {
          from = n + 1
          for (i = 2; i <= n; i++) if (tk[i] == "USES") { from = i + 1; break }
        }
        for (i = from; i <= n && !keyword(tk[i]); i++) uses[d] = uses[d] " " (tk[i] == "${BV_PASTAS_LIGADAS}" ? ligadas : tk[i])
      }
      if (d ~ /^src\//) {
        rest = s
        while (match(rest, /(bv_add_library|bv_add_interface|add_library)\([A-Za-z0-9_]+/)) {
          lib = substr(rest, RSTART, RLENGTH); rest = substr(rest, RSTART + RLENGTH)
          sub(/^[^(]*\(/, "", lib); libdir[lib] = d
        }
      }
    }
    for (d in cm) {
      n = split(uses[d], u, " ")
      for (i = 1; i <= n; i++) {
        if (!(("src/" u[i]) in cm) || u[i] == "") { print cfiles[d] ": USES " u[i] ", which is no folder of src/ with a library"; bad = 1 }
        allowed[d, u[i]] = 1
      }
      n = split(text[d], t, /[ \t()]+/)
      for (i = 1; i <= n; i++)
        if ((t[i] in libdir) && libdir[t[i]] != d) {
          print cfiles[d] ": names the library " t[i] " of " libdir[t[i]] "; declare the folder with USES"; bad = 1
        }
    }
    for (d in cm) if (d ~ /^src\//) { sd = substr(d, 5); suses[sd] = ""
      n = split(uses[d], u, " "); for (i = 1; i <= n; i++) suses[sd] = suses[sd] " " u[i] }
    for (sd in suses) { uses[sd] = suses[sd]; state[sd] = 0 }
    for (sd in suses) if (state[sd] == 0) visit(sd)

    for (k = 1; k <= nf; k++) {
      file = files[k]
      own = owner(dirof(file))
      if (own == "") { print file ": no CMakeLists.txt above it"; bad = 1; continue }
      top = file; sub(/\/.*/, "", top)
      ownsrc = (top == "src") ? substr(own, 5) : ""
      while ((getline line < file) > 0) {
        if (line !~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*"/) continue
        inc = line; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
        to = dirof(inc)
        if (top == "src") {
          if (to == ".") { print file ": include \"" inc "\" does not name its folder"; bad = 1; continue }
          if (to == ownsrc || to == substr(dirof(file), 5)) continue
        } else {
          if (to == "." || to ~ /^support(\/|$)/) continue
          if (("tests/" to) == own || ("bench/" to) == own) continue
        }
        if (!(("src/" to) in cm)) { print file ": include \"" inc "\" names an unknown folder"; bad = 1; continue }
        if (!((own, to) in allowed)) { print file ": include \"" inc "\": " own "/CMakeLists.txt does not declare USES " to; bad = 1 }
      }
      close(file)
    }
    exit bad
  }' || bad=1

# The uses of DM1-> per folder (the folder of the nearest CMakeLists.txt), against the table.
{
  sed 's/#.*//' scripts/dm1-uses.txt | awk 'NF == 2 { print "T " $1 " " $2 }'
  find src \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z | xargs -0 grep -o 'DM1->' /dev/null |
    sed 's/:DM1->$//; s/^/U /'
  find src -name CMakeLists.txt | sed 's/^/C /'
} | awk '
  function dirof(p,   d) { d = p; sub(/\/[^\/]*$/, "", d); return d }
  $1 == "T" { limite[$2] = $3; next }
  $1 == "C" { cm[dirof($2)] = 1; next }
  $1 == "U" { usos[++n] = $2; next }
  END {
    for (i = 1; i <= n; i++) {
      d = dirof(usos[i])
      while (!(d in cm) && d ~ /\//) d = dirof(d)
      conta[d]++
    }
    for (d in conta) {
      l = (d in limite) ? limite[d] : 0
      if (conta[d] > l) {
        print d ": " conta[d] " uses of DM1-> (scripts/dm1-uses.txt allows " l "); read the station through bv::pdv::Estacao()"
        bad = 1
      }
    }
    exit bad
  }' || bad=1
exit "${bad:-0}"
