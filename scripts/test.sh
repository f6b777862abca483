#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: a normal build, then a second build of the tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, then, where clang is installed, a short
# fuzzing run of the content loader and of the input-script reader.
#   CHAINRUN_SKIP_SANITIZE=1   skips the sanitizer build
#   CHAINRUN_SKIP_FUZZ=1       skips the fuzzing
#   CHAINRUN_FUZZ_SECONDS=N    fuzzes each target N seconds (default 60), for longer runs
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # Window tests need a display; xvfb-run gives them one on machines without.
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$dir" -j "$jobs" --output-on-failure
  else
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure
  fi
}

echo "== tests"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ "${CHAINRUN_SKIP_SANITIZE:-0}" != 1 ]; then
  echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCHAINRUN_SANITIZE=ON -DCHAINRUN_BENCH=OFF -DCHAINRUN_WINDOW=OFF
fi
if [ "${CHAINRUN_SKIP_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null; then
  seconds=${CHAINRUN_FUZZ_SECONDS:-60}
  echo "== fuzzing the content loader and the input-script reader, ${seconds} s each"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCHAINRUN_FUZZ=ON -DCHAINRUN_BENCH=OFF -DCHAINRUN_WINDOW=OFF >/dev/null
  cmake --build build-fuzz -j "$jobs" --target fuzz_content fuzz_input_script
  # The corpus grows in build-fuzz/corpus between runs, seeded each time from the shipped files;
  # a crashing input is kept in build-fuzz/crashes.
  fuzz() {
    local name=$1; shift
    mkdir -p "build-fuzz/corpus/$name" build-fuzz/crashes
    if ! timeout $((seconds + 300)) "build-fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=30 \
      -rss_limit_mb=2048 -artifact_prefix=build-fuzz/crashes/"$name"- "build-fuzz/corpus/$name" "$@" \
      >"build-fuzz/$name.log" 2>&1; then
      tail -n 60 "build-fuzz/$name.log"
      echo "fuzz_$name failed; its input is kept in build-fuzz/crashes"
      return 1
    fi
    grep -E '^Done [0-9]+ runs' "build-fuzz/$name.log"
  }
  fuzz content content/scenes content/templates
  fuzz input_script content/inputs
fi
echo "== all tests passed"
