#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs the whole test suite there, the window tests included
# (each runs offscreen, or under Xvfb, as it is registered). Any report fails
# the run. Leaks are reported for our code only: those inside Qt and the
# libraries under it are suppressed by scripts/lsan-suppressions.txt.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-asan"

"$top/scripts/build.sh" "$build" -DMPCORB_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo

# No strict_string_checks: it takes strndup's bound for a NUL the caller never
# promised, and libxkbcommon relies on that bound when Qt connects to X11.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1
export LSAN_OPTIONS=suppressions="$top/scripts/lsan-suppressions.txt":print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
