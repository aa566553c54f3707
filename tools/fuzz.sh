#!/usr/bin/env bash
# tools/fuzz.sh [SECONDS]: builds the fuzz targets of tests/fuzz with clang
# (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz,
# makes their seed corpora from the stand-in data set, and runs every target
# SECONDS seconds (60 by default), FUZZ_JOBS targets at a time (3 by default;
# the build uses FUZZ_BUILD_JOBS, by default as many; FUZZ_TARGETS names
# some targets only).
# Exits non-zero on any finding; the input that caused it is kept in
# build-fuzz/findings/TARGET/ and the run's output in build-fuzz/logs/.
# Reproduce one with: build-fuzz/TARGET build-fuzz/findings/TARGET/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${FUZZ_JOBS:-3}"
dir="${FUZZ_BUILD_DIR:-build-fuzz}"
[[ "$seconds" =~ ^[0-9]+$ && "$seconds" -gt 0 ]] || { echo "usage: tools/fuzz.sh [SECONDS]" >&2; exit 2; }

# The fuzz build needs clang and its libFuzzer runtime; nothing else does.
if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
  echo "fuzz.sh: clang is not installed (Debian: apt-get install clang libclang-rt-14-dev); not fuzzing." >&2
  exit 1
fi
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  echo "fuzz.sh: clang cannot link libFuzzer (Debian: apt-get install libclang-rt-14-dev); not fuzzing." >&2
  exit 1
fi

cmake -S . -B "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCKZX_FUZZ=ON >/dev/null
cmake --build "$dir" -j"${FUZZ_BUILD_JOBS:-$jobs}" --target fuzz_targets
dir="$(cd "$dir" && pwd)"

# Seeds from the stand-in data, loose and packed.
[[ -d "$dir/data" ]] || "$dir/make-data" "$dir/data" >/dev/null
[[ -d "$dir/packed" ]] || "$dir/make-data" --archives "$dir/packed" >/dev/null
rm -rf "$dir/seeds"
"$dir/fuzz-seeds" "$dir/seeds" "$dir/data" "$dir/packed"

# Every target, or those named in FUZZ_TARGETS (space-separated).
targets=()
for exe in "$dir"/fuzz_*; do
  name="$(basename "$exe")"
  [[ -n "${FUZZ_TARGETS:-}" && " $FUZZ_TARGETS " != *" $name "* ]] && continue
  [[ -x "$exe" && -f "$exe" ]] && targets+=("$name")
done
((${#targets[@]})) || { echo "fuzz.sh: no fuzz targets were built" >&2; exit 1; }
mkdir -p "$dir/logs"

# One target: its own corpus (kept between runs), its seeds, a bound on the
# input size (the largest seed), a per-input time limit and a memory limit
# (an input that makes a loader ask for more is a finding too).
run_target() {
  local t="$1" seconds="$2" dir="$3"
  local corpus="$dir/corpus/$t" findings="$dir/findings/$t" log="$dir/logs/$t.log"
  # The targets' scratch folders stay in the build folder, not the system's.
  local scratch="$dir/tmp/$t"
  rm -rf "$scratch"
  mkdir -p "$corpus" "$findings" "$scratch"
  local max_len=4096 size
  for f in "$dir/seeds/$t"/*; do
    size=$(stat -c %s "$f")
    ((size > max_len)) && max_len=$size
  done
  # The Ogg targets unwind fully on malloc, so that leaks inside the Vorbis
  # libraries show the library call they came from (tests/fuzz/lsan.supp).
  local unwind=1
  [[ "$t" == fuzz_ogg* ]] && unwind=0
  TMPDIR="$scratch" ASAN_OPTIONS="fast_unwind_on_malloc=$unwind" \
  LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp" \
  "$dir/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len="$max_len" \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$dir/seeds/$t" >"$log" 2>&1
  local status=$?
  echo "$status" >"$dir/logs/$t.status"
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  if ((status == 0)); then
    printf '%-18s ok       %12s executions in %ss\n' "$t" "$runs" "$seconds"
  else
    printf '%-18s FINDING  %12s executions (exit %d; see %s and %s)\n' "$t" "$runs" "$status" "$log" "$findings"
    grep -m3 -E 'ERROR:|runtime error|broken invariant|deadly signal|timeout' "$log" | sed 's/^/    /'
  fi
  return $status
}
export -f run_target

echo "fuzzing ${#targets[@]} targets for ${seconds}s each, $jobs at a time"
rm -f "$dir"/logs/*.status
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target "$@"' _ {} "$seconds" "$dir" || true
passed=0
failed=0
for t in "${targets[@]}"; do
  if [[ "$(cat "$dir/logs/$t.status" 2>/dev/null)" == 0 ]]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
((failed == 0)) && echo "fuzz: no findings" || echo "fuzz: findings in $failed target(s) (see above)"
echo "fuzz: $passed passed, $failed failed"
((failed == 0))
