#!/usr/bin/env bash
# Builds the viewer in Release, with Debian's own compiler and linker flags, in
# its own build folder (build-deb/), and makes its Debian package with CPack.
# Prints the package's path as its last line.
#
#   scripts/package-deb.sh [BUILD FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build-deb}")

# Debian's hardening in full: bind now and position-independent code too.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Only the viewer and the package's documents are built: the package holds nothing else.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMPCORB_WERROR=ON \
  -DBUILD_TESTING=OFF -DMPCORB_BUILD_WINDOW=ON -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" --target mpcorb-viewer package-documents --parallel "$(nproc)" >&2

rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package") >&2
shopt -s nullglob
debs=("$build"/package/mpcorb-viewer_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "package-deb: expected one package in $build/package" >&2; exit 1; }
echo "${debs[0]}"
