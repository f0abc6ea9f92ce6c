#!/usr/bin/env bash
# Drives the real viewer as a person would, in a virtual X server, and reads
# what it shows as assistive tools do: starts it with a catalogue path (as a
# file manager's "Open With" does), waits until the load is done, types 433
# into "Search for" and presses Return, saves a screenshot, reads every field
# and the status over AT-SPI, opens the More panel, saves a screenshot of the
# wider window and reads the panel, searches for 2006 SQ372 and reads the
# panel again, copies its line with "Copy line" and compares the clipboard
# with the file's line, loads the MPC's Distant.txt excerpt, types "Ch" and
# reads the suggestions under "Search for", chooses one with a click and one
# with Down and Return, and closes the window with its Close button. Fails
# when the window does not appear or close, or when a field, the panel, the
# clipboard, the suggestions or the status does not show what the catalogue
# holds.
#
#   scripts/xvfb-smoke.sh [SCREENSHOT.png [VIEWER]]
#
# SCREENSHOT defaults to build/screenshot.png, VIEWER to build/bin/mpcorb-viewer;
# the open panel's screenshot is saved beside it as SCREENSHOT-more.png, and the
# window with its suggestions open as SCREENSHOT-suggestions.png. The
# catalogue is assembled in a temporary folder from the real excerpts in
# ../shared/data/real (objects 1 to 10, 433 Eros and (308933) 2006 SQ372);
# where they are absent the script exits with 77, which CTest counts as skipped.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
screenshot=$(realpath -m "${1:-$top/build/screenshot.png}")
viewer=$(realpath -m "${2:-$top/build/bin/mpcorb-viewer}")
data=${MPCORB_SHARED_DATA_DIR:-$top/../shared/data/real}
# Debian's Python, which has the AT-SPI bindings.
python=/usr/bin/python3

first_ten=$data/assembled/header2026_plus_nebulosa10_LF.DAT
eros=$data/NEA_2019-07_cut.txt
sq372=$data/mpcreader/MissingUncertaintyParameter.txt
distant=$data/Distant_2019-05.txt
if [ ! -f "$first_ten" ] || [ ! -f "$eros" ] || [ ! -f "$distant" ] || [ ! -f "$sq372" ]; then
  echo "xvfb-smoke: skipped: no catalogue excerpts in $data" >&2
  exit 77
fi
[ -x "$viewer" ] || { echo "xvfb-smoke: no viewer at $viewer (build it first)" >&2; exit 1; }
for tool in xvfb-run xdotool import dbus-run-session dbus-send xclip; do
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
cat "$sq372" >> "$catalogue"
mkdir -p "$(dirname "$screenshot")"
# The panel shows how many days ago each epoch was, counted from today's date.
ago() {
  "$python" - "$1" <<'EOT'
import datetime, sys
days = (datetime.date.today() - datetime.date.fromisoformat(sys.argv[1])).days
print(f"{sys.argv[1]}, {days} day{'' if days == 1 else 's'} ago")
EOT
}

# Reads the viewer's window over AT-SPI: `wait STATUS` waits until the status
# bar reads STATUS; `check NAME=VALUE...` compares each named field's text, or
# with the name "focus", the name of the control that has the focus;
# `suggestions ENTRY...` waits until the list of suggestions shows these
# entries; `entry ENTRY` prints the screen point at the middle of that entry.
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

def suggestions():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "mpcorb-viewer":
            for child in app:
                if (child is not None and child.name == "Suggestions for Search for"
                        and child.getRoleName() == "list"
                        and child.getState().contains(pyatspi.STATE_SHOWING)):
                    return child
    return None

def entries():
    shown_list = suggestions()
    return [] if shown_list is None else [item.name for item in shown_list]

def shown(form):
    fields, status = {}, None
    # The panel's fields lie one level further down, in the panel.
    pending = list(form)
    while pending:
        control = pending.pop(0)
        if control is None:
            continue
        role = control.getRoleName()
        if control.getState().contains(pyatspi.STATE_FOCUSED):
            fields["focus"] = control.name
        if role == "text":
            text = control.queryText()
            fields[control.name] = text.getText(0, text.characterCount)
        elif role == "status bar":
            status = control.name
        elif role == "push button" and control.name:
            fields["button " + control.name] = ""
        else:
            pending.extend(control)
    return fields, status

command, arguments = sys.argv[1], sys.argv[2:]
deadline = time.monotonic() + 20
if command == "suggestions":
    while entries() != arguments and time.monotonic() < deadline:
        time.sleep(0.2)
    if entries() != arguments:
        sys.exit(f"xvfb-smoke: the suggestions read {entries()!r}, not {arguments!r}")
    sys.exit(0)
if command == "entry":
    for item in suggestions() or []:
        if item.name == arguments[0]:
            x, y, width, height = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(x + width // 2, y + height // 2)
            sys.exit(0)
    sys.exit(f"xvfb-smoke: no suggestion {arguments[0]!r}")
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
viewer=$1 catalogue=$2 screenshot=$3 python=$4 read=$5 eros_epoch=$6 sq372_epoch=$7 distant=$8
# Types `1` into pfSearch, replacing what it holds.
type_search() {
  xdotool mousemove --window "$window" 80 111 click 1   # pfSearch
  sleep 0.3
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
}
search() {
  type_search "$1"
  xdotool key Return
}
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
search 433
"$python" "$read" wait "Match found" || stop
sleep 0.3
import -window "$window" "$screenshot"
"$python" "$read" check "File=$catalogue" "Search for=433" \
  "Number=433" "Name=Eros" "H=11.16" "G=0.46" "Mean Anom=84.17190" "Arg Per=178.83549" \
  "Asc Node=304.30424" "Orb Inc=10.82858" "Orb Ec=0.2227385" "SM Axis=1.4581823" \
  "Daily Mo=0.55973997" "Osc Date=2458666.5" "button Choose a catalogue file=" || stop
xdotool mousemove --window "$window" 56 500 click 1   # btnMore, "&More >>"
sleep 0.5
import -window "$window" "${screenshot%.png}-more.png"
"$python" "$read" check "Number=433" "Designation=(433) Eros" "Packed=00433" "U=0" \
  "Reference=MPO467611" "Observations=8406" "Oppositions=52" "Arc=1893-2019" "RMS=0.69" \
  "Perturbers=M-v 38h" "Computer=MPCLINUX" "Orbit type=Amor" "Flags=NEO, 1-km NEO" \
  "Last obs=2019-05-09" "Perihelion=1.1333890" "Aphelion=1.7829756" \
  "Period=1.76 y (643.2 d)" "Epoch=$eros_epoch" "button << Less=" "button Copy line=" \
  "button Copy values=" || stop
search "2006 SQ372"
"$python" "$read" wait "Match found" || stop
sleep 0.3
"$python" "$read" check "Number=308933" "Name=2006 SQ372" "Designation=(308933) 2006 SQ372" \
  "Packed=U8933" "U=" "Orbit type=Scattered disk" "Flags=" "Last obs=2010-09-17" \
  "Perihelion=24.1768862" "Aphelion=1536.1758992" "Period=21791.43 y (7959319.0 d)" \
  "Epoch=$sq372_epoch" || stop
xdotool mousemove --window "$window" 389 500 click 1  # btnCopyLine, "Copy line"
sleep 0.3
if [ "$(timeout 5 xclip -selection clipboard -o)" != "$(tail -n1 "$catalogue")" ]; then
  echo "xvfb-smoke: Copy line did not put the record's line on the clipboard" >&2
  stop
fi
# Suggestions as "Ch" is typed, over the MPC's Distant.txt: one chosen with a
# click, one with Down and Return; the focus stays in the field.
xdotool mousemove --window "$window" 80 33 click 1     # pfMPCOrb
xdotool key ctrl+a
xdotool type --delay 5 "$distant"
xdotool key Return
"$python" "$read" wait "Done" || stop
type_search Ch
"$python" "$read" suggestions "(2060) Chiron" "(10199) Chariklo" "(19521) Chaos" || stop
sleep 0.3
# The list is a window of its own under the field: the screen around both.
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "$((WIDTH + 40))x${HEIGHT}+${X}+${Y}" \
  "${screenshot%.png}-suggestions.png"
"$python" "$read" check "focus=Search for" "Search for=Ch" || stop
read -r x y < <("$python" "$read" entry "(19521) Chaos") || stop
xdotool mousemove "$x" "$y" click 1
"$python" "$read" wait "Match found" || stop
"$python" "$read" check "Search for=(19521) Chaos" "Number=19521" "Name=Chaos" \
  "focus=Search for" || stop
"$python" "$read" suggestions || stop
type_search Ch
"$python" "$read" suggestions "(2060) Chiron" "(10199) Chariklo" "(19521) Chaos" || stop
xdotool key Down Return
sleep 0.3
"$python" "$read" check "Search for=(2060) Chiron" "Number=2060" "Name=Chiron" \
  "focus=Search for" || stop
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
    "$work/read.py" "$(ago 2019-07-02)" "$(ago 2013-11-04)" "$distant" >"$work/log" 2>&1; then
  grep -v -e 'Failed to set fd limit' -e 'XDG_RUNTIME_DIR' -e 'Activating service' \
    -e 'Successfully activated' -e 'SpiRegistry daemon' "$work/log" >&2 || true
  exit 1
fi
echo "xvfb-smoke: window opened with a path, searched with Return, read over AT-SPI with its" \
  "More panel, copied a line, offered and chose suggestions and closed; screenshots in" \
  "$screenshot, ${screenshot%.png}-more.png and ${screenshot%.png}-suggestions.png"
