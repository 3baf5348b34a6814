#!/bin/sh
# Runs every libFuzzer target of a WOODHEW_FUZZ build for SECONDS each over its seeds.
BUILD=${1:-build-fuzz}
SECONDS_EACH=${2:-60}
cd "$(dirname "$0")/../.."
status=0
for bin in "$BUILD"/tests/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  corpus="$BUILD/fuzz-corpus/$name"
  mkdir -p "$corpus"
  echo "== $name ($SECONDS_EACH s)"
  "$bin" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 "$corpus" "tests/fuzz/seeds/$name" || status=1
done
exit $status
