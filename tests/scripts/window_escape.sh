#!/usr/bin/env bash
# Starts the game in a real window under Xvfb, presses Esc, and expects exit
# code 0. Skipped (exit 77) where Xvfb or xdotool is missing.
set -uo pipefail
game="$1"; data="$2"
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || exit 77
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
for entry in "$data"/*; do ln -s "$entry" "$work/"; done
cd "$work"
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
  wait $pid' "$game"
