#!/usr/bin/env bash
# Plays tests/scripts/tour.txt through every menu screen, into stage 21 and
# back to the title with F12: each screen must be left again, nothing may be
# written to stderr, and the run ends on the title with its menu rows.
set -euo pipefail
runner="$1"; data="$2"; out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
source "$(dirname "$0")/scratch_data.sh"
scratch_data "$data" "$out/data"
"$runner" --frames 2200 --input "$(dirname "$0")/tour.txt" "$out/data" > "$out/stdout.txt" 2> "$out/stderr.txt"
if [[ -s "$out/stderr.txt" ]]; then echo "stderr:"; head -5 "$out/stderr.txt"; exit 1; fi
grep -q '^frames: 2200$' "$out/stdout.txt" || { echo "the run stopped early"; cat "$out/stdout.txt"; exit 1; }
objects="$(grep '^objects: ' "$out/stdout.txt")"
# The title controller (3) with its five menu rows (5).
[[ " $objects " == *" 3=1 "* && " $objects " == *" 5=5 "* ]] || { echo "not back on the title: $objects"; exit 1; }
echo "toured: $objects"
