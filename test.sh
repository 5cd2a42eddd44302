#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a plain build, a sanitizer
# build (AddressSanitizer and UndefinedBehaviorSanitizer), and bounded fuzz runs.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# ctest reports a test whose suite set-up failed as skipped; no test here skips on purpose.
run_ctest() {
  local log
  log=$(mktemp)
  ctest "$@" | tee "$log"
  if grep -q '(Skipped)' "$log"; then
    echo "test.sh: tests were skipped (a failed suite set-up)" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
run_ctest --test-dir build -j "$jobs" --output-on-failure --timeout 300

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DARD_SANITIZE=ON -DARD_BENCH=OFF >/dev/null
cmake --build build-san -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_ctest --test-dir build-san -j "$jobs" --output-on-failure --timeout 600

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DARD_FUZZ=ON -DARD_TESTS=OFF -DARD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs"
fuzz/run_all.sh build-fuzz "${ARD_FUZZ_SECONDS:-60}"
echo "test.sh: all tests passed"
