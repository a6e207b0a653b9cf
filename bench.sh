#!/usr/bin/env bash
# Builds the games and prints each one's performance table (not a test).
# Each game's benchmark is <game folder>/bench/<program>_bench <run folder> <seconds>.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
setup_packages "${BASE_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
BUILD_DIR="$ROOT/build-bench"
cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DSNAKE_TESTS=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
start_virtual_display
trap stop_virtual_display EXIT
export LIBGL_ALWAYS_SOFTWARE=1
for entry in island_game:zorvexa board_game:ondrik stadium_game:brisquel; do
  folder="${entry%%:*}"
  program="${entry#*:}"
  bench="$BUILD_DIR/$folder/bench/${program}_bench"
  [ -x "$bench" ] || continue
  echo
  echo "== ${program^}, Mesa software GL, $(nproc) cores"
  "$bench" "$BUILD_DIR/run/$program" "${BENCH_SECONDS:-4}"
done
