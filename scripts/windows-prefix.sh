#!/usr/bin/env bash
# Builds what the Windows build links and does not come with Debian's mingw-w64:
# a static Qt 6 (Core, Gui, Widgets, Test; the windows, offscreen and minimal
# platform plugins), libdeflate and GoogleTest, from Debian's own sources, into
# one install prefix; and ERFA (a static library from Debian's source) with
# Boost's headers (those of the host's libboost-dev, which are the same for every
# platform) into a second, smaller one. The two paths are printed as the last
# line, as a CMake list:
#   scripts/windows-prefix.sh CACHE_FOLDER
# Each prefix is named after a hash of everything that goes into it (the source
# versions, the compiler, Qt's configure switches, the toolchain file, the
# recipe's version below) and is reused while that hash is unchanged: a new
# library in the second prefix leaves the long Qt build cached. The
# sources come from Debian's source packages through a private apt list: the
# system's apt configuration is left as it is. Two builds at once (two clones)
# take turns.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cache=${1:?usage: windows-prefix.sh CACHE_FOLDER}
jobs=${MPCORB_JOBS:-$(nproc)}
toolchain="$top/cmake/mingw-w64.cmake"
mkdir -p "$cache"
exec 9>"$cache/lock"
flock 9

# --- Debian's sources ----------------------------------------------------------
sources="$cache/sources"
fetch_sources() {  # fetch_sources PACKAGE...
  local apt="$sources/apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >"$apt/sources.list.d/debian.sources"
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/sources.list.d/debian.list"
  fi
  local private=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources.list.d"
                 -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
                 -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
  apt-get "${private[@]}" -qq update
  # apt has checked the files against the signed index; dpkg-source needs no keyring then.
  (cd "$sources" && apt-get "${private[@]}" -qq source --download-only "$@")
}
qt_sources=("$sources"/qt6-base_*.dsc "$sources"/libdeflate_*.dsc)
ls "${qt_sources[@]}" >/dev/null 2>&1 || fetch_sources qt6-base libdeflate
qt_sources=("$sources"/qt6-base_*.dsc "$sources"/libdeflate_*.dsc)
ls "$sources"/erfa_*.dsc >/dev/null 2>&1 || fetch_sources erfa

# --- Qt's configure switches ----------------------------------------------------
# Off: what the viewer does not use, and what Debian's tarball lacks (wintab, so no
# tablet events). OpenGL is off through its input (-no-opengl), which turns off
# Windows' dynamic OpenGL too. Direct2D stays (the DirectWrite font database needs
# it) but not its own plugin. No ICU for mingw: Qt compares with Windows' collation.
# FreeType is built only for the offscreen platform the window's tests run on.
qt_switches=(
  -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DINPUT_opengl=no -DFEATURE_tabletevent=OFF -DFEATURE_direct2d1_1=OFF -DFEATURE_icu=OFF
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF
)

# --- the prefix's name -----------------------------------------------------------
# Raised whenever the steps below change what they build.
recipe=1
key=$({ ls "${qt_sources[@]}" | xargs -n1 basename
        dpkg-query -W -f='${Version}\n' googletest qt6-base-dev-tools
        /usr/bin/x86_64-w64-mingw32-g++-posix --version | head -n1
        printf '%s\n' "${qt_switches[@]}" "$recipe"
        cat "$toolchain"; } | sha256sum | cut -c1-16)
prefix="$cache/prefix-$key"

unpack() {  # unpack PACKAGE FOLDER: Debian's source with Debian's patches applied
  local dsc
  dsc=$(ls "$sources/$1"_*.dsc | head -n1)
  dpkg-source --no-check -x "$dsc" "$work/$2" >/dev/null
}

# --- ERFA and Boost's headers: the second prefix ------------------------------------
# Raised whenever the steps below change what they build.
libraries_recipe=3
libraries_key=$({ ls "$sources"/erfa_*.dsc | xargs -n1 basename
                  dpkg-query -W -f='${Version}\n' libboost-dev
                  /usr/bin/x86_64-w64-mingw32-gcc-posix --version | head -n1
                  echo "$libraries_recipe"; } | sha256sum | cut -c1-16)
libraries="$cache/libraries-$libraries_key"
if [ ! -f "$libraries/complete" ]; then
  work="$cache/work-$libraries_key"
  rm -rf "$work" "$libraries"
  mkdir -p "$work"
  # The tarball has no build files mingw can use; its .c files compile as they
  # stand, but for the version numbers, which configure would write into
  # config.h: they are taken from configure.ac. t_*.c are ERFA's own test
  # programs, each with a main(), not part of the library.
  unpack erfa erfa
  version=$(sed -n 's/^AC_INIT(\[erfa\],\[\([0-9.]*\)\]).*/\1/p' "$work/erfa/configure.ac")
  sofa=$(sed -n 's/^AC_DEFINE(\[SOFA_VERSION\], \["\([0-9]*\)"\].*/\1/p' "$work/erfa/configure.ac")
  [ -n "$version" ] && [ -n "$sofa" ] ||
    { echo "windows-prefix: no version numbers in erfa's configure.ac" >&2; exit 1; }
  IFS=. read -r major minor micro <<<"$version"
  printf '#define %s %s\n' PACKAGE_VERSION "\"$version\"" PACKAGE_VERSION_MAJOR "$major" \
    PACKAGE_VERSION_MINOR "$minor" PACKAGE_VERSION_MICRO "$micro" SOFA_VERSION "\"$sofa\"" \
    >"$work/erfa/src/config.h"
  mkdir -p "$work/erfa/objects"
  find "$work/erfa/src" -name '*.c' ! -name 't_*.c' -print0 |
    xargs -0 -n 16 -P "$jobs" sh -c 'for file; do
      /usr/bin/x86_64-w64-mingw32-gcc-posix -O2 -DHAVE_CONFIG_H -I"$0/src" -c "$file" \
        -o "$0/objects/$(basename "$file" .c).o" || exit 255; done' "$work/erfa"
  /usr/bin/x86_64-w64-mingw32-ar rcs "$work/liberfa.a" "$work/erfa/objects"/*.o
  install -D -m644 "$work/liberfa.a" "$libraries/lib/liberfa.a"
  install -D -m644 -t "$libraries/include" "$work/erfa/src/erfa.h" "$work/erfa/src/erfam.h"
  # Its licence asks that a program built with it carry the licence.
  install -D -m644 "$work/erfa/LICENSE" "$libraries/share/licenses/erfa/LICENSE"
  # Boost alone, not the rest of the host's /usr/include, which is Linux's.
  ln -s /usr/include/boost "$libraries/include/boost"
  touch "$libraries/complete"
  rm -rf "$work"
fi

if [ -f "$prefix/complete" ]; then
  echo "$prefix;$libraries"
  exit 0
fi

work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"

# --- libdeflate: its own makefile builds the static library ----------------------
unpack libdeflate libdeflate
make -C "$work/libdeflate" -j"$jobs" CC=/usr/bin/x86_64-w64-mingw32-gcc-posix \
  AR=/usr/bin/x86_64-w64-mingw32-ar libdeflatestatic.lib >/dev/null
install -D -m644 "$work/libdeflate/libdeflatestatic.lib" "$prefix/lib/libdeflate.a"
install -D -m644 "$work/libdeflate/libdeflate.h" "$prefix/include/libdeflate.h"

# --- GoogleTest, from the source Debian installs with libgtest-dev ----------------
cmake -S /usr/src/googletest -B "$work/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$work/googletest" --parallel "$jobs" >/dev/null
cmake --install "$work/googletest" >/dev/null

# --- Qt ---------------------------------------------------------------------------
unpack qt6-base qtbase
cmake -S "$work/qtbase" -B "$work/qtbase-build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  "${qt_switches[@]}" >"$work/qt-configure.log" ||
  { tail -n 40 "$work/qt-configure.log" >&2; exit 1; }
cmake --build "$work/qtbase-build" --parallel "$jobs" >"$work/qt-build.log" ||
  { tail -n 40 "$work/qt-build.log" >&2; exit 1; }
cmake --install "$work/qtbase-build" >/dev/null

touch "$prefix/complete"
rm -rf "$work"
echo "$prefix;$libraries"
