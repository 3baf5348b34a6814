#!/bin/sh
# Runs every benchmark binary of BUILD and prints each result next to its target.
# A benchmark states its own target through a counter named "target_ratio" (measured / target, so
# below 1 is within target); this script prints the table and never fails the build.
BUILD=${1:-build}
cd "$(dirname "$0")/.."
for bin in "$BUILD"/bench/*/bench_*; do
  [ -x "$bin" ] || continue
  echo "== $(basename "$bin")"
  "$bin" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
         --benchmark_display_aggregates_only=true 2>&1 | grep -v -E "^\*\*\*|^$"
done
