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
# with Down and Return, loads the NEA.txt excerpt, reads what "433" offers,
# chooses (52387) Huitzilopochtli and presses Return again, and closes the
# window with its Close button. Fails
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
source "$top/scripts/xvfb-helpers.sh"
xvfb_name=xvfb-smoke
require_files "catalogue excerpts in $data" "$first_ten" "$eros" "$distant" "$sq372"
require_viewer "$viewer"
require_tools xvfb-run xdotool import dbus-run-session dbus-send xclip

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

# Runs inside the virtual X server and a session bus of its own; no window
# manager, so the window has no frame and coordinates are those of its client area.
cat > "$work/drive.sh" <<'EOT'
set -euo pipefail
helpers=$1 viewer=$2 catalogue=$3 screenshot=$4 eros_epoch=$5 sq372_epoch=$6 distant=$7 eros=$8
source "$helpers"
xvfb_name=xvfb-smoke
# A Qt option before the path: both must be taken as they are meant.
start_on_the_bus -platform xcb "$catalogue" || stop
search 433
atspi wait "Match found" || stop
sleep 0.3
import -window "$window" "$screenshot"
atspi check "File=$catalogue" "Search for=433" \
  "Number=433" "Name=Eros" "H=11.16" "G=0.46" "Mean Anom=84.17190" "Arg Per=178.83549" \
  "Asc Node=304.30424" "Orb Inc=10.82858" "Orb Ec=0.2227385" "SM Axis=1.4581823" \
  "Daily Mo=0.55973997" "Osc Date=2458666.5" "button Choose a catalogue file=" || stop
click 56 500   # btnMore, "&More >>"
sleep 0.5
import -window "$window" "${screenshot%.png}-more.png"
atspi check "Number=433" "Designation=(433) Eros" "Packed=00433" "U=0" \
  "Reference=MPO467611" "Observations=8406" "Oppositions=52" "Arc=1893-2019" "RMS=0.69" \
  "Perturbers=M-v 38h" "Computer=MPCLINUX" "Orbit type=Amor" "Flags=NEO, 1-km NEO" \
  "Last obs=2019-05-09" "Perihelion=1.1333890" "Aphelion=1.7829756" \
  "Period=1.76 y (643.2 d)" "Epoch=$eros_epoch" "button << Less=" "button Copy line=" \
  "button Copy values=" "button Objects...=" || stop
search "2006 SQ372"
atspi wait "Match found" || stop
sleep 0.3
atspi check "Number=308933" "Name=2006 SQ372" "Designation=(308933) 2006 SQ372" \
  "Packed=U8933" "U=" "Orbit type=Scattered disk" "Flags=" "Last obs=2010-09-17" \
  "Perihelion=24.1768862" "Aphelion=1536.1758992" "Period=21791.43 y (7959319.0 d)" \
  "Epoch=$sq372_epoch" || stop
click 455 500  # btnCopyLine, "Copy line"
sleep 0.3
if [ "$(timeout 5 xclip -selection clipboard -o)" != "$(tail -n1 "$catalogue")" ]; then
  say "Copy line did not put the record's line on the clipboard"
  stop
fi
# Suggestions as "Ch" is typed, over the MPC's Distant.txt: one chosen with a
# click, one with Down and Return; the focus stays in the field.
fill 80 33 "$distant" 5   # pfMPCOrb
xdotool key Return
atspi wait "Done" || stop
type_search Ch
atspi suggestions "(2060) Chiron" "(10199) Chariklo" "(19521) Chaos" || stop
sleep 0.3
# The list is a window of its own under the field: the screen around both.
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "$((WIDTH + 40))x${HEIGHT}+${X}+${Y}" \
  "${screenshot%.png}-suggestions.png"
atspi check "focus=Search for" "Search for=Ch" || stop
read -r x y < <(atspi entry "(19521) Chaos") || stop
xdotool mousemove "$x" "$y" click 1
atspi wait "Match found" || stop
atspi check "Search for=19521" "Number=19521" "Name=Chaos" "focus=Search for" || stop
atspi suggestions || stop
type_search Ch
atspi suggestions "(2060) Chiron" "(10199) Chariklo" "(19521) Chaos" || stop
xdotool key Down Return
sleep 0.3
atspi check "Search for=2060" "Number=2060" "Name=Chiron" "focus=Search for" || stop
# Over NEA.txt: a number offers its object first; an entry longer than the
# field leaves the number in it, which Return searches again.
fill 80 33 "$eros" 5   # pfMPCOrb
xdotool key Return
atspi wait "Done" || stop
type_search 433
atspi suggestions "(433) Eros" || stop
type_search Huitz
atspi suggestions "(52387) Huitzilopochtli" || stop
xdotool key Down Return
atspi wait "Match found" || stop
atspi check "Search for=52387" "Number=52387" "Name=Huitzilopochtli" || stop
xdotool key Return
sleep 0.5
atspi wait "Match found" || stop
atspi check "Search for=52387" "Number=52387" "Name=Huitzilopochtli" || stop
close_and_wait 5 || stop
EOT

# The session bus and the accessibility services chatter as they start; what
# was said is shown where the run fails.
if ! xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
    dbus-run-session -- bash "$work/drive.sh" "$top/scripts/xvfb-helpers.sh" "$viewer" "$catalogue" \
    "$screenshot" "$(ago 2019-07-02)" "$(ago 2013-11-04)" "$distant" "$eros" >"$work/log" 2>&1; then
  grep -v -e 'Failed to set fd limit' -e 'XDG_RUNTIME_DIR' -e 'Activating service' \
    -e 'Successfully activated' -e 'SpiRegistry daemon' "$work/log" >&2 || true
  exit 1
fi
echo "xvfb-smoke: window opened with a path, searched with Return, read over AT-SPI with its" \
  "More panel, copied a line, offered and chose suggestions and closed; screenshots in" \
  "$screenshot, ${screenshot%.png}-more.png and ${screenshot%.png}-suggestions.png"
