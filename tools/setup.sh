#!/usr/bin/env bash
# setup.sh play|test|build [extra ctest args]
# Installs the missing Debian packages, builds, makes the stand-in data set,
# then starts the game (play) or runs every test (test).
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-play}"
shift || true
build_dir="${BUILD_DIR:-build}"

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
done < tools/packages.txt
if ((${#missing[@]})); then
  sudo_cmd=""
  [[ $(id -u) -ne 0 ]] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
[[ -d "$build_dir/data" ]] || "$build_dir/make-data" "$build_dir/data"

case "$mode" in
  play)
    cd "$build_dir/data" && exec ../cometkestrelzx ;;
  test)
    cd "$build_dir" && exec ctest --output-on-failure -j"$(nproc)" "$@" ;;
  build) ;;
  *) echo "usage: setup.sh play|test|build" >&2; exit 2 ;;
esac
