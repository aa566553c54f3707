#!/usr/bin/env bash
# Starts the game in a real window under Xvfb, presses Esc, and expects exit
# code 0. Skipped (exit 77) where Xvfb or xdotool is missing. With a third
# argument the game starts from a config.dat that asks for that window rate
# (in a window), and the saved rate must have fallen back to one that fits
# the 1024x768 screen.
set -uo pipefail
game="$1"; data="$2"; rate="${3:-}"
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || exit 77
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/scratch_data.sh"
scratch_data "$data" "$work"
cd "$work"
if [[ -n "$rate" ]]; then
  rm -f config.dat
  head -c 2000 /dev/zero > config.dat
  # ints 92 and 93: window mode 1, window rate (little-endian)
  printf "$(printf '\\x01\\x00\\x00\\x00\\x%02x\\x%02x\\x%02x\\x%02x' \
    $((rate & 255)) $((rate >> 8 & 255)) $((rate >> 16 & 255)) $((rate >> 24 & 255)))" |
    dd of=config.dat bs=1 seek=368 conv=notrunc status=none
fi
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  SDL_AUDIODRIVER=dummy "$0" & pid=$!
  for i in $(seq 1 100); do
    win=$(xdotool search --name "^CometKestrelZX$" 2>/dev/null | head -1)
    [[ -n "$win" ]] && break; sleep 0.1
  done
  [[ -n "${win:-}" ]] || { echo "no window"; kill $pid; exit 1; }
  sleep 1
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool mousemove --window "$win" 10 10 click 1 2>/dev/null || true
  xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
  for i in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "still running"; kill $pid; exit 1; fi
  wait $pid' "$game" || exit 1
if [[ -n "$rate" ]]; then
  saved=$(od -An -tu4 -j372 -N4 config.dat | tr -d ' ')
  echo "window rate $rate started as $saved"
  (( saved >= 1 && saved <= 3 )) || exit 1
fi
