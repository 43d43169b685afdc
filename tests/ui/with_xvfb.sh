#!/usr/bin/env bash
# Runs a command under a virtual X server of its own. The server picks a free display itself
# and names it only once it accepts connections (-displayfd), so two runs at once never race
# for a number and the command never starts before its server is there. The server ends with
# the command.
# Usage: with_xvfb.sh COMMAND [ARGUMENTS...]. Exits with the command's status, or 1 when no
# server came up within a minute.
set -u
[ $# -gt 0 ] || { echo "usage: with_xvfb.sh COMMAND [ARGUMENTS...]" >&2; exit 2; }

scratch=$(mktemp -d)
server=""
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2> /dev/null
    wait "$server" 2> /dev/null
  fi
  rm -rf "$scratch"
}
trap stop_server EXIT
trap 'exit 1' INT TERM

# The server takes every cookie of its file whatever display the entry names; the command gets
# the same cookie for the display the server chose.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
touch "$scratch/server-auth" "$scratch/auth"
xauth -q -f "$scratch/server-auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie" || exit 1
mkfifo "$scratch/display"
# Without -noreset the server starts afresh whenever its last client leaves (each xdotool call
# of a test), and a program connecting just then is turned away.
Xvfb -displayfd 3 -auth "$scratch/server-auth" -nolisten tcp -noreset -screen 0 1280x1024x24 \
  3> "$scratch/display" > "$scratch/xvfb.log" 2>&1 &
server=$!
display=""
read -r -t 60 display < "$scratch/display"
if ! [[ "$display" =~ ^[0-9]+$ ]]; then
  echo "FAIL: the virtual X server did not start"
  cat "$scratch/xvfb.log"
  exit 1
fi
export DISPLAY=:$display XAUTHORITY=$scratch/auth
xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie" || exit 1
"$@"
status=$?
exit "$status"
