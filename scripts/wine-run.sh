#!/usr/bin/env bash
# Runs a Windows program under wine, as CTest's emulator and the scripts do:
#   scripts/wine-run.sh WINEPREFIX PROGRAM.exe [ARGUMENT...]
# The wine prefix (wine's C: drive and registry) is made on first use in the
# folder given, never in the user's home. wine hands Unix variables named QT_*
# to no Windows program: each is passed on as WINEQT_*, which wine gives the
# program as QT_*. Qt's messages, Qt Test's results among them, go to standard
# error rather than to the debugger.
set -euo pipefail
# wine takes only an absolute prefix.
export WINEPREFIX=$(realpath -m "${1:?usage: wine-run.sh WINEPREFIX PROGRAM [ARGUMENT...]}")
shift
export WINEDEBUG=${WINEDEBUG:--all}
# No dialogs that offer to install wine's .NET and HTML engines, and no menu
# entries for the programs in the user's home.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=}
export PATH="/usr/lib/wine:$PATH"   # Debian keeps wine64 there

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wine64 wineboot --init >/dev/null 2>&1
      wineserver --wait
    fi
  ) 9>"$WINEPREFIX.lock"
fi

# wine's own processes (its server, desktop and services) start with the first
# program and outlive it: started here on their own, they do not hold the
# caller's output open, for which CTest would wait.
wine64 wineboot.exe </dev/null >/dev/null 2>&1

export QT_FORCE_STDERR_LOGGING=1
# The offscreen platform draws with FreeType from a font folder: the DejaVu
# fonts, which the window's tests are drawn with on Linux too.
export QT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\dejavu'
while IFS= read -r name; do
  export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_')
exec wine64 "$@"
