#!/usr/bin/env bash
# Drives the real viewer's Position part as a person would, in a virtual X
# server, and reads it as assistive tools do: starts the viewer with a site and
# a catalogue holding (1) Ceres of epoch 2020-05-31, opens the More panel and
# clicks Position..., types 2022-06-10T00:00:00 into "Time (UTC)" and presses
# Return, reads RA, Dec (from the site) and the site's Altitude over AT-SPI,
# makes the table of places with Alt+M and saves a screenshot. Fails where the
# part does not open, where RA or Dec lies farther from JPL Horizons' published
# geocentric place for that time (../shared/data/ephemeris) than 1" and the
# site's parallax, or, with the probe given, where they are not the probe's
# place from the same site for the same record and time, as the part rounds it.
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
if [ ! -f "$records" ] || [ ! -f "$published" ]; then
  echo "xvfb-position: skipped: no Ceres record or ephemeris in $data" >&2
  exit 77
fi
[ -x "$viewer" ] || { echo "xvfb-position: no viewer at $viewer (build it first)" >&2; exit 1; }
for tool in xvfb-run xdotool import dbus-run-session dbus-send; do
  command -v "$tool" >/dev/null ||
    { echo "xvfb-position: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
"$python" -c 'import pyatspi' 2>/dev/null ||
  { echo "xvfb-position: python3-pyatspi is missing (scripts/install-deps.sh)" >&2; exit 1; }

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
if [ -x "$probe" ] &&
  "$probe" position --site 11.57,48.14,520 "$catalogue" 1 "$time_typed" >"$work/probe" 2>/dev/null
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
start_on_the_bus --site 11.57,48.14,520 "$catalogue" || stop
click 56 500    # btnMore, "&More >>"
sleep 0.5
click 262 500   # btnPosition, "&Position..."
part=$(find_window 20 '^Position') || { say "the Position part did not appear"; stop; }
xdotool windowfocus --sync "$part"
title="Position of (1) Ceres"
atspi --window "$title" read "RA (ICRS, from the site)" >/dev/null || stop
# The time field has the focus as the part opens.
xdotool key ctrl+a
xdotool type --delay 20 "$time_typed"
xdotool key Return
until_true 20 atspi --window "$title" check "Time (UTC)=${time_typed/T/ }" 2>/dev/null ||
  { say "the typed time was not taken"; stop; }
# The table of places beside it, from Alt+M ("&Make table").
xdotool key alt+m
sleep 1
import -window "$part" "$screenshot"
{
  atspi --window "$title" read "RA (ICRS, from the site)"
  atspi --window "$title" read "Dec (ICRS, from the site)"
  atspi --window "$title" read Altitude
} >"$out" || stop
atspi --window "$title" check "Object=(1) Ceres" "Site=11.57,48.14,520" || stop
xdotool key Escape
sleep 0.3
xdotool windowfocus --sync "$window"
close_and_wait 5 || stop
EOT

if ! xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
    dbus-run-session -- bash "$work/drive.sh" "$top/scripts/xvfb-helpers.sh" "$viewer" \
    "$catalogue" "$screenshot" "$time_typed" "$work/shown" >"$work/log" 2>&1; then
  grep -v -e 'Failed to set fd limit' -e 'XDG_RUNTIME_DIR' -e 'Activating service' \
    -e 'Successfully activated' -e 'SpiRegistry daemon' "$work/log" >&2 || true
  exit 1
fi

# RA "hh mm ss.ss" and Dec "+dd mm ss.s" as shown from the site, against the
# published geocentric place (1" and the site's parallax, 8.794"/delta at most)
# and the probe's from the same site (the part's rounding: 0.075 s of time, 0.05").
"$python" - "$work/shown" "$ra_published" "$dec_published" "$ra_probe" "$dec_probe" <<'EOT'
import math, sys
shown, ra_pub, dec_pub, ra_probe, dec_probe = sys.argv[1:]
ra_text, dec_text, altitude = open(shown).read().splitlines()[:3]
def sexagesimal(text, scale):
    whole, minutes, seconds = text.split()
    value = abs(float(whole)) + float(minutes) / 60 + float(seconds) / 3600
    return (-value if whole.startswith("-") else value) * scale
ra, dec = sexagesimal(ra_text, 15), sexagesimal(dec_text, 1)
def off(ra_deg, dec_deg):
    return 3600 * math.hypot((ra - ra_deg) * math.cos(math.radians(dec)), dec - dec_deg), \
           3600 * abs(ra - ra_deg), 3600 * abs(dec - dec_deg)
published, _, _ = off(float(ra_pub), float(dec_pub))
print(f'xvfb-position: RA {ra_text}, Dec {dec_text}, altitude {altitude}; '
      f'{published:.2f}" from JPL Horizons')
failed = published >= 1.0 + 8.794 / 3.517
if ra_probe != "-":
    _, ra_off, dec_off = off(float(ra_probe), float(dec_probe))
    print(f'xvfb-position: the probe says RA {ra_probe}, Dec {dec_probe}')
    failed |= ra_off > 0.075 * 15 + 0.01 or dec_off > 0.05 + 0.01
sys.exit(1 if failed else 0)
EOT
echo "xvfb-position: the part opened from the More panel, took a typed time with Return and" \
  "showed its place over AT-SPI; screenshot in $screenshot"
