#!/usr/bin/env bash
# What a player sees on standard error when the game cannot start or goes on
# without a file: the game without a video driver, the game in a folder
# without data, a saved window rate no display shows (the game starts at a
# rate that fits), and the headless runner in a data set with files missing
# or damaged (the game goes on and names the first one only), and a closing
# save that cannot be written.
set -uo pipefail
game="$1"; runner="$2"; data="$(cd "$3" && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

source "$(dirname "$0")/scratch_data.sh"
scratch() {
  scratch_data "$data" "$work/$1" "${@:2}"
  echo "$work/$1"
}
# expect NAME RC WANT_RC STDERR_FILE LINE...: the exit code and the exact lines.
expect() {
  local name="$1" rc="$2" want_rc="$3" err="$4"; shift 4
  [[ "$rc" == "$want_rc" ]] || fail "$name: exit code $rc, expected $want_rc"
  local want; want="$(printf '%s\n' "$@")"
  [[ "$(cat "$err")" == "$want" ]] || { fail "$name: standard error was"; cat "$err"; echo "expected"; echo "$want"; }
}

# The kit cannot start: SDL's own reason, exit code 255.
mkdir "$work/empty" && cd "$work/empty"
SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy timeout 20 "$game" 2> "$work/err1"
expect "no video driver" $? 255 "$work/err1" \
  "cometkestrelzx: cannot start: SDL could not start: no-such-driver not available"

# No data set in the working folder: the folder and the first file, exit code 255.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 "$game" 2> "$work/err2"
expect "empty folder" $? 255 "$work/err2" \
  "cometkestrelzx: no game data in $work/empty (cannot find sound2/hit14_shot.wav): make the data set with \"make-data DIR\" (build/make-data) and start the game in DIR, as \"bash tools/setup.sh play\" does"

# A saved window rate of 60: replaced, then fitted to the dummy display; the
# game runs until SIGTERM closes it and saves the rate it started at.
dir="$(scratch rate)" && cd "$dir"
head -c 2000 /dev/zero > config.dat
# ints 89 (dead zone 50), 92 (window mode 1) and 93 (window rate 60), little-endian
printf '\x32\x00\x00\x00' | dd of=config.dat bs=1 seek=356 conv=notrunc status=none
printf '\x01\x00\x00\x00\x3c\x00\x00\x00' | dd of=config.dat bs=1 seek=368 conv=notrunc status=none
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout --preserve-status -s TERM 3 "$game" 2> "$work/err3"
rc=$?
saved=$(od -An -tu4 -j372 -N4 config.dat | tr -d ' ')
fitted=$(sed -n 's/.*window rate 32 does not fit the display; using \([0-9]*\)$/\1/p' "$work/err3")
expect "window rate 60" "$rc" 0 "$work/err3" \
  "cometkestrelzx: config.dat: window rate 60 is out of range; using 32" \
  "cometkestrelzx: window rate 32 does not fit the display; using ${fitted:-?}"
[[ -n "$fitted" && "$saved" == "$fitted" ]] || fail "window rate 60: started at ${fitted:-?}, saved $saved"

# Two files missing: the game goes on, and only the first it loads is named.
dir="$(scratch missing sound2 LOGO)"
rm "$dir/sound2/hit14_shot.wav" "$dir/LOGO/logo_zpw.bmp"
timeout 60 "$runner" --frames 300 "$dir" > "$work/out4" 2> "$work/err4"
expect "two files missing" $? 0 "$work/err4" \
  "run-headless: cannot load sound2/hit14_shot.wav (not found or unreadable); the game goes on without it"
grep -q '^frames: 300$' "$work/out4" || fail "two files missing: the run stopped early"

# A damaged image: the same, with what was wrong.
dir="$(scratch damaged LOGO)"
printf 'BM not an image' > "$dir/LOGO/logo_zpw.bmp"
timeout 60 "$runner" --frames 300 "$dir" > "$work/out5" 2> "$work/err5"
expect "damaged image" $? 0 "$work/err5" \
  "run-headless: cannot load LOGO/logo_zpw.bmp (not a usable BMP image); the game goes on without it"

# A read-only config.dat: a volume changed in play cannot be kept, and as the
# game closes there is no message bar to say so: standard error says it, and
# the exit code stays 0.
dir="$(scratch readonly)"
timeout 60 "$runner" --frames 1 "$dir" > /dev/null 2>&1 || fail "read-only settings: the first run failed"
rm -f "$dir/playdata2.dat"
chmod a-w "$dir/config.dat"
cp "$dir/config.dat" "$work/config.before"
printf '100-109 F6\n' > "$work/volume.txt"
timeout 60 "$runner" --frames 120 --input "$work/volume.txt" "$dir" > "$work/out6" 2> "$work/err6"
expect "read-only settings" $? 0 "$work/err6" \
  "run-headless: config.dat is read-only: the settings and records were not saved"
cmp -s "$dir/config.dat" "$work/config.before" || fail "read-only settings: config.dat was written"
[[ ! -e "$dir/playdata2.dat" ]] || fail "read-only settings: playdata2.dat was written"

exit $failed
