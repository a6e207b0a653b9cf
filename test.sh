#!/usr/bin/env bash
# Set up, build and run every test: unit and end-to-end tests under a virtual
# X server, then the sanitizer build and the fuzzers.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

FUZZ_SECONDS="${FUZZ_SECONDS:-40}"
start_time=$(date +%s)

setup_packages "${BASE_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

# What the build and the tests write outside the build folders (sessions of
# the end-to-end tests, scratch files, compiler temporaries) goes to this
# run's own folder, removed at the end even after a test killed on time-out.
trap 'stop_virtual_display; stop_run_tmp' EXIT
start_run_tmp "$BUILD_DIR/test-tmp"

echo "== Building"
setup_build "$BUILD_DIR" -DSNAKE_TESTS=ON

# The unit tests draw on a virtual display of this run's own, with Mesa's
# software GL; each end-to-end test starts a server of its own.
start_virtual_display "$RUN_TMP/xvfb"
echo "== Virtual display $DISPLAY (Xvfb, pid $XVFB_PID)"
export LIBGL_ALWAYS_SOFTWARE=1

echo "== Unit and end-to-end tests"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 600

echo "== Sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer)"
ASAN_DIR="$ROOT/build-asan"
setup_build "$ASAN_DIR" -DSNAKE_TESTS=ON -DSNAKE_SANITIZE=ON
# Leaks are checked once, by the leak test below, with the system libraries'
# own allocations suppressed.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$ASAN_DIR" --output-on-failure -j "$JOBS" --timeout 900 -L "unit|sanitizer"

echo "== Leak check (repeated sessions under LeakSanitizer)"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp" \
  ctest --test-dir "$ASAN_DIR" --output-on-failure --timeout 900 -R "^Leaks\."

echo "== Fuzzing"
FUZZ_DIR="$ROOT/build-fuzz"
CC=clang CXX=clang++ setup_build "$FUZZ_DIR" -DSNAKE_TESTS=OFF -DSNAKE_FUZZ=ON
"$ROOT/scripts/run_fuzzers.sh" "$FUZZ_DIR" "$FUZZ_SECONDS"

echo "== All tests passed in $(( $(date +%s) - start_time )) s"
