#!/usr/bin/env bash
# Starts the real program with nothing in its environment but PATH: without a display it must
# say so in one line and end with status 1 before Qt is started. With a platform chosen it
# must go on to Qt, which for an unknown platform ends with Qt's own complaint instead.
# Usage: no_display.sh PATH_TO_HALVORN
set -u
program=${1:?usage: no_display.sh PATH_TO_HALVORN}
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail() {
  echo "FAIL: $*"
  echo "--- stderr:"
  cat "$err"
  exit 1
}

env -i PATH="$PATH" "$program" > "$out" 2> "$err"
status=$?
[ "$status" -eq 1 ] || fail "status $status without a display, expected 1"
[ "$(wc -l < "$err")" -eq 1 ] || fail "expected exactly one line on stderr"
grep -q '^halvorn: cannot open the window: no display' "$err" || fail "unexpected message"
[ ! -s "$out" ] || fail "nothing should go to stdout"
echo "no display: $(cat "$err")"

env -i PATH="$PATH" QT_QPA_PLATFORM=halvorn-no-such-platform "$program" > "$out" 2> "$err"
status=$?
[ "$status" -ne 0 ] || fail "an unknown platform cannot open a window"
grep -q 'halvorn-no-such-platform' "$err" || fail "a chosen platform should reach Qt"
grep -q 'no display' "$err" && fail "a chosen platform is no missing display"
echo "chosen platform reaches Qt (status $status)"
exit 0
