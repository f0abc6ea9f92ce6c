#!/usr/bin/env bash
# Drives the real viewer's Position part as a person would, in a virtual X
# server, and reads it as assistive tools do: starts the viewer in a home of
# its own with a catalogue holding (1) Ceres of epoch 2020-05-31, opens the
# More panel and clicks Position..., types 2022-06-10T00:00:00 into "Time (UTC)"
# and presses Return, reads RA and Dec over AT-SPI, types the site
# "48.14N 11.57E 520m" and the time zone "Europe/Berlin", reads the local time,
# the constellation, the elongation, the Sun's altitude, the night's events and
# the altitude plot's description, makes the table of places with Alt+M and
# saves a screenshot. Then it starts the viewer again in the same home: the
# site and zone must come back from the settings file, the one file written.
# Fails where the part does not open, where RA or Dec lies 1" or more from JPL
# Horizons' published place for that time (../shared/data/ephemeris), or, with
# the probe given, where they are not the probe's place for the same record
# and time, as the part rounds it.
#
#   scripts/xvfb-position.sh [SCREENSHOT.png [VIEWER [PROBE]]]
#
# SCREENSHOT defaults to build/screenshot-position.png, VIEWER to
# build/bin/mpcorb-viewer, PROBE to build/bin/catalogue-probe (left out where
# it has no position command). Where the shared data is absent the script
# exits with 77, which CTest counts as skipped.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
screenshot=$(realpath -m "${1:-$top/build/screenshot-position.png}")
viewer=$(realpath -m "${2:-$top/build/bin/mpcorb-viewer}")
probe=$(realpath -m "${3:-$top/build/bin/catalogue-probe}")
data=${MPCORB_SHARED_DATA_DIR:-$top/../shared/data/real}
python=/usr/bin/python3

records=$data/skyfield_MPCORB.excerpt.DAT
published=$data/../ephemeris/horizons_ceres_2022.tsv
source "$top/scripts/xvfb-helpers.sh"
xvfb_name=xvfb-position
require_files "Ceres record or ephemeris in $data" "$records" "$published"
require_viewer "$viewer"
require_tools xvfb-run xdotool import dbus-run-session dbus-send

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
catalogue=$work/MPCORB.DAT
grep -m1 '^00001 ' "$records" >"$catalogue"
mkdir -p "$(dirname "$screenshot")"
time_typed=2022-06-10T00:00:00
# Horizons' row for that time: RA and Dec in degrees.
read -r ra_published dec_published < <(awk -F '\t' '$1 == "2459740.5" { print $2, $3 }' \
  "$published")
# The probe's place, where the probe has the position command.
ra_probe=- dec_probe=-
if [ -x "$probe" ] && "$probe" position "$catalogue" 1 "$time_typed" >"$work/probe" 2>/dev/null
then
  read -r _ ra_probe dec_probe _ <"$work/probe"
fi

# Inside the virtual X server, with no window manager: points are those of
# the client area.
cat > "$work/drive.sh" <<'EOT'
set -euo pipefail
helpers=$1 viewer=$2 catalogue=$3 screenshot=$4 time_typed=$5 out=$6
source "$helpers"
xvfb_name=xvfb-position
site_typed="48.14N 11.57E 520m"
title="Position of (1) Ceres"
# open_part CAPTION: the part opened, its RA (named CAPTION) shown.
open_part() {
  click 56 500    # btnMore, "&More >>"
  sleep 0.5
  click 262 500   # btnPosition, "&Position..."
  part=$(find_window 20 '^Position') || { say "the Position part did not appear"; stop; }
  xdotool windowfocus --sync "$part"
  atspi --window "$title" read "$1" >/dev/null || stop
}
close_viewer() {
  xdotool key Escape
  sleep 0.3
  xdotool windowfocus --sync "$window"
  close_and_wait 5 || stop
}
# type_into NAME TEXT: Tab from the field with the focus to the one named NAME
# (at most six steps), its text replaced by TEXT and Return pressed.
type_into() {
  local step
  for step in 1 2 3 4 5 6; do
    atspi --window "$title" check "focus=$1" 2>/dev/null && break
    xdotool key Tab
  done
  atspi --window "$title" check "focus=$1" || { say "no field $1 by Tab"; stop; }
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return
}

start_on_the_bus "$catalogue" || stop
open_part "RA (ICRS, geocentric)"
# The time field has the focus as the part opens.
xdotool key ctrl+a
xdotool type --delay 20 "$time_typed"
xdotool key Return
until_true 20 atspi --window "$title" check "Time (UTC)=${time_typed/T/ }" 2>/dev/null ||
  { say "the typed time was not taken"; stop; }
# The place from the Earth's centre, before a site is set.
{
  atspi --window "$title" read "RA (ICRS, geocentric)"
  atspi --window "$title" read "Dec (ICRS, geocentric)"
} >"$out" || stop
type_into Site "$site_typed"
type_into "Time zone" Europe/Berlin
until_true 20 atspi --window "$title" check "Local time=2022-06-10 02:00:00 CEST" 2>/dev/null ||
  { say "the zone's local time did not show"; stop; }
atspi --window "$title" check "Constellation=Gemini (Gem)" "Site=$site_typed" || stop
{
  for name in Altitude "Sun altitude" Elongation Rises Transits Sets; do
    echo "$name: $(atspi --window "$title" read "$name")"
  done
  echo "Plot: $(atspi --window "$title" description "Altitude through the night")"
} >>"$out" || stop
grep -q "^Plot: Altitude of (1) Ceres from sunset " "$out" || { cat "$out" >&2; false; } ||
  { say "the plot does not describe the night"; stop; }
# The table of places beside it, from Alt+M ("&Make table").
xdotool key alt+m
sleep 1
import -window "$part" "$screenshot"
close_viewer

# The next run finds the site and zone kept.
start_on_the_bus "$catalogue" || stop
# With the site kept the place is seen from it, and the caption says so.
open_part "RA (ICRS, from the site)"
atspi --window "$title" check "Site=$site_typed" "Time zone=Europe/Berlin" ||
  { say "the site and zone were not kept"; stop; }
atspi --window "$title" read Rises >/dev/null || stop
close_viewer
EOT

home=$work/home
mkdir -p "$home"
if ! HOME=$home xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
    env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    dbus-run-session -- bash "$work/drive.sh" "$top/scripts/xvfb-helpers.sh" "$viewer" \
    "$catalogue" "$screenshot" "$time_typed" "$work/shown" >"$work/log" 2>&1; then
  grep -v -e 'Failed to set fd limit' -e 'XDG_RUNTIME_DIR' -e 'Activating service' \
    -e 'Successfully activated' -e 'SpiRegistry daemon' "$work/log" >&2 || true
  exit 1
fi
# What the two runs wrote in the home: the settings file alone, the two values in it.
kept=$home/.config/mpcorb-viewer/mpcorb-viewer.ini
written=$(cd "$home" && find . -type f ! -path './.cache/*' | sort)
if [ "$written" != "./.config/mpcorb-viewer/mpcorb-viewer.ini" ] ||
    ! grep -qx 'site=48.14N 11.57E 520m' "$kept" || ! grep -qx 'timeZone=Europe/Berlin' "$kept"
then
  echo "xvfb-position: the home holds: $written" >&2
  [ -f "$kept" ] && cat "$kept" >&2
  exit 1
fi
sed -n '3,$p' "$work/shown" | sed 's/^/xvfb-position: /'

# RA "hh mm ss.ss" and Dec "+dd mm ss.s" as shown, against the published place
# (1") and the probe's (the part's rounding: 0.075 s of time, 0.05").
"$python" - "$work/shown" "$ra_published" "$dec_published" "$ra_probe" "$dec_probe" <<'EOT'
import math, sys
shown, ra_pub, dec_pub, ra_probe, dec_probe = sys.argv[1:]
ra_text, dec_text = open(shown).read().splitlines()[:2]
def sexagesimal(text, scale):
    whole, minutes, seconds = text.split()
    value = abs(float(whole)) + float(minutes) / 60 + float(seconds) / 3600
    return (-value if whole.startswith("-") else value) * scale
ra, dec = sexagesimal(ra_text, 15), sexagesimal(dec_text, 1)
def off(ra_deg, dec_deg):
    return 3600 * math.hypot((ra - ra_deg) * math.cos(math.radians(dec)), dec - dec_deg), \
           3600 * abs(ra - ra_deg), 3600 * abs(dec - dec_deg)
published, _, _ = off(float(ra_pub), float(dec_pub))
print(f'xvfb-position: RA {ra_text}, Dec {dec_text}; {published:.2f}" from JPL Horizons')
failed = published >= 1.0
if ra_probe != "-":
    _, ra_off, dec_off = off(float(ra_probe), float(dec_probe))
    print(f'xvfb-position: the probe says RA {ra_probe}, Dec {dec_probe}')
    failed |= ra_off > 0.075 * 15 + 0.01 or dec_off > 0.05 + 0.01
sys.exit(1 if failed else 0)
EOT
echo "xvfb-position: the part opened from the More panel, took a typed time, site and zone," \
  "showed its place and the night over AT-SPI and kept the site and zone for the next run;" \
  "screenshot in $screenshot"
