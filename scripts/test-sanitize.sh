#!/usr/bin/env bash
# Builds every test but the Qt widget tests (core, render, surface and CLI) with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs them. Any report fails the test.
#   SANITIZE_BUILD_DIR  build folder (default build-sanitize)
#   JOBS                parallel compile and test jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SANITIZE_BUILD_DIR:-build-sanitize}
jobs=${JOBS:-$(nproc)}

# Ninja builds the many small test targets side by side; make would build them one by one.
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja > /dev/null; then
  generator=(-G Ninja)
fi
# -O1 with line tables: quick to compile, readable reports; Release's -O3 would only slow the
# build down. Conversions of out-of-range doubles to integers are undefined too, and GCC checks
# them only when asked.
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS="-fsanitize=float-cast-overflow -fno-sanitize-recover=all" \
  -DHALVORN_SANITIZE=ON -DHALVORN_BUILD_UI=ON -DHALVORN_BUILD_TESTS=ON -DHALVORN_BUILD_BENCH=OFF \
  > /dev/null

targets=$(cmake --build "$build" --target help |
  sed -n 's/^\(\.\.\. \)\{0,1\}\([a-z0-9_]*_test\)\(: phony\)\{0,1\}$/\2/p' |
  grep -v -e '^cmake_' -e '^ui_' | sort -u)
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" --target $targets

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The widget tests and the window smoke test are not built here: leave them out.
cd "$build" && ctest --output-on-failure -j "$jobs" -E '^ui_'
