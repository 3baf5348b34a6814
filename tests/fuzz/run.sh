#!/bin/sh
# Runs every libFuzzer target of a WOODHEW_FUZZ build for SECONDS each, one worker, over its seeds
# (tests/fuzz/seeds/<target>) and its growing corpus, then prints per target the edges covered and
# the executions run. A crash input is left in the build's fuzz-artifacts folder: add it to the seeds.
BUILD=${1:-build-fuzz}
SECONDS_EACH=${2:-60}
cd "$(dirname "$0")/../.."
status=0
summary=""
for bin in "$BUILD"/tests/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  corpus="$BUILD/fuzz-corpus/$name"
  artifacts="$BUILD/fuzz-artifacts/$name/"
  log="$BUILD/fuzz-logs/$name.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  echo "== $name ($SECONDS_EACH s)"
  "$bin" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" "tests/fuzz/seeds/$name" >"$log" 2>&1 || { status=1; tail -30 "$log"; }
  edges=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | cut -d' ' -f2)
  line=$(printf '%-24s edges %6s  executions %10s' "$name" "${edges:-?}" "${execs:-?}")
  echo "$line"
  summary="$summary$line
"
done
echo "== per target"
printf '%s' "$summary"
exit $status
