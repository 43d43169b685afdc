# shellcheck shell=bash
# Shell functions of the whole-process benchmarks (scripts/bench-cli.sh, scripts/bench-budget.sh).

# Stops the script `name` unless every tool (a path) is built.
require_built() {
  local name=$1 tool
  shift
  for tool in "$@"; do
    [ -x "$tool" ] || { echo "$name: $tool is not built" >&2; exit 1; }
  done
}

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Milliseconds from one $EPOCHREALTIME to another.
elapsed_ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b - a) * 1000 }'; }

# The median wall time in ms of `runs` runs of a command, its output dropped.
median_ms() {
  local runs=$1
  shift
  local k start
  for ((k = 0; k < runs; k++)); do
    start=$EPOCHREALTIME
    "$@" > /dev/null 2>&1
    elapsed_ms "$start" "$EPOCHREALTIME"
    echo
  done | median
}

# The median peak resident size in kB of five runs of a command (GNU time); empty without it.
median_peak_kb() {
  [ -x /usr/bin/time ] || return 0
  local peak k
  peak=$(mktemp)
  for ((k = 0; k < 5; k++)); do
    /usr/bin/time -f '%M' -o "$peak" "$@" > /dev/null 2>&1
    tail -1 "$peak"
  done | median
  rm -f "$peak"
}

# Games of the sample generator for the benchmarks, in `folder`: g945, the largest game the
# program is made for, and g20000.
make_bench_games() {
  local makegame=$1 folder=$2
  "$makegame" "$folder/g945" --planets 945 --players 16 --width 1600 --all-populated > /dev/null
  "$makegame" "$folder/g20000" --planets 20000 --players 16 --width 10000 --all-populated > /dev/null
}
