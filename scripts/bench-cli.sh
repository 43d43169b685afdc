#!/usr/bin/env bash
# Whole-process figures of the batch tool: each command runs RUNS times and the median wall time
# (and peak memory, where GNU time is installed) is printed beside its goal. The games come from
# the sample generator, made afresh in a temporary folder.
#   scripts/bench-cli.sh [BUILD_DIR]        RUNS=21 CPUS=0 (a CPU list for taskset) to pin
set -euo pipefail

build=${1:-build}
runs=${RUNS:-21}
cli="$build/halvorn-cli"
makegame="$build/halvorn-makegame"

# shellcheck source=scripts/bench-common.sh
source "$(dirname "$0")/bench-common.sh"
require_built bench-cli "$cli" "$makegame"
work=$(mktemp -d "${TMPDIR:-/tmp}/halvorn-bench-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
make_bench_games "$makegame" "$work"

pin=()
if [ -n "${CPUS:-}" ] && command -v taskset > /dev/null; then
  pin=(taskset -c "$CPUS")
fi

# Prints: name, median ms, goal ms, ratio, and the median peak in MB against its goal if given.
measure() {
  local name=$1 goal_ms=$2 goal_mb=$3
  shift 3
  local ms kb line
  ms=$(median_ms "$runs" "${pin[@]}" "$@")
  kb=$(median_peak_kb "${pin[@]}" "$@")
  line=$(awk -v n="$name" -v ms="$ms" -v g="$goal_ms" \
    'BEGIN { printf "%-34s %9.2f ms  goal %6s ms  x%5.2f", n, ms, g, (g > 0 ? ms / g : 0) }')
  if [ -n "$kb" ]; then
    line+=$(awk -v kb="$kb" -v g="$goal_mb" \
      'BEGIN { printf "   peak %6.1f MB", kb / 1024; if (g > 0) printf "  goal %s MB  x%4.2f", g, kb / 1024 / g }')
  fi
  echo "$line"
}

echo "halvorn-cli, median of $runs runs${CPUS:+ on CPUs $CPUS}"
measure "process start (--version)" 0 0 "$cli" --version
measure "tables, 945 planets" 100 60 "$cli" tables "$work/g945/Game.map"
measure "tables, 20000 planets" 100 60 "$cli" tables "$work/g20000/Game.map"
measure "tables --csv, 20000 planets" 0 0 "$cli" tables "$work/g20000/Game.map" --csv
measure "render --out x.png, 945 planets" 100 0 "$cli" render "$work/g945/Game.map" \
  --out "$work/map.png" --overlays biggest,universe,owned
measure "render --out x.bmp, 945 planets" 100 0 "$cli" render "$work/g945/Game.map" \
  --out "$work/map.bmp" --overlays biggest,universe,owned
