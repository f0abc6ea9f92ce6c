#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the normal build's test
# suite (the window under Xvfb included), then, unless --quick is given, the
# Debian package made and checked by Debian's tools, the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, a short run of each fuzzer,
# and the Windows build with its tests run under wine (the real viewer included).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
quick=false
[ "${1:-}" = "--quick" ] && quick=true

"$top/scripts/install-deps.sh"
jobs=$(nproc)

"$top/scripts/build.sh" "$top/build"
ctest --test-dir "$top/build" --output-on-failure --parallel "$jobs"
$quick && exit 0

package=$("$top/scripts/package-deb.sh" | tail -n1)
"$top/scripts/check-deb.sh" "$package"
"$top/scripts/sanitizer-tests.sh"
"$top/scripts/fuzz-smoke.sh"
# The first run builds Qt for Windows into a cache folder outside the clone.
"$top/scripts/build-windows.sh" "$top/build-windows" -DBUILD_TESTING=ON
# wine's prefix is made before the tests are listed: that takes longer than
# CTest gives a listing.
"$top/scripts/wine-run.sh" "$top/build-windows/wine" wineboot.exe
# Under load wine now and then fails to start a program, which then prints
# nothing: a test that fails is run once more, and fails the run if it fails again.
ctest --test-dir "$top/build-windows" --output-on-failure --parallel "$jobs" --repeat until-pass:2
echo "All tests passed."
