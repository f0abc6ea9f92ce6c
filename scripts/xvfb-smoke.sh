#!/usr/bin/env bash
# Drives the real viewer as a person would, in a virtual X server, and reads
# what it shows as assistive tools do: starts it with a catalogue path (as a
# file manager's "Open With" does), waits until the load is done, types 433
# into "Search for" and presses Return, saves a screenshot, reads every field
# and the status over AT-SPI, and closes the window with its Close button.
# Fails when the window does not appear or close, or when a field or the
# status does not show what the catalogue holds for 433 Eros.
#
#   scripts/xvfb-smoke.sh [SCREENSHOT.png [VIEWER]]
#
# SCREENSHOT defaults to build/screenshot.png, VIEWER to build/bin/mpcorb-viewer.
# The catalogue is assembled in a temporary folder from the real excerpts in
# ../shared/data/real (objects 1 to 10, then 433 Eros); where they are absent
# the script exits with 77, which CTest counts as skipped.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
screenshot=$(realpath -m "${1:-$top/build/screenshot.png}")
viewer=$(realpath -m "${2:-$top/build/bin/mpcorb-viewer}")
data=${MPCORB_SHARED_DATA_DIR:-$top/../shared/data/real}
# Debian's Python, which has the AT-SPI bindings.
python=/usr/bin/python3

first_ten=$data/assembled/header2026_plus_nebulosa10_LF.DAT
eros=$data/NEA_2019-07_cut.txt
if [ ! -f "$first_ten" ] || [ ! -f "$eros" ]; then
  echo "xvfb-smoke: skipped: no catalogue excerpts in $data" >&2
  exit 77
fi
[ -x "$viewer" ] || { echo "xvfb-smoke: no viewer at $viewer (build it first)" >&2; exit 1; }
for tool in xvfb-run xdotool import dbus-run-session dbus-send; do
  command -v "$tool" >/dev/null ||
    { echo "xvfb-smoke: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
"$python" -c 'import pyatspi' 2>/dev/null ||
  { echo "xvfb-smoke: python3-pyatspi is missing (scripts/install-deps.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
catalogue=$work/MPCORB.DAT
cat "$first_ten" > "$catalogue"
grep -m1 '^00433 ' "$eros" >> "$catalogue"
mkdir -p "$(dirname "$screenshot")"

# Reads the viewer's window over AT-SPI: `wait STATUS` waits until the status
# bar reads STATUS; `check NAME=VALUE...` compares each named field's text.
cat > "$work/read.py" <<'EOT'
import sys, time
import pyatspi

def window():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "mpcorb-viewer":
            for child in app:
                if child is not None and child.name == "MPCORB Data":
                    return child
    return None

def shown(form):
    fields, status = {}, None
    for control in form:
        role = control.getRoleName()
        if role == "text":
            text = control.queryText()
            fields[control.name] = text.getText(0, text.characterCount)
        elif role == "status bar":
            status = control.name
        elif role == "push button" and control.name:
            fields["button " + control.name] = ""
    return fields, status

command, arguments = sys.argv[1], sys.argv[2:]
deadline = time.monotonic() + 20
while True:
    form = window()
    fields, status = shown(form) if form is not None else ({}, None)
    if command == "wait" and status == arguments[0]:
        sys.exit(0)
    if command == "check" or time.monotonic() > deadline:
        break
    time.sleep(0.2)
if command == "wait":
    sys.exit(f"xvfb-smoke: the status reads {status!r}, not {arguments[0]!r}")
wrong = []
for pair in arguments:
    name, expected = pair.split("=", 1)
    if fields.get(name) != expected:
        wrong.append(f"{name}: {fields.get(name)!r}, expected {expected!r}")
for line in wrong:
    print("xvfb-smoke:", line, file=sys.stderr)
sys.exit(1 if wrong else 0)
EOT

# Runs inside the virtual X server and a session bus of its own; no window
# manager, so the window has no frame and coordinates are those of its client area.
cat > "$work/drive.sh" <<'EOT'
set -euo pipefail
viewer=$1 catalogue=$2 screenshot=$3 python=$4 read=$5
# Qt joins the accessibility bus only where it is up when the program starts.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null
# A Qt option before the path: both must be taken as they are meant.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$viewer" -platform xcb "$catalogue" &
pid=$!
stop() { kill "$pid" 2>/dev/null || true; exit 1; }
if ! window=$(timeout 20 xdotool search --sync --onlyvisible --name '^MPCORB Data$' | head -n1) \
    || [ -z "$window" ]; then
  echo "xvfb-smoke: the window did not appear" >&2
  stop
fi
xdotool windowfocus --sync "$window"
"$python" "$read" wait "Done" || stop
xdotool mousemove --window "$window" 80 111 click 1   # pfSearch
sleep 0.3
xdotool type --delay 20 "433"
xdotool key Return
"$python" "$read" wait "Match found" || stop
sleep 0.3
import -window "$window" "$screenshot"
"$python" "$read" check "File=$catalogue" "Search for=433" \
  "Number=433" "Name=Eros" "H=11.16" "G=0.46" "Mean Anom=84.17190" "Arg Per=178.83549" \
  "Asc Node=304.30424" "Orb Inc=10.82858" "Orb Ec=0.2227385" "SM Axis=1.4581823" \
  "Daily Mo=0.55973997" "Osc Date=2458666.5" "button Choose a catalogue file=" || stop
xdotool mousemove --window "$window" 149 500 click 1  # BitBtn1, "&Close"
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || { wait "$pid"; exit $?; }
  sleep 0.1
done
echo "xvfb-smoke: the window did not close" >&2
stop
EOT

# The session bus and the accessibility services chatter as they start; what
# was said is shown where the run fails.
if ! xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
    dbus-run-session -- bash "$work/drive.sh" "$viewer" "$catalogue" "$screenshot" "$python" \
    "$work/read.py" >"$work/log" 2>&1; then
  grep -v -e 'Failed to set fd limit' -e 'XDG_RUNTIME_DIR' -e 'Activating service' \
    -e 'Successfully activated' -e 'SpiRegistry daemon' "$work/log" >&2 || true
  exit 1
fi
echo "xvfb-smoke: window opened with a path, searched with Return, read over AT-SPI and closed;" \
  "screenshot in $screenshot"
