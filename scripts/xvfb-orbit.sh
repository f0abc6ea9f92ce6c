#!/usr/bin/env bash
# Drives the real viewer's Position and Orbit parts from the keyboard as a
# person would, in a virtual X server: starts the viewer with a catalogue
# holding 433 Eros, 90377 Sedna and 308933 2006 SQ372, shows Eros and, with the
# More panel closed, opens the Position part with Ctrl+P and the Orbit part
# with Ctrl+O; saves screenshots of the picture from the north and edge-on and
# reads its name and description over AT-SPI; then shows Sedna and 2006 SQ372
# in the main window, which the picture follows, and does the same for each,
# zooms in with + and back with Whole orbit; closes the part with Escape and
# the viewer with Close. Fails where a window does not appear or close, or the
# picture's words are not those of the object shown.
#
#   scripts/xvfb-orbit.sh [SCREENSHOT-FOLDER [VIEWER]]
#
# The screenshots go to SCREENSHOT-FOLDER (build/ unless given) as
# orbit-eros.png, orbit-sedna.png and orbit-sq372.png from the north, and
# orbit-eros-edge-on.png and so on edge-on; VIEWER defaults to
# build/bin/mpcorb-viewer. Where the real excerpts in ../shared/data/real are
# absent it exits with 77, which CTest counts as skipped.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
shots=$(realpath -m "${1:-$top/build}")
viewer=$(realpath -m "${2:-$top/build/bin/mpcorb-viewer}")
data=${MPCORB_SHARED_DATA_DIR:-$top/../shared/data/real}

first_ten=$data/assembled/header2026_plus_nebulosa10_LF.DAT
eros=$data/NEA_2019-07_cut.txt
distant=$data/Distant_2019-05.txt
sq372=$data/mpcreader/MissingUncertaintyParameter.txt
source "$top/scripts/xvfb-helpers.sh"
xvfb_name=xvfb-orbit
require_files "catalogue excerpts in $data" "$first_ten" "$eros" "$distant" "$sq372"
require_viewer "$viewer"
require_tools xvfb-run xdotool import dbus-run-session dbus-send

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
catalogue=$work/MPCORB.DAT
cat "$first_ten" > "$catalogue"
grep -m1 '^00433 ' "$eros" >> "$catalogue"
grep -m1 '^90377 ' "$distant" >> "$catalogue"
grep -m1 '^U8933 ' "$sq372" >> "$catalogue"
mkdir -p "$shots"

# Runs inside the virtual X server and a session bus of its own, with no window
# manager: each window's coordinates are those of its client area.
cat > "$work/drive.sh" <<'EOT'
set -euo pipefail
helpers=$1 viewer=$2 catalogue=$3 shots=$4
source "$helpers"
xvfb_name=xvfb-orbit
start_on_the_bus -platform xcb "$catalogue" || stop
search 433
atspi wait "Match found" || stop
# The More panel stays closed: the keys open the parts all the same.
xdotool key ctrl+p
position=$(find_window 20 '^Position of \(433\) Eros$') ||
  { say "Ctrl+P did not open the Position part"; stop; }
xdotool windowfocus --sync "$position"
xdotool key Escape
until_true 5 bash -c '! xdotool search --onlyvisible --name "^Position of" >/dev/null' ||
  { say "Escape did not close the Position part"; stop; }
xdotool windowfocus --sync "$window"
xdotool key ctrl+o
orbit=$(find_window 20 '^Orbit of \(433\) Eros$') ||
  { say "Ctrl+O did not open the Orbit part for Eros"; stop; }
# Side by side, as neither would be where no window manager places them.
xdotool windowmove --sync "$window" 0 0
xdotool windowmove --sync "$orbit" 520 0
# The picture follows once the place is computed: its words say so.
# expect_words TITLE NAME PREFIX: the picture NAME in TITLE is described as PREFIX...
expect_words() {
  local words
  until_true 20 bash -c '[[ "$("$0" "$1" --window "$2" description "$3")" == "$4"* ]]' \
    "$xvfb_python" "$xvfb_scripts/xvfb-atspi.py" "$1" "$2" "$3" ||
    { say "the picture of $2 reads: $(atspi --window "$1" description "$2")"; return 1; }
}
# both_views NAME FILE: screenshots of the picture from the north as FILE.png
# and edge-on as FILE-edge-on.png, back from the north after.
both_views() {
  sleep 0.3
  import -window "$orbit" "$shots/$2.png"
  xdotool windowfocus --sync "$orbit"
  xdotool key alt+e
  sleep 0.5
  import -window "$orbit" "$shots/$2-edge-on.png"
  xdotool key alt+n
  sleep 0.2
}
expect_words "Orbit of (433) Eros" "Orbit of (433) Eros" \
  "perihelion 1.13 au inside Mars's orbit, aphelion 1.78 au; crosses the orbit of Mars" || stop
both_views "(433) Eros" orbit-eros

# The main window shows Sedna; the part follows it.
xdotool windowfocus --sync "$window"
search Sedna
atspi wait "Match found" || stop
until_true 20 xdotool search --onlyvisible --name '^Orbit of \(90377\) Sedna$' >/dev/null ||
  { say "the Orbit part did not follow to Sedna"; stop; }
# The heliocentric orbit's aphelion moves by tens of au as the Sun swings about
# the barycentre; the picture draws the barycentric orbit, which keeps 936 au.
expect_words "Orbit of (90377) Sedna" "Orbit of (90377) Sedna" \
  "barycentric orbit: perihelion 76.2 au beyond Neptune's orbit, aphelion 936 au" || stop
both_views "(90377) Sedna" orbit-sedna
for _ in $(seq 10); do xdotool key --delay 50 plus; done
xdotool key alt+w

xdotool windowfocus --sync "$window"
search 308933
atspi wait "Match found" || stop
until_true 20 xdotool search --onlyvisible --name '^Orbit of \(308933\) 2006 SQ372$' \
  >/dev/null || { say "the Orbit part did not follow to 2006 SQ372"; stop; }
expect_words "Orbit of (308933) 2006 SQ372" "Orbit of (308933) 2006 SQ372" \
  "barycentric orbit: perihelion " || stop
both_views "(308933) 2006 SQ372" orbit-sq372
xdotool windowfocus --sync "$orbit"
xdotool key Escape
until_true 5 bash -c '! xdotool search --onlyvisible --name "^Orbit of" >/dev/null' ||
  { say "Escape did not close the Orbit part"; stop; }
xdotool windowfocus --sync "$window"
close_and_wait 5 || stop
EOT

if ! xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" \
    dbus-run-session -- bash "$work/drive.sh" "$top/scripts/xvfb-helpers.sh" "$viewer" \
    "$catalogue" "$shots" >"$work/log" 2>&1; then
  grep -v -e 'Failed to set fd limit' -e 'XDG_RUNTIME_DIR' -e 'Activating service' \
    -e 'Successfully activated' -e 'SpiRegistry daemon' "$work/log" >&2 || true
  exit 1
fi
echo "xvfb-orbit: Ctrl+P and Ctrl+O opened the parts with More closed; the Orbit part" \
  "followed Eros, Sedna and 2006 SQ372 and closed; screenshots in $shots/orbit-*.png"
