#!/usr/bin/env bash
# Installs what is missing, builds, and starts QuoveraStudio.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<MSG
QuoveraStudio is built (build/app/QuoveraStudio) but there is no display to show it on.
Start it from a desktop session, or on a virtual display:
  xvfb-run -a -s "-screen 0 1600x1000x24" build/app/QuoveraStudio
MSG
  exit 2
fi
exec "${QUOVERA_BUILD_DIR:-build}/app/QuoveraStudio"
