#!/usr/bin/env bash
# make-data run in a folder where a player has played: its config.dat turns
# on the analog control and the reticle inversion, turns the cut-ins off,
# sets level 3 and swaps the first two buttons, and there are records and
# replays. The demos must come out as in an empty folder, and the player's
# files must be left as they were.
set -euo pipefail
make_data="$1"; out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# Little-endian 32-bit ints.
ints() { local v; for v in "$@"; do printf "\\x$(printf %02x $((v & 255)))\\x$(printf %02x $(((v >> 8) & 255)))\\x$(printf %02x $(((v >> 16) & 255)))\\x$(printf %02x $(((v >> 24) & 255)))"; done; }

"$make_data" "$out/empty" > /dev/null
for saved in config.dat playdata2.dat replay; do
  [[ ! -e "$out/empty/$saved" ]] || { echo "make-data left $saved in an empty folder"; exit 1; }
done

player="$out/player"
mkdir -p "$player/replay"
{
  ints 0x20 0x10 0x40 0x80 0x100 0x200 0x400 0x800 0x1000 0x2000
  for ((i = 10; i < 88; ++i)); do ints 0; done
  # voice, dead zone, volumes, window mode and rate, 640x480 view, level 3,
  # split view, inversion on, analog control on, cut-ins off
  ints 0 50 15 15 1 2 0 3 0 1 1 0
  for ((i = 100; i < 500; ++i)); do ints 0; done
} > "$player/config.dat"
[[ $(stat -c %s "$player/config.dat") == 2000 ]] || { echo "the test's config.dat is not 2000 bytes"; exit 1; }
head -c 131072 /dev/zero | tr "\\0" "y" > "$player/playdata2.dat"
head -c 1152 /dev/zero | tr "\\0" "y" > "$player/replay/head.dat"
head -c 360000 /dev/zero | tr "\\0" "y" > "$player/replay/replay01.dat"
cp -a "$player" "$out/before"

"$make_data" "$player" > /dev/null || { echo "make-data failed in the player's folder"; exit 1; }
for demo in "$out/empty/demo2"/*; do
  cmp -s "$demo" "$player/demo2/$(basename "$demo")" ||
    { echo "demo2/$(basename "$demo") differs from an empty folder's"; exit 1; }
done
for saved in config.dat playdata2.dat replay/head.dat replay/replay01.dat; do
  cmp -s "$out/before/$saved" "$player/$saved" || { echo "make-data changed the player's $saved"; exit 1; }
done
[[ "$(ls "$player/replay")" == "$(ls "$out/before/replay")" ]] || { echo "make-data changed replay/"; exit 1; }
echo "the demos are alike and the player's files kept"
