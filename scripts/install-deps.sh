#!/usr/bin/env bash
# Installs the Debian 12 packages the viewer, its tests and its benchmark need,
# where they are missing; with --windows, those the Windows build and its tests
# under wine need. Runs apt-get as root, through sudo for other users.
set -euo pipefail

if [ "${1:-}" = "--windows" ]; then
  packages=(
    cmake ninja-build
    # the compilers, windres and objdump for 64-bit Windows, and zlib built for it
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
    binutils-mingw-w64-x86-64 libz-mingw-w64-dev
    # Qt for Windows runs the host's moc, rcc and uic of the same version
    qt6-base-dev qt6-base-dev-tools
    # Debian's sources of Qt, libdeflate and ERFA, unpacked; GoogleTest's source;
    # Boost's headers (the integrator), which are the same for every platform
    dpkg-dev xz-utils googletest libboost-dev
    # Qt's own texts in the user's language, carried in the zip
    qt6-translations-l10n
    # the zip, and the Windows programs run under wine in a virtual X server
    zip wine64 wine fonts-wine fonts-dejavu-core xvfb xauth xdotool xclip imagemagick
  )
else
packages=(
  # build
  g++ cmake ninja-build pkg-config
  # the window
  qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core libicu-dev
  # Qt's own texts (the file dialog's) in the user's language
  qt6-translations-l10n
  # compressed catalogues
  libdeflate-dev zlib1g-dev
  # where an object is: the Earth, the planets, time scales; the integrator
  liberfa-dev libboost-dev
  # tests, benchmarks, fuzzing
  libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  # the window as a person drives it: a real X server, input and a screenshot,
  # also inside a window manager's frame, reading a field through the clipboard,
  # and what assistive tools read of it over AT-SPI on a session bus of its own
  xvfb xauth xdotool x11-utils imagemagick openbox xclip
  python3-pyatspi at-spi2-core dbus-daemon dbus-bin
  # the Debian package and Debian's checkers of it, and a file manager's view of
  # its file types
  dpkg-dev file lintian desktop-file-utils appstream
  shared-mime-info xdg-utils libfile-mimeinfo-perl
  # the benchmark command: timings, the plot, the library astronomers script with
  time gzip gnuplot-nox python3 python3-skyfield python3-pandas
)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please install as root: apt-get install ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
