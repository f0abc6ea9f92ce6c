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
# No dialogs that offer to install wine's .NET and HTML engines.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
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

export QT_FORCE_STDERR_LOGGING=1
# The offscreen platform draws with FreeType, from wine's own fonts.
export QT_QPA_FONTDIR='Z:\usr\share\wine\fonts'
while IFS= read -r name; do
  export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_')
exec wine64 "$@"
