#!/usr/bin/env bash
# Drives the real viewer's Objects part as a person would, in a virtual X
# server: starts the viewer with a catalogue of twelve records, opens the part
# with Ctrl+L, types conditions and Return, reads the count and the table over
# AT-SPI, clicks the H column's header twice, chooses a row with Tab, Down and
# Return and checks that the main window shows it as a search would, copies the
# list with Alt+L and reads the clipboard and saves a screenshot. Then the sky:
# types a time, a site and "V:..12 alt:20..", clicks the V column's header,
# chooses the second row and checks the main window shows it, and saves a
# second screenshot. Closes the part with Escape and the viewer with Close, and
# checks that the site typed is the only thing kept in the home. Fails where a
# window does not appear or close, or a figure is not the one expected.
#
#   scripts/xvfb-objects.sh [SCREENSHOT [VIEWER]]
#
# SCREENSHOT defaults to build/objects.png, the sky's beside it with "-sky"
# before ".png"; VIEWER to build/bin/mpcorb-viewer.
# Where the real excerpts in ../shared/data/real are absent it exits with 77,
# which CTest counts as skipped.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
screenshot=$(realpath -m "${1:-$top/build/objects.png}")
viewer=$(realpath -m "${2:-$top/build/bin/mpcorb-viewer}")
data=${MPCORB_SHARED_DATA_DIR:-$top/../shared/data/real}

first_ten=$data/assembled/header2026_plus_nebulosa10_LF.DAT
eros=$data/NEA_2019-07_cut.txt
distant=$data/Distant_2019-05.txt
source "$top/scripts/xvfb-helpers.sh"
xvfb_name=xvfb-objects
require_files "catalogue excerpts in $data" "$first_ten" "$eros" "$distant"
require_viewer "$viewer"
require_tools xvfb-run xdotool xclip import dbus-run-session dbus-send

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
catalogue=$work/MPCORB.DAT
cat "$first_ten" > "$catalogue"
grep -m1 '^00433 ' "$eros" >> "$catalogue"
grep -m1 '^90377 ' "$distant" >> "$catalogue"
mkdir -p "$(dirname "$screenshot")"

cat > "$work/drive.sh" <<'EOT'
set -euo pipefail
helpers=$1 viewer=$2 catalogue=$3 screenshot=$4
source "$helpers"
xvfb_name=xvfb-objects
start_on_the_bus -platform xcb "$catalogue" || stop
xdotool key ctrl+l
objects=$(find_window 20 '^Objects$') || { say "Ctrl+L opened no Objects part"; stop; }
xdotool windowmove --sync "$window" 0 0
xdotool windowmove --sync "$objects" 0 560
xdotool windowfocus --sync "$objects"
atspi --window Objects shows "label 12 of 12 objects=" "table Objects=12" || stop
# The conditions field has the focus as the part opens.
xdotool type --delay 20 "H:..6 a:2.5.."
xdotool key Return
atspi --window Objects shows "label 5 of 12 objects=" "table Objects=5" || stop
read -r x y < <(atspi --window Objects point "table column header" H) || stop
xdotool mousemove "$x" "$y" click 1
sleep 0.5
xdotool mousemove "$x" "$y" click 1
sleep 0.5
# Sorted by H, descending: the faintest of the five first, (3) Juno second.
xdotool windowfocus --sync "$objects"
xdotool key alt+c Tab Down Return
atspi wait "Match found" || stop
shown=$(atspi read Name) || stop
xdotool windowfocus --sync "$objects"
xdotool key alt+l
sleep 0.3
timeout 5 xclip -selection clipboard -o > "$xvfb_work/copied"
head -n 1 "$xvfb_work/copied" | grep -q $'^Object\tH\ta\te\tincl\tq\ttype$' ||
  { say "Copy list put $(head -c 200 "$xvfb_work/copied") on the clipboard"; stop; }
[ "$(wc -l < "$xvfb_work/copied")" -eq 6 ] || { say "the copied list is not 5 rows"; stop; }
second=$(sed -n 3p "$xvfb_work/copied" | cut -f 1)
[ "$second" = "$shown" ] || [[ "$second" == *") $shown" ]] ||
  { say "the row chosen was $second, the main window shows $shown"; stop; }
sort -t $'\t' -k 2,2gr -s <(tail -n +2 "$xvfb_work/copied") |
  cmp -s - <(tail -n +2 "$xvfb_work/copied") || { say "the list is not by H, descending"; stop; }
sleep 0.3
import -window "$objects" "$screenshot"

# The sky at a time, from a site: four of the twelve brighter than V 12 and 20
# degrees up, (4) Vesta the brightest and (9) Metis the next.
xdotool windowfocus --sync "$objects"
xdotool key alt+t ctrl+a
xdotool type --delay 20 "2026-09-15 22:00"
xdotool key Return alt+i ctrl+a
xdotool type --delay 20 "48.14N 11.57E 520m"
xdotool key Return alt+c ctrl+a
xdotool type --delay 20 "V:..12 alt:20.."
xdotool key Return
atspi --window Objects shows "label 4 of 12 objects=" "table Objects=4" || stop
atspi --window Objects check "Time (UTC)=2026-09-15 22:00:00" "Site=48.14N 11.57E 520m" || stop
read -r x y < <(atspi --window Objects point "table column header" V) || stop
xdotool mousemove "$x" "$y" click 1
sleep 0.5
xdotool windowfocus --sync "$objects"
xdotool key alt+c Tab Down Return
atspi wait "Match found" || stop
atspi check "Name=Metis" || { say "the second row by V is not (9) Metis"; stop; }
xdotool windowfocus --sync "$objects"
sleep 0.3
import -window "$objects" "${screenshot%.png}-sky.png"
xdotool key Escape
until_true 5 bash -c '! xdotool search --onlyvisible --name "^Objects$" >/dev/null' ||
  { say "Escape did not close the Objects part"; stop; }
xdotool windowfocus --sync "$window"
close_and_wait 5 || stop
EOT

home=$work/home
mkdir -p "$home"
if ! HOME=$home xvfb-run -a -s "-screen 0 1280x1200x24 -dpi 96" \
    env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    dbus-run-session -- env xvfb_work="$work" bash "$work/drive.sh" \
    "$top/scripts/xvfb-helpers.sh" "$viewer" "$catalogue" "$screenshot" >"$work/log" 2>&1; then
  grep -v -e 'Failed to set fd limit' -e 'XDG_RUNTIME_DIR' -e 'Activating service' \
    -e 'Successfully activated' -e 'SpiRegistry daemon' "$work/log" >&2 || true
  exit 1
fi
# The site typed in the part is kept for the next run, as the Position part keeps one.
written=$(cd "$home" && find . -type f ! -path './.cache/*' | sort)
if [ "$written" != "./.config/mpcorb-viewer/mpcorb-viewer.ini" ] ||
    ! grep -qx 'site=48.14N 11.57E 520m' "$home/.config/mpcorb-viewer/mpcorb-viewer.ini"; then
  echo "xvfb-objects: the home holds: $written" >&2
  exit 1
fi
echo "xvfb-objects: conditions applied, a header clicked twice, a row shown in the main" \
  "window and the list copied; the sky listed at a time from a site, sorted by V and a row" \
  "shown; screenshots in $screenshot and ${screenshot%.png}-sky.png"
