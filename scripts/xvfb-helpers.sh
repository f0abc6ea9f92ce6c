# What the scripts that drive the viewer in a virtual X server (xvfb-smoke.sh,
# xvfb-position.sh, xvfb-orbit.sh, xvfb-objects.sh, xvfb-file-dialog.sh,
# wine-xvfb-smoke.sh)
# each do the same way. Sourced by the part of each that runs inside the
# server, with no window manager or with one:
#
#   source "$helpers"
#
# Before it uses these, the script names itself in `xvfb_name` (its messages
# begin with it), keeps the viewer's process id in `pid` and the main window's
# id, once it shows, in `window` (start_on_the_bus does both). Points are those
# of a window's client area, as the window's layout gives them; each function
# that fails says why on standard error and returns false, so that a caller can
# write `|| stop`.

xvfb_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Debian's Python, which has the AT-SPI bindings.
xvfb_python=/usr/bin/python3

# Points of the main window's controls that more than one script uses.
search_field_point=(80 111)   # pfSearch, "Search for"
close_button_point=(149 500)  # BitBtn1, "&Close"

# say MESSAGE...: the message on standard error, after the script's name.
say() { echo "$xvfb_name: $*" >&2; }

# require_files WHAT FILE...: exits with 77, which CTest counts as skipped,
# saying that WHAT is absent, where one of the files the script reads from
# outside the project (the real catalogue excerpts) is missing.
require_files() {
  local what=$1 file
  shift
  for file in "$@"; do
    [ -f "$file" ] || { say "skipped: no $what"; exit 77; }
  done
}

# require_viewer VIEWER: exits with 1 where the viewer is not built.
require_viewer() { [ -x "$1" ] || { say "no viewer at $1 (build it first)"; exit 1; }; }

# require_tools TOOL...: exits with 1, naming it, where a tool the script
# needs or Python's AT-SPI bindings are missing. Its outer part may call it
# before the server starts, having sourced this file and set `xvfb_name`.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { say "$tool is missing (scripts/install-deps.sh)"; exit 1; }
  done
  "$xvfb_python" -c 'import pyatspi' 2>/dev/null ||
    { say "python3-pyatspi is missing (scripts/install-deps.sh)"; exit 1; }
}

# until_true SECONDS COMMAND...: true once COMMAND succeeds, false after
# SECONDS. A sanitizer build takes its time over each step.
until_true() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# find_window SECONDS [TITLE]: prints the id of the viewer's window whose
# title matches TITLE, a regular expression ("^MPCORB Data$", the main window,
# unless given), once it shows; false where none has shown after SECONDS.
find_window() {
  local found
  found=$(timeout "$1" xdotool search --sync --onlyvisible --name "${2:-^MPCORB Data\$}" |
    head -n1) && [ -n "$found" ] || return 1
  echo "$found"
}

# start_on_the_bus ARGUMENT...: starts the viewer (the script's `viewer`) with
# ARGUMENT... on the session's accessibility bus, which Qt joins only where it
# is up when the program starts, and keeps its process id in `pid` and its main
# window in `window`. True once the status reads "Done".
start_on_the_bus() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$viewer" "$@" &
  pid=$!
  window=$(find_window 20) || { say "the window did not appear"; return 1; }
  xdotool windowfocus --sync "$window"
  atspi wait "Done"
}
# stop: the viewer ended and the script failed.
stop() { kill "$pid" 2>/dev/null || true; exit 1; }

# click_in WINDOW X Y: one click of the left button at X, Y of WINDOW.
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# click X Y: one click at X, Y of the main window.
click() { click_in "$window" "$1" "$2"; }

# fill X Y TEXT [DELAY]: TEXT typed into the main window's field at X, Y in
# place of what it held, DELAY milliseconds (20 unless given) between keys.
fill() {
  click "$1" "$2"
  sleep 0.3
  xdotool key ctrl+a
  xdotool type --delay "${4:-20}" "$3"
}

# type_search TEXT: TEXT typed into "Search for" in place of what it held.
type_search() { fill "${search_field_point[@]}" "$1"; }
# search TEXT: TEXT typed into "Search for", then Return.
search() {
  type_search "$1"
  xdotool key Return
}

# close_and_wait SECONDS: clicks Close and waits up to SECONDS for the viewer
# to end. True where it ended with status 0; false where it ended with another
# or is still running.
close_and_wait() {
  click "${close_button_point[@]}"
  local status
  if until_true "$1" ended; then
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || say "the viewer ended with status $status"
    return "$status"
  fi
  say "the window did not close"
  return 1
}
ended() { ! kill -0 "$pid" 2>/dev/null; }

# atspi [--window TITLE] COMMAND ARGUMENT...: reads the viewer's windows over
# AT-SPI, as assistive tools do (scripts/xvfb-atspi.py says what it reads).
# Qt joins the accessibility bus only where the bus is up when the program
# starts, and only with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 in its environment.
atspi() { "$xvfb_python" "$xvfb_scripts/xvfb-atspi.py" "$@"; }
