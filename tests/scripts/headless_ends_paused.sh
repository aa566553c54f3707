#!/usr/bin/env bash
# A script that leaves the game paused: the run still ends at --frames, the
# paused frames counted, with the game's shutdown (the settings are saved).
set -euo pipefail
runner="$1"; data="$2"; out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
source "$(dirname "$0")/scratch_data.sh"
scratch_data "$data" "$out/data"
cat > "$out/paused.txt" <<'SCRIPT'
100-102 Z          # skip the logo
140-142 Z          # course select
170-172 Z          # skip the title's wait
200 DOWN
220-222 Z          # the stage select
260-262 Z          # stage 1
340-344 F4         # pause, and nothing more
SCRIPT
status=0
timeout 120 "$runner" --frames 600 --every-frame --input "$out/paused.txt" "$out/data" \
  > "$out/stdout.txt" 2> "$out/stderr.txt" || status=$?
[[ $status == 0 ]] || { echo "the run did not end by itself (status $status)"; exit 1; }
if [[ -s "$out/stderr.txt" ]]; then echo "stderr:"; head -5 "$out/stderr.txt"; exit 1; fi
grep -q '^frames: 600$' "$out/stdout.txt" || { echo "not 600 frames shown"; tail -4 "$out/stdout.txt"; exit 1; }
last="$(grep '^frame ' "$out/stdout.txt" | tail -1 | awk '{print $2}')"
(( last < 450 )) || { echo "the game was not paused: the main loop ran to frame $last"; exit 1; }
[[ -s "$out/data/config.dat" ]] || { echo "no shutdown: config.dat was not saved"; exit 1; }
echo "ended paused after main-loop frame $last, 600 frames shown"
