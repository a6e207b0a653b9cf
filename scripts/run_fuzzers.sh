#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, nproc at a time.
# A target <game>/fuzz/fuzz_<name> starts from the seeds in
# <game>/fuzz/corpus_<name> of the source tree.
# Usage: scripts/run_fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
seconds="${2:-40}"
slots="$(nproc)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

pids=()
names=()
for exe in "$build"/*/fuzz/fuzz_*; do
  [ -x "$exe" ] && [ -f "$exe" ] || continue
  game="$(basename "$(dirname "$(dirname "$exe")")")"
  target="$(basename "$exe")"
  name="$game/$target"
  seeds="$ROOT/$game/fuzz/corpus_${target#fuzz_}"
  dir="$work/$game-$target"
  mkdir -p "$dir/corpus" "$dir/run"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$dir/corpus/"
  # Never more fuzzers at once than cores.
  while [ "$(jobs -rp | wc -l)" -ge "$slots" ]; do sleep 1; done
  (cd "$dir/run" && ASAN_OPTIONS="detect_leaks=0" \
    "$exe" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$dir/" "$dir/corpus" >"$dir/log.txt" 2>&1) &
  pids+=($!)
  names+=("$name")
done

status=0
for i in "${!pids[@]}"; do
  dir="$work/${names[$i]/\//-}"
  if wait "${pids[$i]}"; then
    runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$dir/log.txt" | grep -Eo '[0-9]+$' || echo "?")
    echo "${names[$i]}: no crash in ${seconds} s (${runs} inputs)"
  else
    echo "${names[$i]}: FAILED" >&2
    tail -60 "$dir/log.txt" >&2
    for crash in "$dir"/crash-* "$dir"/timeout-* "$dir"/oom-*; do
      [ -e "$crash" ] && { echo "reproducer: $crash" >&2; base64 "$crash" | head -40 >&2; }
    done
    status=1
  fi
done
[ ${#pids[@]} -gt 0 ] || { echo "no fuzz targets built" >&2; exit 1; }
exit $status
