#!/usr/bin/env bash
# Builds the island game and prints its performance table (not a test).
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
setup_packages "${BASE_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
BUILD_DIR="$ROOT/build-bench"
cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DSNAKE_TESTS=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target zorvexa_bench zorvexa
start_virtual_display
trap stop_virtual_display EXIT
export LIBGL_ALWAYS_SOFTWARE=1
echo "Zorvexa at 1280x720, Mesa software GL, $(nproc) cores"
"$BUILD_DIR/island_game/bench/zorvexa_bench" "$BUILD_DIR/run/zorvexa" "${BENCH_SECONDS:-4}"
