#!/usr/bin/env bash
# Drives the Windows viewer under wine as a person would, in a virtual X server:
# starts mpcorb-viewer.exe with a real catalogue excerpt, types 433 into "Search
# for" and presses Return, saves a screenshot, then reads every field back by
# selecting it and copying it (wine shares the clipboard with X). Then it opens
# More, opens the Open dialog with the small button (Windows' own dialog, whose
# screenshot is saved beside the first), types the path of a second excerpt into
# its name box, presses Return, clicks Load, reads that excerpt's first record,
# saves the Position part's table of places through Windows' own Save dialog to
# a file it names and closes the window with its Close button. Fails when a window does not
# appear or close, when a field does not show what the catalogue holds, or when
# the wine prefix's registry (user.reg, system.reg, userdef.reg) holds a key after
# the run that it did not hold before: the viewer writes nothing. Keys are
# compared, not bytes: wine itself rewrites the files' timestamps.
#
#   scripts/wine-xvfb-smoke.sh SCREENSHOT.png VIEWER.exe [WINEPREFIX]
#
# WINEPREFIX defaults to wine/ beside the viewer's bin/ folder. Where the real
# excerpts in ../shared/data/real are absent the script exits with 77, which
# CTest counts as skipped.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
screenshot=$(realpath -m "${1:?usage: wine-xvfb-smoke.sh SCREENSHOT.png VIEWER.exe [WINEPREFIX]}")
viewer=$(realpath -m "${2:?usage: wine-xvfb-smoke.sh SCREENSHOT.png VIEWER.exe [WINEPREFIX]}")
prefix=$(realpath -m "${3:-$(dirname "$viewer")/../wine}")
data=${MPCORB_SHARED_DATA_DIR:-$top/../shared/data/real}
catalogue=$data/NEA_2019-07_cut.txt
second=$data/nebulosa.ts_MPCORB.dat
if [ ! -f "$catalogue" ] || [ ! -f "$second" ]; then
  echo "wine-xvfb-smoke: skipped: no catalogue excerpts in $data" >&2
  exit 77
fi
[ -f "$viewer" ] || { echo "wine-xvfb-smoke: no viewer at $viewer (build it first)" >&2; exit 1; }
for tool in xvfb-run xdotool xclip import; do
  command -v "$tool" >/dev/null ||
    { echo "wine-xvfb-smoke: $tool is missing (scripts/install-deps.sh --windows)" >&2; exit 1; }
done
mkdir -p "$(dirname "$screenshot")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs inside the virtual X server. No window manager: the window has no frame
# and coordinates are those of its client area, as the window's layout gives them.
cat > "$work/drive.sh" <<'EOT'
set -euo pipefail
top=$1 prefix=$2 viewer=$3 catalogue=$4 screenshot=$5 second=$6 csv=$7
source "$top/scripts/xvfb-helpers.sh"
xvfb_name=wine-xvfb-smoke
run() { "$top/scripts/wine-run.sh" "$prefix" "$@"; }
path=$(run winepath.exe -w "$catalogue" 2>/dev/null | tr -d '\r')
run "$viewer" "$path" &
pid=$!
stop() { run wineserver.exe -k 2>/dev/null || true; kill "$pid" 2>/dev/null || true; exit 1; }
window=$(find_window 60) || { say "the window did not appear"; stop; }
# copied X Y: the text of the field at X, Y of the client area, selected and copied.
copied() {
  # xclip stays to serve the empty text: it must not hold this function's output.
  printf '' | xclip -selection clipboard >/dev/null 2>&1
  click "$1" "$2"
  sleep 0.2
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}
# The catalogue loads once the window shows: 433 Eros is its first record (the
# MPC's NEA file has no object 1).
for _ in $(seq 100); do
  [ "$(copied 140 185)" = 433 ] && break
  sleep 0.2
done
# A name no object has empties the fields: what shows next is the search's answer.
search Nosuchname
sleep 1
[ -z "$(copied 140 185)" ] || { say "a search without a match left 433"; stop; }
search 433
sleep 1
import -window "$window" "$screenshot"
wrong=0
expect() {  # expect NAME TOP VALUE: the field of that top edge holds VALUE
  local shown
  shown=$(copied 140 $(($2 + 9)))
  if [ "$shown" != "$3" ]; then
    say "$1 shows '$shown', expected '$3'"
    wrong=1
  fi
}
expect "Search for" 101 "433"
expect Number 176 433;           expect Name 202 Eros
expect H 227 11.16;              expect G 253 0.46
expect "Mean Anom" 278 84.17190; expect "Arg Per" 304 178.83549
expect "Asc Node" 329 304.30424; expect "Orb Inc" 355 10.82858
expect "Orb Ec" 380 0.2227385;   expect "SM Axis" 406 1.4581823
expect "Daily Mo" 431 0.55973997; expect "Osc Date" 457 2458666.5
[ "$wrong" -eq 0 ] || stop

click 56 500   # btnMore, "&More >>"
sleep 1
# The Open dialog: its name box has the focus as it opens, with the name in File
# offered. The typed path takes its place; Return confirms it, and it then
# stands in File for Load.
click 187 33   # OvcAttachedButton1, beside File
dialog=$(find_window 30 '^Open$') || { say "the Open dialog did not appear"; stop; }
sleep 1
import -window "$dialog" "${screenshot%.png}-open-dialog.png"
secondPath=$(run winepath.exe -w "$second" 2>/dev/null | tr -d '\r')
xdotool key ctrl+a
xdotool type --delay 20 "$secondPath"
xdotool key Return
dialog_gone() { ! xdotool search --onlyvisible --name '^Open$' >/dev/null 2>&1; }
until_true 10 dialog_gone || { say "the Open dialog did not close on Return"; stop; }
shown=$(copied 97 33)
[ "$shown" = "$secondPath" ] || { say "File shows '$shown' after the dialog, expected '$secondPath'"; stop; }
click 56 60    # btnLoad
for _ in $(seq 50); do
  [ "$(copied 140 185)" = 1 ] && break
  sleep 0.2
done
expect Number 176 1; expect Name 202 Ceres; expect "Osc Date" 457 2460800.5
[ "$wrong" -eq 0 ] || stop

# The table of places saved through Windows' own Save dialog: the one file the
# program writes, where the user names it.
click 262 500  # btnPosition, "&Position..."
find_window 30 '^Position' >/dev/null || { say "the Position part did not appear"; stop; }
sleep 1
xdotool key alt+m   # btnMake, "&Make table"
save_dialog() { xdotool search --onlyvisible --name '^Save the table as CSV$' >/dev/null 2>&1; }
# Save as CSV... is enabled once the table is shown.
ask_save() { xdotool key alt+s; sleep 0.5; save_dialog; }
until_true 30 ask_save || { say "the Save dialog did not appear"; stop; }
sleep 1
csvPath=$(run winepath.exe -w "$csv" 2>/dev/null | tr -d '\r')
xdotool key ctrl+a
xdotool type --delay 20 "$csvPath"
xdotool key Return
csv_written() { [ -s "$csv" ]; }
until_true 10 csv_written || { say "no table was written to $csv"; stop; }
header=$(head -n1 "$csv" | tr -d '\r')
[ "${header%%,*}" = "Time (UTC)" ] || { say "the table's header reads '$header'"; stop; }
xdotool key Escape  # the Position part closes
sleep 1
close_and_wait 10 || stop
EOT

# registry_keys: every key of the prefix's registry, one a line, sorted.
registry_keys() {
  local file
  for file in user.reg system.reg userdef.reg; do
    if [ -f "$prefix/$file" ]; then sed -n 's/^\(\[.*\]\) [0-9]*$/\1/p' "$prefix/$file"; fi
  done | LC_ALL=C sort -u
}
# wine writes its registry files as its server ends, a few seconds after the
# last program.
registry_written() { WINEPREFIX="$prefix" timeout 60 /usr/lib/wine/wineserver -w || true; }
"$top/scripts/wine-run.sh" "$prefix" wineboot.exe
# Windows' Open dialog reads the Explorer's settings under this key, which every
# Windows profile holds and a new wine prefix does not: wine's dialog makes it
# on first use. Made here, it is part of the prefix before the run.
"$top/scripts/wine-run.sh" "$prefix" reg.exe add \
  'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced' /f >/dev/null
registry_written
registry_keys >"$work/keys-before"

if ! xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
    bash "$work/drive.sh" "$top" "$prefix" "$viewer" "$catalogue" "$screenshot" "$second" \
      "$work/places.csv" \
    >"$work/log" 2>&1; then
  cat "$work/log" >&2
  exit 1
fi
registry_written
added=$(registry_keys | LC_ALL=C comm -13 "$work/keys-before" -)
if [ -n "$added" ]; then
  echo "wine-xvfb-smoke: the viewer added registry keys:" >&2
  echo "$added" >&2
  exit 1
fi
echo "wine-xvfb-smoke: the window under wine loaded, searched with Return, showed 433 Eros," \
  "opened More, loaded a path typed into the Open dialog, saved the table of places through" \
  "the Save dialog, closed and added no registry" \
  "key; screenshots in $screenshot and ${screenshot%.png}-open-dialog.png"
