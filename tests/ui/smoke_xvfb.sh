#!/usr/bin/env bash
# Starts the real program under a virtual X server, waits for its main window with the
# version caption, then ends it through "E&xit" and checks that the program quits at once;
# then again with the window destroyed from outside.
# Usage: smoke_xvfb.sh PATH_TO_HALVORN. Exits 77 (skipped) without xvfb-run or xdotool.
set -u

program=${1:?usage: smoke_xvfb.sh PATH_TO_HALVORN}
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" > /dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
if [ ! -x "$program" ]; then
  echo "FAIL: no program at $program"
  exit 1
fi

inner=$(mktemp)
home=$(mktemp -d)
trap 'rm -rf "$inner" "$home"' EXIT
cat > "$inner" <<'INNER'
#!/usr/bin/env bash
set -u
"$PROGRAM" > "$HOME/halvorn.log" 2>&1 &
pid=$!
window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --name '^Halvorn for Stars!   Version' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "FAIL: no window captioned 'Halvorn for Stars!   Version ...' appeared"
  cat "$HOME/halvorn.log"
  kill "$pid" 2> /dev/null
  exit 1
fi
echo "window: $(xdotool getwindowname "$window")"
if [ "$MODE" = destroy ]; then
  # The window destroyed from outside, as a tool or a crashed window manager does.
  xdotool windowclose "$window"
else
  # "&File", then "E&xit", by their access keys.
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers alt+f
  sleep 0.5
  xdotool key x
fi
# The program ends promptly: within a second.
for _ in $(seq 1 10); do
  if ! kill -0 "$pid" 2> /dev/null; then
    wait "$pid"
    status=$?
    echo "program ended with status $status"
    exit "$status"
  fi
  sleep 0.1
done
echo "FAIL: the program did not end within a second ($MODE)"
kill "$pid" 2> /dev/null
exit 1
INNER
chmod +x "$inner"

for mode in menu destroy; do
  HOME="$home" PROGRAM="$program" MODE="$mode" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$inner" || exit 1
done
