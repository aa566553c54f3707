#!/usr/bin/env bash
# Plays tests/scripts/replay_round_trip.txt: a game recorded from the stage
# select, saved and loaded in the replay select, must play back with the
# recording's state hash in every frame; nothing may be written to stderr.
set -euo pipefail
runner="$1"; data="$2"; out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
source "$(dirname "$0")/scratch_data.sh"
scratch_data "$data" "$out/data"
"$runner" --frames 2400 --every-frame --input "$(dirname "$0")/replay_round_trip.txt" "$out/data" \
  > "$out/stdout.txt" 2> "$out/stderr.txt"
if [[ -s "$out/stderr.txt" ]]; then echo "stderr:"; head -5 "$out/stderr.txt"; exit 1; fi
[[ -s "$out/data/replay/replay01.dat" ]] || { echo "slot 1 was not saved"; exit 1; }
# The game starts in the frame after the one in which the player (34) first
# shows; the F12 frame that ends the recording is left out, as the playback
# goes on through it and ends one frame later.
awk '
  !/^frame / { next }
  {
    f = $2; hash[f] = $4; line = " " $0 " "
    if (line ~ / 997=/) in_select = 1
    if (line ~ / 995=/) in_replays = 1
    if (in_select && !rec && line ~ / 34=/) rec = f
    if (rec && !rec_end && f > rec && line ~ / 3=1 /) rec_end = f
    if (in_replays && !play && line ~ / 34=/) play = f
    if (play && !play_end && f > play && line ~ / 3=1 /) play_end = f
  }
  END {
    if (!rec || !rec_end) { print "no game recorded from the stage select"; exit 1 }
    if (!play || !play_end) { print "no playback from the replay select to the title"; exit 1 }
    n = rec_end - rec
    if (n < 500) { print "the recorded game is too short: " n " frames"; exit 1 }
    if (play_end - play != n + 1) {
      print "the playback ran " play_end - play - 1 " frames, the recording " n; exit 1
    }
    for (k = 1; k < n; ++k)
      if (hash[rec + k] != hash[play + k]) {
        print "frame " k " of the game differs: recorded at " rec + k ", played at " play + k; exit 1
      }
    printf "recorded at %d..%d, played back at %d..%d: %d frames alike\n", rec + 1, rec_end - 1, play + 1, play_end - 2, n - 1
  }' "$out/stdout.txt"
