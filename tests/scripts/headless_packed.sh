#!/usr/bin/env bash
# Runs run-headless with the same script from the loose data set and from the
# same set packed into archives (make-data --archives, no loose folders): every
# frame's hash and the pictures must agree.
set -euo pipefail
runner="$1"; make_data="$2"; data="$3"; out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
source "$(dirname "$0")/scratch_data.sh"
scratch_data "$data" "$out/loose"
"$make_data" --archives "$out/packed"
if find "$out/packed" -mindepth 1 -type d | grep -q .; then echo "loose folders in the packed set"; exit 1; fi
# Through the logo, course 1, the title's stage select and into stage 21.
# Then shooting through the first waves.
printf '%s\n' '60-64 Z' '150-154 UP' '200-204 Z' '300-304 DOWN' '340-344 Z' '480-484 Z' \
  '900-2300 Z' > "$out/script.txt"
run() {
  "$runner" --frames 2400 --clock-start 4321 --every-frame --input "$out/script.txt" \
    --shot 100="$out/$2-100.png" --shot 450="$out/$2-450.png" --shot 850="$out/$2-850.png" \
    --shot 2300="$out/$2-2300.png" "$1" | grep -v '^fps: '
}
run "$out/loose" loose > "$out/loose.txt"
run "$out/packed" packed > "$out/packed.txt"
for frame in 100 450 850 2300; do
  cmp -s "$out/loose-$frame.png" "$out/packed-$frame.png" || { echo "pictures differ at frame $frame"; exit 1; }
done
grep -q '^frames: 2400$' "$out/loose.txt"
if ! cmp -s "$out/loose.txt" "$out/packed.txt"; then
  diff "$out/loose.txt" "$out/packed.txt" | head -5
  exit 1
fi
echo "same hashes from archives: $(grep '^hash: ' "$out/packed.txt")"
