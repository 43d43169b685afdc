#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time, then merges the
# inputs that reached new code into the committed corpus tests/data/fuzz/<target>/.
#   FUZZ_SECONDS  seconds per target (default 60)
#   FUZZ_JOBS     parallel fuzzing processes per target, and build jobs (default 2)
#   FUZZ_TARGETS  the targets to run (default: all)
# Crashes, hangs and sanitizer reports stop the run; the input is kept in build-fuzz/artifacts/<time>/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-2}
read -r -a targets <<< "${FUZZ_TARGETS:-map_file report_file annotations stars_ini generation turn_files fleet_file}"

bash scripts/install-fuzz-deps.sh
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHALVORN_BUILD_FUZZ=ON -DHALVORN_BUILD_UI=OFF -DHALVORN_BUILD_TESTS=OFF \
  -DHALVORN_BUILD_BENCH=OFF > /dev/null
if ! cmake --build "$build" -j "$jobs" --target "${targets[@]/%/_fuzz}" > "$build/build.log" 2>&1; then
  cat "$build/build.log" >&2
  exit 1
fi

# Longest input per target: a few rows or records are enough to reach every rule, and short
# inputs keep the executions fast; a whole game needs room for a map and its reports.
max_len() {
  case "$1" in
    generation|turn_files) echo 4096 ;;
    stars_ini) echo 512 ;;
    *) echo 1024 ;;
  esac
}

# The sample games and the hand-made fixtures, as first inputs.
seed() {
  local target=$1 dir=$2
  mkdir -p "$dir"
  cp "$root/fuzz/seeds/$target"/* "$dir"/ 2>/dev/null || true
  case "$target" in
    map_file) cp examples/sample/Game.map "$dir/sample.map"
              cp examples/sample-old/Game.map "$dir/sample-old.map" ;;
    report_file) for f in examples/sample/Game.p* examples/sample-old/Game.pla; do
                   cp "$f" "$dir/$(basename "$f")"
                 done ;;
    fleet_file) cp examples/sample/Game.fle "$dir/sample.fle" ;;
    generation)
      { cat examples/sample/Game.map
        for p in 1 2 3 4; do printf '\f'; cat "examples/sample/Game.p$p"; done
      } > "$dir/sample.game"
      { printf 'PLA\f'; cat examples/sample-old/Game.map; printf '\f'
        cat examples/sample-old/Game.pla; } > "$dir/sample-old.game" ;;
  esac
}

# Executions of every process of the last run, from libFuzzer's final statistics.
executions() {
  grep -h 'stat::number_of_executed_units' "$1"/fuzz-*.log |
    awk '{ n += $2 } END { print n + 0 }'
}

artifacts=$build/artifacts/$(date +%Y%m%d-%H%M%S)
mkdir -p "$artifacts"
corpus_kib() { du -s --apparent-size -k "$1" | cut -f1; }
for target in "${targets[@]}"; do
  exe=$build/fuzz/${target}_fuzz
  corpus=$root/tests/data/fuzz/$target
  work=$(mktemp -d)
  mkdir -p "$corpus" "$work/new"
  seed "$target" "$work/seeds"
  options=(-max_len="$(max_len "$target")" -timeout=2 -rss_limit_mb=2048
           -dict="$root/fuzz/dicts/$target.dict" -print_final_stats=1)
  echo "== $target: $jobs x ${seconds}s"
  status=0
  (cd "$work" && "$exe" "${options[@]}" -max_total_time="$seconds" -jobs="$jobs" \
     -workers="$jobs" -artifact_prefix="$artifacts/$target-" \
     "$work/new" "$corpus" "$work/seeds" > "$work/run.log" 2>&1) || status=$?
  echo "$target: $(executions "$work") executions"
  if [ "$status" -ne 0 ] || ls "$artifacts/$target-"* > /dev/null 2>&1; then
    grep -h -A30 -E 'ERROR|runtime error|invariant broken' "$work"/fuzz-*.log | head -60 >&2 || true
    echo "$target: the fuzzer failed; inputs in $artifacts/ (logs in $work)" >&2
    exit 1
  fi
  # Keep only inputs that reach code the committed corpus does not (edges, not hit counts, so
  # the corpus stays small), and minimise it afresh when it has grown past its limits.
  merge=(-merge=1 -use_counters=0)
  (cd "$work" && "$exe" "${options[@]}" "${merge[@]}" "$corpus" "$work/new" "$work/seeds" \
     > "$work/merge.log" 2>&1)
  if [ "$(ls "$corpus" | wc -l)" -gt 250 ] || [ "$(corpus_kib "$corpus")" -gt 400 ]; then
    mkdir "$work/minimal"
    (cd "$work" && "$exe" "${options[@]}" "${merge[@]}" "$work/minimal" "$corpus" \
       > "$work/minimise.log" 2>&1)
    rm -f "$corpus"/*
    cp "$work/minimal"/* "$corpus"/
  fi
  echo "$target: corpus $(ls "$corpus" | wc -l) files, $(corpus_kib "$corpus") KiB"
  rm -rf "$work"
done

# Nothing went wrong: no artifacts to keep.
rmdir "$artifacts" 2>/dev/null || true
