#!/usr/bin/env bash
# Runs run-headless twice with the same data, clock and script: the hashes
# must agree, and the screenshot must exist.
set -euo pipefail
runner="$1"; data="$2"; out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
source "$(dirname "$0")/scratch_data.sh"
scratch_data "$data" "$out/data"
"$runner" --frames 600 --clock-start 1234 --shot 300="$out/a.png" "$out/data" > "$out/a.txt"
"$runner" --frames 600 --clock-start 1234 --shot 300="$out/b.png" "$out/data" > "$out/b.txt"
grep -q '^frames: 600$' "$out/a.txt"
test -s "$out/a.png"
a=$(grep '^hash: ' "$out/a.txt"); b=$(grep '^hash: ' "$out/b.txt")
[[ -n "$a" && "$a" == "$b" ]] || { echo "hashes differ: $a / $b"; exit 1; }
echo "same hash twice: $a"
