#!/usr/bin/env bash
# Plays tests/scripts/stage21.txt: stage 21's giant must turn into the trio,
# the trio must fall, and the stage must end into the next one's caption
# without a return to the title; nothing may be written to stderr.
set -euo pipefail
runner="$1"; data="$2"; out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
source "$(dirname "$0")/scratch_data.sh"
scratch_data "$data" "$out/data"
"$runner" --frames 11800 --every-frame --input "$(dirname "$0")/stage21.txt" "$out/data" \
  > "$out/stdout.txt" 2> "$out/stderr.txt"
if [[ -s "$out/stderr.txt" ]]; then echo "stderr:"; head -5 "$out/stderr.txt"; exit 1; fi
grep -q '^frames: 11800$' "$out/stdout.txt" || { echo "the run stopped early"; tail -3 "$out/stdout.txt"; exit 1; }
awk '
  !/^frame / { next }
  { line = " " $0 " " }
  line ~ / 34=/ { started = 1 }
  started && line ~ / 3=/ { print "back on the title at frame " $2; bad = 1; exit }
  line ~ / 227=/ { giant = $2 }
  line ~ / 225=/ { if (!trio) trio = $2 }
  line ~ / 22[57]=/ { last_boss = $2; caption = 0 }
  last_boss && line ~ / 41=/ && !caption { caption = $2 }
  END {
    if (bad) exit 1
    if (!giant) { print "the giant never came"; exit 1 }
    if (!trio) { print "the giant never turned into the trio"; exit 1 }
    if (!caption) { print "the stage did not end after the fight (boss last seen at " last_boss ")"; exit 1 }
    printf "giant until %d, trio %d..%d, next caption at %d\n", giant, trio, last_boss, caption
  }' "$out/stdout.txt"
