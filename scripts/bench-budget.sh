#!/usr/bin/env bash
# The time budget of docs/architecture.md, one figure for each of its lines beside the budget,
# on the largest game the program is made for (945 planets, 16 players, 1600 light-years wide):
# loading it in the window, an overlay click to the painted map, a full redraw, the batch
# commands as whole processes (and the peak memory of tables), and the window shown after the
# program starts, timed under a virtual X server (left out without Xvfb, xauth and xdotool).
#   scripts/bench-budget.sh [BUILD_DIR]     RUNS=11 (runs of each whole-process figure)
set -euo pipefail

# The median time in ms from the start of the program to its main window being mapped on the
# X server of DISPLAY, over `runs` starts, the settings kept below `home`; each start is ended
# by its process id, after ten seconds at the latest. Nothing when the window never appeared.
window_start_ms() {
  local program=$1 home=$2 runs=$3 k start pid found deadline
  mkdir -p "$home/runtime"
  chmod 700 "$home/runtime"
  for ((k = 0; k < runs; k++)); do
    start=$EPOCHREALTIME
    HOME="$home" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=xcb "$program" > /dev/null 2>&1 &
    pid=$!
    found=""
    deadline=$((SECONDS + 10))
    while [ -z "$found" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$pid" 2> /dev/null; do
      found=$(xdotool search --onlyvisible --name '^Halvorn for Stars!   Version' 2> /dev/null |
        head -n 1) || true
    done
    [ -n "$found" ] && elapsed_ms "$start" "$EPOCHREALTIME" && echo
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
  done | median
}

# shellcheck source=scripts/bench-common.sh
source "$(dirname "$0")/bench-common.sh"
# Run by the script itself under the tests' virtual X server: scripts/bench-budget.sh
# --window-start PROGRAM HOME RUNS prints the median start time alone.
if [ "${1:-}" = --window-start ]; then
  window_start_ms "$2" "$3" "$4"
  exit 0
fi

build=${1:-build}
runs=${RUNS:-11}
require_built bench-budget "$build"/{halvorn,halvorn-cli,halvorn-makegame} \
  "$build"/bench/{window_tick_bench,scale_bench}

work=$(mktemp -d "${TMPDIR:-/tmp}/halvorn-bench-budget.XXXXXX")
trap 'rm -rf "$work"' EXIT
make_bench_games "$build/halvorn-makegame" "$work"

# A benchmark's figures as CSV on standard output, its own notes on standard error dropped.
bench_csv() {
  local program=$1 filter=$2
  shift 2
  "$build/bench/$program" --benchmark_filter="$filter" --benchmark_format=csv "$@" 2> /dev/null
}

# From CSV on standard input: the largest value of `column` over the rows whose name matches
# `pattern` (an awk regular expression).
csv_max() {
  awk -F, -v pattern="$1" -v column="$2" '
    NR == 1 { for (k = 1; k <= NF; k++) { name = $k; gsub(/"/, "", name); at[name] = k }; next }
    { row = $1; gsub(/"/, "", row) }
    row ~ pattern && (!found || $at[column] + 0 > best) { best = $at[column] + 0; found = 1 }
    END { if (found) print best }'
}

# Prints one budget line: what, the figure in ms, the budget in ms, and a note.
line() {
  awk -v what="$1" -v ms="$2" -v budget="$3" -v note="${4:-}" \
    'BEGIN { printf "  %-44s %8.2f ms  budget %5.1f ms  x%5.3f  %s\n", what, ms, budget, ms / budget, note }'
}

echo "Time budget (docs/architecture.md) on the 945-planet game of 16 players:"
load=$(bench_csv window_tick_bench 'BM_GenerationProgress/945' --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true | csv_max '_median$' load_ms)
line "loading the game in the window (median)" "$load" 100

ticks=$(bench_csv window_tick_bench 'BM_OverlayTick/945/')
click=$(csv_max '^BM_OverlayTick/945/' real_time <<< "$ticks")
worst=$(csv_max '^BM_OverlayTick/945/' worst_ms <<< "$ticks")
line "an overlay click to the painted map" "$click" 16.7 \
  "(the slowest button's mean; its worst tick $(printf %.2f "$worst") ms)"

redraw=$(bench_csv scale_bench 'BM_FullRedraw/945' | csv_max '^BM_FullRedraw/945' real_time)
line "a full redraw, every overlay" "$redraw" 50

cli=$build/halvorn-cli
map=$work/g945/Game.map
line "halvorn-cli tables, whole process (median)" "$(median_ms "$runs" "$cli" tables "$map")" 100
line "halvorn-cli render --out x.png (median)" \
  "$(median_ms "$runs" "$cli" render "$map" --out "$work/map.png" --overlays biggest,universe,owned)" 100
peak=$(median_peak_kb "$cli" tables "$map")
if [ -n "$peak" ]; then
  awk -v kb="$peak" 'BEGIN { printf "  %-44s %8.1f MB  budget %5.1f MB  x%5.3f\n",
    "halvorn-cli tables, peak resident", kb / 1024, 60, kb / 1024 / 60 }'
fi

if command -v Xvfb > /dev/null && command -v xauth > /dev/null && command -v xdotool > /dev/null; then
  # The server of the window tests: it picks a free display and is ready before the first start.
  shown=$("$(dirname "$0")/../tests/ui/with_xvfb.sh" bash "$0" --window-start "$build/halvorn" \
    "$work/home" "$runs" 2>&1) || true
  if [[ "$shown" =~ ^[0-9.]+$ ]]; then
    line "the window shown after start (median)" "$shown" 300
  else
    echo "  the window shown after start: the window did not appear${shown:+ ($shown)}"
  fi
else
  echo "  the window shown after start: not measured (needs Xvfb, xauth and xdotool)"
fi
