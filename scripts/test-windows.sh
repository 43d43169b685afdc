#!/usr/bin/env bash
# Cross-builds the standard-library core and the Qt-free halvorn-cli (tables only) for 64-bit
# Windows with MinGW-w64, GoogleTest from its sources, and runs their tests under Wine.
#   WINDOWS_BUILD_DIR  build folder (default build-windows); Wine's prefix is made inside it
#   JOBS               parallel compile and test jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${WINDOWS_BUILD_DIR:-build-windows}
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DHALVORN_BUILD_UI=OFF -DHALVORN_BUILD_HISTORY=OFF -DHALVORN_BUILD_BENCH=OFF > /dev/null
cmake --build "$build" -j "$jobs"

# Wine's Windows lives in a prefix of the build folder, made on the first run, so that the
# tests neither see nor change the user's own ~/.wine. No Mono or Gecko installers, no
# debugging chatter.
WINEPREFIX="$(cd "$build" && pwd)/wineprefix"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(grep '^HALVORN_WINE:' "$build/CMakeCache.txt" | cut -d= -f2-)
wineserver=$(dirname "$wine")/wineserver64
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)
# One Wine server for the whole run keeps each test's start short; it ends with the run.
mkdir -p "$WINEPREFIX"
"$wineserver" -p
trap '"$wineserver" -k 2> /dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  started=$SECONDS
  "$wine" wineboot --init > "$build/wineboot.log" 2>&1 || cat "$build/wineboot.log"
  echo "Made the Wine prefix $WINEPREFIX in $((SECONDS - started)) s"
fi
# Wine's own services start with the first program of a session and keep its output open; when
# that program is a test being listed, CTest waits for them until its time runs out. So they
# are started here, before any test, on every run (the prefix above is made only once).
"$wine" cmd.exe /c exit > /dev/null 2>&1 || true
# Under load Wine now and then fails to start a test program at all (no output, 0.01 s); such
# a start is tried again, up to three times. A test that really fails fails every time.
cd "$build" && ctest --output-on-failure -j "$jobs" --repeat until-pass:3
