#!/usr/bin/env bash
# Installs what is missing, builds the viewer and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" "$top/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<EOT
The viewer is built ($top/build/bin/mpcorb-viewer), but this session has no display.
Start it from a desktop session, or over SSH with X forwarding (ssh -X), or in a
virtual X server:  xvfb-run -s "-screen 0 1024x768x24" $top/build/bin/mpcorb-viewer
EOT
  exit 1
fi
exec "$top/build/bin/mpcorb-viewer"
