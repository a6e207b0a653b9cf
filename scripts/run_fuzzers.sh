#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, in parallel.
# Usage: scripts/run_fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
seconds="${2:-40}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

pids=()
names=()
for exe in "$build"/island_game/fuzz/fuzz_*; do
  [ -x "$exe" ] || continue
  name="$(basename "$exe")"
  seeds="$ROOT/island_game/fuzz/corpus_${name#fuzz_}"
  mkdir -p "$work/$name/corpus" "$work/$name/run"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work/$name/corpus/"
  (cd "$work/$name/run" && ASAN_OPTIONS="detect_leaks=0" \
    "$exe" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$work/$name/" "$work/$name/corpus" >"$work/$name/log.txt" 2>&1) &
  pids+=($!)
  names+=("$name")
done

status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$work/${names[$i]}/log.txt" | grep -Eo '[0-9]+$' || echo "?")
    echo "${names[$i]}: no crash in ${seconds} s (${runs} inputs)"
  else
    echo "${names[$i]}: FAILED" >&2
    tail -60 "$work/${names[$i]}/log.txt" >&2
    for crash in "$work/${names[$i]}"/crash-* "$work/${names[$i]}"/timeout-* "$work/${names[$i]}"/oom-*; do
      [ -e "$crash" ] && { echo "reproducer: $crash" >&2; base64 "$crash" | head -40 >&2; }
    done
    status=1
  fi
done
[ ${#pids[@]} -gt 0 ] || { echo "no fuzz targets built" >&2; exit 1; }
exit $status
