#!/usr/bin/env bash
# Installs the packages, builds the release tree (build/release) and runs the till.
# Arguments go to the program.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/install-deps.sh
scripts/build.sh release TaliscopePDV

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display; running without a screen (QT_QPA_PLATFORM=offscreen)." >&2
  echo "run.sh: to see the windows, run under a display or: xvfb-run -a scripts/run.sh" >&2
  export QT_QPA_PLATFORM=offscreen
fi

exec "$root/build/release/src/app/TaliscopePDV" "$@"
