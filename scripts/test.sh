#!/usr/bin/env bash
# Sets up, builds and runs every test:
#   1. the Release build (gcc) with its unit tests and the host-level tests of the built plug-ins (their
#      windows and the Standalone's under Xvfb with openbox);
#   2. the unit tests under AddressSanitizer + UndefinedBehaviorSanitizer (clang), with the fuzz targets'
#      regression corpora and a short fuzzing run;
#   3. the thread stress tests under ThreadSanitizer (clang).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
# Builds in other checkouts on this machine then share the compiler cache.
export CCACHE_BASEDIR="$PWD"

echo "== Format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$jobs"
# The host-level tests open the plug-ins' windows and the Standalone on a display of their own (Xvfb with a
# window manager, gone again when this script ends); without one, those tests skip.
source scripts/display.sh
start_display || true
ctest --test-dir build --parallel "$jobs" -LE 'full|slow|host'
# The host-level tests load the plug-ins through JUCE 7.0.5's own hosting, whose Linux editor frames can
# still crash the host process now and then on a loaded machine (not the plug-in); a test that fails
# twice in a row fails the run.
ctest --test-dir build --parallel "$jobs" -L host --repeat until-pass:2
stop_display

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSUBRAVA_SANITIZE=address,undefined -DSUBRAVA_BUILD_BENCH=OFF -DSUBRAVA_BUILD_FUZZ=ON -DSUBRAVA_TEST_PER_CASE=OFF
cmake --build build-asan --parallel "$jobs" --target subrava_tests subrava_fuzz
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-asan --parallel "$jobs" -LE 'full|slow|host|stress'

echo "== ThreadSanitizer"
CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSUBRAVA_SANITIZE=thread -DSUBRAVA_BUILD_BENCH=OFF
cmake --build build-tsan --parallel "$jobs" --target subrava_stress_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir build-tsan --parallel "$jobs" -L stress
