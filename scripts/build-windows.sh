#!/usr/bin/env bash
# Builds the viewer and catalogue-probe for 64-bit Windows on Debian 12, each one
# statically linked .exe that needs only Windows' own DLLs, and packs them with
# the licence and a read-me into a zip, whose path is the last line printed:
#   scripts/build-windows.sh [FOLDER [CMAKE OPTIONS...]]
# FOLDER is build-windows/ unless told; -DBUILD_TESTING=ON builds the tests too
# (run under wine by CTest). Qt, libdeflate, ERFA and GoogleTest for Windows are
# built from Debian's sources once, into a cache folder outside the clone
# (MPCORB_WINDOWS_CACHE, else ~/.cache/mpcorb-viewer/windows), and reused.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
folder=$(realpath -m "${1:-$top/build-windows}")
shift || true
cache=${MPCORB_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mpcorb-viewer/windows}
jobs=${MPCORB_JOBS:-$(nproc)}

bash "$top/scripts/install-deps.sh" --windows
prefixes=$(MPCORB_JOBS=$jobs bash "$top/scripts/windows-prefix.sh" "$cache" | tail -n1)

# A build folder configured with other prefixes keeps what it found in them, as
# CMake caches it: it is configured afresh.
if [ -f "$folder/CMakeCache.txt" ] &&
    ! grep -qxF "MPCORB_WINDOWS_PREFIX:UNINITIALIZED=$prefixes" "$folder/CMakeCache.txt"; then
  rm "$folder/CMakeCache.txt"
fi

# Release (-O3), as Qt for Windows is built. g++ 12 at -O3 takes some copies
# inside std::string for overlapping ones (GCC bug 105329): that warning is off.
cmake -S "$top" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="-Wno-restrict" -DMPCORB_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64.cmake" -DMPCORB_WINDOWS_PREFIX="$prefixes" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$top/scripts/wine-run.sh;$folder/wine" \
  -DBUILD_TESTING=OFF "$@" >/dev/null
cmake --build "$folder" --parallel "$jobs"

# One file each: nothing but Windows' own DLLs may be named as imports, by the
# programs and by the check of the libraries they link (ERFA, Boost.Odeint).
programs=("$folder/bin/mpcorb-viewer.exe" "$folder/bin/catalogue-probe.exe")
checked=("${programs[@]}")
[ -f "$folder/bin/libraries-tests.exe" ] && checked+=("$folder/bin/libraries-tests.exe")
for program in "${checked[@]}"; do
  imports=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
  foreign=$(grep -viE '^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|imm32|'`
    `'winmm|ws2_32|uxtheme|dwmapi|version|shlwapi|shcore|setupapi|netapi32|userenv|wtsapi32|'`
    `'d3d9|d3d11|dxgi|d2d1|dwrite|authz|psapi|msvcrt|api-ms-win-[a-z0-9-]+)\.dll$' \
    <<<"$imports" || true)
  if [ -n "$foreign" ]; then
    echo "$(basename "$program") needs DLLs that are not Windows' own: $foreign" >&2
    exit 1
  fi
done

package="$folder/package/mpcorb-viewer-windows"
rm -rf "$package" "$package.zip"
mkdir -p "$package"
for program in "${programs[@]}"; do
  x86_64-w64-mingw32-strip -o "$package/$(basename "$program")" "$program"
done
# Qt's translations, read from beside the program.
cp -r "$folder/bin/translations" "$package/translations"
cp "$top/LICENSE" "$package/LICENSE.txt"
cp "${prefixes#*;}/share/licenses/erfa/LICENSE" "$package/LICENSE-ERFA.txt"
cp "$top/packaging/windows/README.txt" "$package/README.txt"
(cd "$folder/package" && zip -qr -X "$package.zip" "$(basename "$package")")
echo "$package.zip"
