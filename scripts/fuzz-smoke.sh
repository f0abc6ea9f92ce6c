#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one,
# as many at once as the machine has cores, for FUZZ_SECONDS (30 unless set) from a corpus made at run time:
# fuzz/seeds and, where present, the real catalogue excerpts in ../shared.
# Exits non-zero when a fuzzer finds a crash, a hang or a failed property; the
# input that did it is kept in build-fuzz/findings/.
#
#   FUZZ_SECONDS=3600 scripts/fuzz-smoke.sh      one hour for each fuzzer
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
seconds=${FUZZ_SECONDS:-30}
real_data=${MPCORB_SHARED_DATA_DIR:-"$top/../shared/data/real"}

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMPCORB_BUILD_FUZZERS=ON -DMPCORB_BUILD_WINDOW=OFF >/dev/null
cmake --build "$build" --target fuzzers --parallel "$(nproc)"

# Seeds are made afresh each run; what the fuzzers find is kept between runs.
python3 "$top/fuzz/make_corpus.py" "$top/fuzz/seeds" "$real_data" "$build/corpus/seeds"
mkdir -p "$build/findings" "$build/logs"

# As many fuzzers run at once as the machine has cores, each for its full time:
# more would share the cores and each would fuzz less than it says.
jobs=$(nproc)
fuzzers=("$build"/bin/fuzz-*)
failed=0

# report NAME: waits for NAME's fuzzer and says what it found.
report() {
  local name=$1 pid=$2
  if wait "$pid"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.log")
    printf '%-26s ok    %12s executions in %s s\n' "$name" "$runs" "$seconds"
  else
    failed=1
    printf '%-26s FOUND something; log: %s\n' "$name" "$build/logs/$name.log"
    printf '  to run the input again: %s %s\n' "$build/bin/$name" "$build/findings/$name-*"
    grep -E -A3 'property failed|ERROR: |SUMMARY: |Test unit written' "$build/logs/$name.log" \
      | head -40 || true
  fi
}

for ((first = 0; first < ${#fuzzers[@]}; first += jobs)); do
  names=()
  pids=()
  for fuzzer in "${fuzzers[@]:first:jobs}"; do
    name=$(basename "$fuzzer")
    mkdir -p "$build/corpus/found/$name"
    # A single input that takes 10 s is a hang; the leak check stays on.
    "$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$name-" \
      "$build/corpus/found/$name" "$build/corpus/seeds/$name" >"$build/logs/$name.log" 2>&1 &
    names+=("$name")
    pids+=("$!")
  done
  for i in "${!names[@]}"; do
    report "${names[$i]}" "${pids[$i]}"
  done
done
exit "$failed"
