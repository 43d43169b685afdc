#!/usr/bin/env bash
# Starts the real program under a virtual X server, waits for its main window with the
# version caption, then ends it through "E&xit" and checks that the program quits at once;
# then again with the window destroyed from outside; then once more with a copy of the sample
# game loaded ("--load"), whose report the test rewrites as the game does for a new turn before
# pressing F5: the reload must show no message box and the program must still end at once;
# last, started with the game's folder as its file ("halvorn FOLDER", as the desktop entry
# starts it): the file dialog must open with the map chosen, and Return must load it.
# Usage: smoke_xvfb.sh PATH_TO_HALVORN. Exits 77 (skipped) without Xvfb, xauth or xdotool.
set -u

program=${1:?usage: smoke_xvfb.sh PATH_TO_HALVORN}
for tool in Xvfb xauth xdotool; do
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
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
mkdir -p "$home/game"
cp "$examples"/sample/Game.* "$home/game/"
cat > "$inner" <<'INNER'
#!/usr/bin/env bash
set -u
caption='^Halvorn for Stars!   Version'
if [ "$MODE" = reload ]; then
  "$PROGRAM" --load "$HOME/game/Game.map" > "$HOME/halvorn.log" 2>&1 &
  caption='^Halvorn for Stars!   Version .*\{ Game\.map \}'
elif [ "$MODE" = open ]; then
  "$PROGRAM" "$HOME/game" > "$HOME/halvorn.log" 2>&1 &
  caption='^Open Stars! game files$'
else
  "$PROGRAM" > "$HOME/halvorn.log" 2>&1 &
fi
pid=$!
# Sets window to the first visible window captioned so, waiting up to ten seconds; without one
# the test fails with the given words and the program's output.
await_window() {
  window=""
  for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --name "$caption" 2>/dev/null | head -n 1)
    [ -n "$window" ] && return
    sleep 0.1
  done
  echo "FAIL: $1"
  cat "$HOME/halvorn.log"
  kill "$pid" 2> /dev/null
  exit 1
}
await_window "no window captioned '$caption' appeared"
echo "window: $(xdotool getwindowname "$window")"
if [ "$MODE" = open ]; then
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers Return
  caption='^Halvorn for Stars!   Version .*\{ Game\.map \}'
  await_window "Return in the dialog opened for the folder loaded no game"
  echo "loaded from the folder given: $(xdotool getwindowname "$window")"
fi
# A message box carries the application's title alone.
no_message_box() {
  if xdotool search --onlyvisible --name '^Halvorn for Stars!$' > /dev/null 2>&1; then
    echo "FAIL: a message box is shown ($1)"
    kill "$pid" 2> /dev/null
    exit 1
  fi
}
if [ "$MODE" = reload ]; then
  no_message_box "after loading"
  # The next turn: the game writes its report anew, replacing the file.
  sed -i 's/\t84\t24\t1\t/\t77\t24\t1\t/' "$HOME/game/Game.p1"
  sleep 0.5
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers F5
  sleep 1
  if ! kill -0 "$pid" 2> /dev/null; then
    echo "FAIL: the program ended on F5"
    cat "$HOME/halvorn.log"
    exit 1
  fi
  no_message_box "after F5"
  if [ -x /usr/bin/import ] && [ -n "${SHOT:-}" ]; then
    /usr/bin/import -window root "$SHOT"
  fi
  echo "reloaded with F5"
fi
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

for mode in menu destroy reload open; do
  HOME="$home" PROGRAM="$program" MODE="$mode" QT_QPA_PLATFORM=xcb \
    "$(dirname "$0")/with_xvfb.sh" "$inner" || exit 1
done
