#!/usr/bin/env bash
# run-headless shows exactly --frames frames however its script pauses or
# waits: a pause the game goes on from, runs stopped in the first frames of
# a pause, runs that end in a stage start's release wait with the held-key
# warning showing, and runs after such a wait. Each ends with the game's
# shutdown (config.dat saved) and nothing on stderr. A shot of a frame shown
# in a final pause is written; one of a frame never shown is an error.
set -euo pipefail
runner="$1"; data="$2"; out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
source "$(dirname "$0")/scratch_data.sh"

# Logo, course select and title skipped, the stage select opened.
to_stage_select='100-102 Z
140-142 Z
170-172 Z
200 DOWN
220-222 Z'
# Stage 1 paused at 340, and on again at 400 or never.
printf '%s\n260-262 Z\n340-344 F4\n400-404 F4\n' "$to_stage_select" > "$out/pause_and_go_on.txt"
printf '%s\n260-262 Z\n340-344 F4\n' "$to_stage_select" > "$out/paused.txt"
# Stage 1 started with Z held on: its release wait shows the held-key
# warning from its 601st try, until Z is let go (never, or at 1500).
printf '%s\n260-9000 Z\n' "$to_stage_select" > "$out/held.txt"
printf '%s\n260-1500 Z\n' "$to_stage_select" > "$out/held_then_let_go.txt"

# run SCRIPT FRAMES [ARGS...]: a run in fresh data; its exit status in $status.
run() {
  local script="$1" frames="$2"
  shift 2
  rm -rf "$out/data"
  scratch_data "$data" "$out/data"
  status=0
  timeout 120 "$runner" --frames "$frames" --input "$out/$script.txt" "$@" "$out/data" \
    > "$out/stdout.txt" 2> "$out/stderr.txt" || status=$?
}

# The main-loop pass in which the run's last frames were shown: the pass in
# which its pause or wait began, when it ends in one.
last_pass() {
  run "$1" 3000 --every-frame
  grep '^frame ' "$out/stdout.txt" | tail -1 | awk '{print $2}'
}

failures=0
expect_frames() {
  local script="$1" frames="$2" shown
  run "$script" "$frames"
  shown="$(grep '^frames: ' "$out/stdout.txt" | awk '{print $2}')"
  if [[ $status != 0 || -s "$out/stderr.txt" || "$shown" != "$frames" || ! -s "$out/data/config.dat" ]]; then
    echo "$script, --frames $frames: showed ${shown:-none}, status $status, config.dat $([[ -s "$out/data/config.dat" ]] && echo saved || echo "not saved")"
    head -3 "$out/stderr.txt"
    failures=$((failures + 1))
  fi
}

paused_in="$(last_pass paused)"
waited_in="$(last_pass held)"
(( paused_in > 300 && paused_in < 340 )) || { echo "the pause did not start in stage 1 ($paused_in)"; exit 1; }
(( waited_in > 200 && waited_in < 260 )) || { echo "the stage start did not wait ($waited_in)"; exit 1; }

expect_frames pause_and_go_on 600
# Each pass before the one that paused or waited showed one frame.
for extra in 1 2 3 300; do expect_frames paused $((paused_in + extra)); done
for extra in 1 2 3 400; do expect_frames held $((waited_in + extra)); done
for frames in 1400 2000; do expect_frames held_then_let_go "$frames"; done

# A shot of a frame shown in the final pause.
run paused 600 --shot 590="$out/paused.png"
if [[ $status != 0 || -s "$out/stderr.txt" || ! -s "$out/paused.png" ]]; then
  echo "the shot of frame 590, shown paused, was not written (status $status)"
  failures=$((failures + 1))
fi
# And of a frame the run never shows.
run paused 600 --shot 600="$out/never.png"
if [[ $status != 1 || -e "$out/never.png" ]] || ! grep -q '^run-headless: frame 600 was not shown' "$out/stderr.txt"; then
  echo "a shot of frame 600 of 600 was not refused (status $status)"
  cat "$out/stderr.txt"
  failures=$((failures + 1))
fi

(( failures == 0 )) || exit 1
echo "exact frame counts, paused in pass $paused_in and waiting in pass $waited_in"
