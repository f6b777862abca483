#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: a normal build, then a second build of the tests
# under AddressSanitizer and UndefinedBehaviorSanitizer. CHAINRUN_SKIP_SANITIZE=1 skips the second.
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
echo "== all tests passed"
