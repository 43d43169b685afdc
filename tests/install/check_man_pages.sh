#!/usr/bin/env bash
# Reads the manual pages with man -l: they must format without a warning, and every command,
# subcommand and option that halvorn-cli's help texts name (its own and each command's) must be
# in halvorn-cli(1).
# Usage: check_man_pages.sh MAN_DIR HALVORN_CLI. Exits 77 (skipped) without man.
set -u
pages=$1 cli=$2
command -v man > /dev/null 2>&1 || { echo "skipped: man is not installed"; exit 77; }
status=0
text=$(mktemp)
trap 'rm -f "$text"' EXIT

for page in halvorn halvorn-cli; do
  warnings=$(MANWIDTH=80 man --warnings -l "$pages/$page.1.gz" 2>&1 > "$text")
  if [ -n "$warnings" ]; then
    echo "FAIL: $page(1) formats with warnings:"
    echo "$warnings"
    status=1
  fi
  for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS"; do
    grep -q "^$section" "$text" || { echo "FAIL: $page(1) has no $section section"; status=1; }
  done
done

MANWIDTH=200 man -l "$pages/halvorn-cli.1.gz" 2> /dev/null | sed 's/‐//g' > "$text"
# The commands are the words that start the lines of the list after "Commands:".
commands=$("$cli" --help | sed -n '/^Commands:/,/^[^ ]/p' | grep -o '^  [a-z][a-z-]*' | tr -d ' ')
[ -n "$commands" ] || { echo "FAIL: halvorn-cli --help lists no commands"; status=1; }
help=$("$cli" --help)
for command in $commands; do
  command_help=$("$cli" "$command" --help) ||
    { echo "FAIL: halvorn-cli $command --help failed"; status=1; }
  help+=$'\n'$command_help
  # Subcommands, as the command's usage lines name them: "halvorn-cli history record ...".
  for sub in $(grep -o "halvorn-cli $command [a-z][a-z-]*" <<< "$command_help" | cut -d' ' -f3 |
    sort -u); do
    grep -q -e "$command $sub" "$text" ||
      { echo "FAIL: halvorn-cli(1) does not name $command $sub"; status=1; }
  done
done
words=$(grep -o -e '--[a-z][a-z-]*' <<< "$help" | sort -u)
for word in $commands $words; do
  grep -q -e "$word" "$text" || { echo "FAIL: halvorn-cli(1) does not name $word"; status=1; }
done
for name in zoom universe borders biggest hab owned scanned attack growth hvn clear names iron \
  bora germ avgmc age terra gates-safe gates-all esthab fleets; do
  grep -q -w -e "$name" <<< "$help" || { echo "FAIL: render --help does not name $name"; status=1; }
  grep -q -w -e "$name" "$text" || { echo "FAIL: halvorn-cli(1) does not name $name"; status=1; }
done
[ "$status" -eq 0 ] && echo "both manual pages read cleanly; halvorn-cli(1) names every command" \
  "($(echo $commands)) and option"
exit "$status"
