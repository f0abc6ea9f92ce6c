#!/usr/bin/env bash
# Drives the real viewer's file dialog in a virtual X server, without a window
# manager and under openbox where it is installed:
#  - picks the catalogue as a person would: the small button beside File, the
#    file name typed into the dialog (its completion list opens), Return, then
#    one click on Load. The dialog and its list must be gone after Return, that
#    Return must not reach the window, and the one click must load (Name reads
#    "Ceres"); closed with its Close button, the viewer must have written
#    nothing in a home of its own;
#  - under LANG=de_DE.UTF-8 the dialog must read German (its title "Öffnen");
#  - at scale 2 on a 1024 x 768 screen, and at scale 1 on a 1024 x 560 one, the
#    window's frame, title bar included, must begin on the screen;
#  - a message box must stand, frame included, in the middle of the screen.
# Screenshots of each step are left in FOLDER to look at.
#
#   scripts/xvfb-file-dialog.sh [FOLDER [VIEWER]]
#
# FOLDER defaults to build/xvfb-file-dialog, VIEWER to build/bin/mpcorb-viewer.
# The catalogue is the real excerpt of objects 1 to 10 from ../shared/data/real,
# or where that is absent one written by mpcorb-generate beside VIEWER.
# Exits with 77 (skipped) where a tool it needs is missing. ONLY_WM=none or
# ONLY_WM=openbox runs the checks under the one only.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
shots=$(realpath -m "${1:-$top/build/xvfb-file-dialog}")
viewer=$(realpath -m "${2:-$top/build/bin/mpcorb-viewer}")
data=${MPCORB_SHARED_DATA_DIR:-$top/../shared/data/real}

[ -x "$viewer" ] || { echo "xvfb-file-dialog: no viewer at $viewer (build it first)" >&2; exit 1; }
for tool in xvfb-run xdotool xwininfo xprop xclip import convert; do
  command -v "$tool" >/dev/null ||
    { echo "xvfb-file-dialog: skipped, $tool is missing (scripts/install-deps.sh)" >&2; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
catalogue=$work/MPCORB.DAT
excerpt=$data/assembled/header2026_plus_nebulosa10_LF.DAT
if [ -f "$excerpt" ]; then
  cp "$excerpt" "$catalogue"
elif [ -x "$(dirname "$viewer")/mpcorb-generate" ]; then
  "$(dirname "$viewer")/mpcorb-generate" 10 "$catalogue" >/dev/null
else
  echo "xvfb-file-dialog: skipped, no catalogue excerpt and no mpcorb-generate" >&2
  exit 77
fi
mkdir -p "$shots"
rm -f "$shots"/*.png

# Runs inside the virtual X server: drive.sh WM CHECK, with WM "none" or
# "openbox" and CHECK one of "pick", "german", "placement", "box".
cat > "$work/drive.sh" <<'EOT'
set -euo pipefail
helpers=$1 wm=$2 check=$3 viewer=$4 folder=$5 shots=$6
shift 6                        # the rest: the viewer's environment, NAME=VALUE
source "$helpers"
xvfb_name="xvfb-file-dialog ($wm, $check)"
fail() { say "$@"; exit 1; }
if [ "$wm" = openbox ]; then
  openbox >/dev/null 2>&1 &
  # Wait until it manages the screen, or the window could open unmanaged.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
fi
cd "$folder"   # the dialog opens on the working folder while File is empty
mkdir -p -m 700 "$folder/runtime"
home=$folder/homes/$wm-$check   # the viewer's own, empty: it must stay so
rm -rf "$home"
mkdir -p "$home"
XDG_RUNTIME_DIR=$folder/runtime HOME=$home \
  env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME "$@" "$viewer" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(find_window 60) || fail "the window did not appear"
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
shot() { import -window root "$shots/$1.png"; }
# The viewer's windows on the screen: the main window, its dialog, the completion list.
shown() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
at_least() { [ "$(shown)" -ge "$1" ]; }
open_dialog() {
  click 186 33                 # OvcAttachedButton1, beside File
  until_true 15 at_least 2 || fail "the file dialog did not open"
  sleep 1                      # the dialog lists the folder
}
# frame WINDOW: frame_left, frame_top, frame_width, frame_height of the window
# with the frame the window manager put around it.
frame() {
  local info extents left=0 right=0 top=0 bottom=0
  info=$(xwininfo -id "$1")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' || true)
  [ -n "$extents" ] && IFS=', ' read -r left right top bottom <<<"$extents"
  frame_left=$(( $(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") - left ))
  frame_top=$(( $(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info") - top ))
  frame_width=$(( $(sed -n 's/.*Width: *//p' <<<"$info") + left + right ))
  frame_height=$(( $(sed -n 's/.*Height: *//p' <<<"$info") + top + bottom ))
  echo "xvfb-file-dialog ($wm, $check): frame ${frame_width}x$frame_height+$frame_left+$frame_top"
}
# True where the client area's rectangle W x H + X + Y holds one colour only.
status_panel=215x17+3+524      # inside Panel1's bevels
not() { ! "$@"; }
plain() {
  import -window "$window" "$folder/window.png"
  local spread
  spread=$(convert "$folder/window.png" -crop "$1" +repage -format '%[fx:standard_deviation]' info:)
  [ "$spread" = 0 ]
}

case $check in
pick)
  open_dialog
  xdotool type --delay 60 "MPCORB.DAT"
  until_true 10 at_least 3 || fail "typing opened no completion list, so nothing was tried"
  sleep 0.5
  shot "pick-$wm-1-typed"
  xdotool key Return
  until_true 10 not at_least 2 || fail "the dialog did not close on Return"
  sleep 1                      # time for anything left behind to show
  shot "pick-$wm-2-after-return"
  [ "$(shown)" -eq 1 ] || fail "$(shown) windows after Return: the dialog left something on screen"
  # Nothing of the Return reached the window: no load ran, Panel1 is still empty.
  plain "$status_panel" || fail "the status panel is not empty after Return"
  click 56 60                  # btnLoad, once
  sleep 0.4
  until_true 15 not plain "$status_panel" ||
    fail "the status panel is still empty after one click on Load"
  sleep 0.5
  shot "pick-$wm-3-loaded"
  # The keyboard's focus went with the dialog; back to the window for the copy.
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  click 147 211                # pfName
  sleep 0.4
  xdotool key ctrl+a ctrl+c
  name_is_ceres() {
    name=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
    [ "$name" = Ceres ]
  }
  until_true 10 name_is_ceres || fail "Name reads '$name' after one click on Load, not Ceres"
  close_and_wait 15 || exit 1
  written=$(find "$home" -mindepth 1)
  [ -z "$written" ] || fail "the viewer wrote in its home: $written"
  ;;
german)
  open_dialog
  shot "german-$wm-dialog"
  dialog=$(xdotool search --onlyvisible --pid "$pid" | grep -vx "$window" | head -n1)
  title=$(xdotool getwindowname "$dialog")
  [ "$title" = "Öffnen" ] || fail "the dialog's title is '$title', not Öffnen"
  xdotool key Escape
  ;;
placement)
  shot "placement-$wm-$(xwininfo -root | sed -n 's/.*-geometry \([0-9x]*\).*/\1/p')"
  frame "$window"
  [ "$frame_top" -ge 0 ] || fail "the frame begins at y $frame_top, above the screen"
  [ "$frame_left" -ge 0 ] || fail "the frame begins at x $frame_left, left of the screen"
  ;;
box)
  click 56 136                 # btnSearch with no search text: a plain message box
  until_true 15 at_least 2 || fail "no message box"
  sleep 0.5
  shot "box-$wm"
  box=$(xdotool search --onlyvisible --pid "$pid" | grep -vx "$window" | head -n1)
  [ -n "$box" ] || fail "no message box"
  frame "$box"
  off_x=$(( (2 * frame_left + frame_width) / 2 - 512 ))
  off_y=$(( (2 * frame_top + frame_height) / 2 - 384 ))
  [ "${off_x#-}" -le 1 ] && [ "${off_y#-}" -le 1 ] ||
    fail "the box's centre is $off_x, $off_y px off the screen's"
  ;;
esac
EOT

managers=(none)
if command -v openbox >/dev/null; then
  managers+=(openbox)
else
  echo "xvfb-file-dialog: no openbox; the window is driven without a window manager only" >&2
fi
run() {  # run WM CHECK SCREEN [NAME=VALUE...]: the viewer's environment
  local wm=$1 check=$2 screen=$3
  shift 3
  xvfb-run -a -s "-screen 0 ${screen}x24 -dpi 96" \
    bash "$work/drive.sh" "$top/scripts/xvfb-helpers.sh" "$wm" "$check" "$viewer" "$work" \
    "$shots" "$@"
}
for wm in ${ONLY_WM:-"${managers[@]}"}; do
  run "$wm" pick 1024x768 LC_ALL=C.UTF-8 LANG=C.UTF-8
  run "$wm" german 1024x768 LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 LANGUAGE=de
  run "$wm" placement 1024x768 LC_ALL=C.UTF-8 QT_SCALE_FACTOR=2
  # The client area fits, the frame around it only just does not.
  run "$wm" placement 1024x560 LC_ALL=C.UTF-8
  run "$wm" box 1024x768 LC_ALL=C.UTF-8
done
echo "xvfb-file-dialog: picked and loaded with one click, German dialog, window on screen" \
  "at scale 2, box centred; screenshots in $shots"
