#!/usr/bin/env bash
# Drives the real viewer as a person would, in a virtual X server: types a
# catalogue path, clicks Load, types 433, clicks Search, saves a screenshot and
# closes the window with its Close button. Fails when the window does not
# appear or does not close.
#
#   scripts/xvfb-smoke.sh [SCREENSHOT.png [VIEWER]]
#
# SCREENSHOT defaults to build/screenshot.png, VIEWER to build/bin/mpcorb-viewer.
# The catalogue is assembled in a temporary folder from the real excerpts in
# ../shared/data/real (objects 1 to 10, then 433 Eros); where they are absent a
# path that names no file is typed, so Load does nothing and the search finds nothing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
screenshot=$(realpath -m "${1:-$top/build/screenshot.png}")
viewer=$(realpath -m "${2:-$top/build/bin/mpcorb-viewer}")
data=${MPCORB_SHARED_DATA_DIR:-$top/../shared/data/real}

[ -x "$viewer" ] || { echo "xvfb-smoke: no viewer at $viewer (build it first)" >&2; exit 1; }
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null ||
    { echo "xvfb-smoke: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
catalogue=$work/MPCORB.DAT
first_ten=$data/assembled/header2026_plus_nebulosa10_LF.DAT
eros=$data/NEA_2019-07_cut.txt
if [ -f "$first_ten" ] && [ -f "$eros" ]; then
  cat "$first_ten" > "$catalogue"
  grep -m1 '^00433 ' "$eros" >> "$catalogue"
else
  echo "xvfb-smoke: no catalogue excerpts in $data; typing a path that names no file" >&2
fi
mkdir -p "$(dirname "$screenshot")"

# Runs inside the virtual X server; no window manager, so the window has no frame
# and coordinates are those of its client area.
cat > "$work/drive.sh" <<'EOT'
set -euo pipefail
viewer=$1 catalogue=$2 screenshot=$3
"$viewer" &
pid=$!
if ! window=$(timeout 20 xdotool search --sync --onlyvisible --name '^MPCORB Data$' | head -n1) \
    || [ -z "$window" ]; then
  echo "xvfb-smoke: the window did not appear" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi
xdotool windowfocus --sync "$window"
sleep 0.5
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
click 90 33                  # pfMPCOrb
xdotool type --delay 2 "$catalogue"
click 56 60                  # btnLoad
sleep 1
click 80 111                 # pfSearch
xdotool type --delay 20 "433"
click 56 136                 # btnSearch
sleep 1
import -window "$window" "$screenshot"
click 149 500                # BitBtn1, "&Close"
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || { wait "$pid"; exit $?; }
  sleep 0.1
done
echo "xvfb-smoke: the window did not close" >&2
kill "$pid" 2>/dev/null || true
exit 1
EOT

xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
  bash "$work/drive.sh" "$viewer" "$catalogue" "$screenshot"
echo "xvfb-smoke: window shown, driven and closed; screenshot in $screenshot"
