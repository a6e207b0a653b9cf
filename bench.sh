#!/usr/bin/env bash
# Builds the games and prints each one's performance table (not a test).
# Each game's benchmark is <game folder>/bench/<program>_bench <run folder> <seconds>.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
setup_packages "${BASE_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
BUILD_DIR="$ROOT/build-bench"
cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DSNAKE_TESTS=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
trap 'stop_virtual_display; stop_run_tmp' EXIT
start_run_tmp "$BUILD_DIR/bench-tmp"
start_virtual_display "$RUN_TMP/xvfb"
export LIBGL_ALWAYS_SOFTWARE=1
seconds="${BENCH_SECONDS:-4}"
whole="${seconds%.*}"
for entry in island_game:zorvexa board_game:ondrik stadium_game:brisquel; do
  folder="${entry%%:*}"
  program="${entry#*:}"
  bench="$BUILD_DIR/$folder/bench/${program}_bench"
  [ -x "$bench" ] || continue
  echo
  echo "== ${program^}, Mesa software GL, $(nproc) cores"
  # Each benchmark bounds its own waits; this bound only keeps a broken one
  # from holding up the others.
  limit=$(( 300 + 40 * ${whole:-0} ))
  status=0
  timeout --kill-after=10 "$limit" "$bench" "$BUILD_DIR/run/$program" "$seconds" || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "${program^}: not measured: the benchmark did not end within $limit s"
  elif [ "$status" -ne 0 ]; then
    echo "${program^}: not measured: the benchmark ended with status $status"
  fi
done
