#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang, ASan and UBSan into
# build-sanitize/ (the tree of tools/test.sh --sanitize) and runs every harness
# for SECONDS (default 60), as many at once as there are processors. Seeds are
# the programs' own files (make_seeds) and the shipped data; what the runs add is
# kept in build-sanitize/corpus/HARNESS for the next run. Any crash, leak, hang or
# sanitizer finding fails the script; the input that caused it is in
# build-sanitize/findings/, the run's output in build-sanitize/logs/.
#
#   tools/fuzz.sh [SECONDS] [HARNESS...]
# FUZZ_BUILD names another build folder (default build-sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true

out="${FUZZ_BUILD:-build-sanitize}"
tools/sanitize-tree.sh "$out"
cmake --build "$out" -j"$(nproc)" --target ostil_fuzzers

# The harnesses write their inputs to files: a memory file system makes that cheap.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
rm -rf "$out/seeds" "$out/logs" "$out/findings"
mkdir -p "$out/logs" "$out/findings"
"$out/fuzz/make_seeds" "$out/seeds"
add_seeds() {  # harness, shipped files
  local harness="$1"; shift
  mkdir -p "$out/seeds/$harness"
  cp "$@" "$out/seeds/$harness/"
}
add_seeds language_file data/*.lng
add_seeds model_template data/*.ini
add_seeds ini_reader data/*.ini data/*.lng

if [ $# -gt 0 ]; then harnesses=("$@"); else
  harnesses=()
  for f in "$out"/fuzz/*_fuzz; do harnesses+=("$(basename "$f" _fuzz)"); done
fi

run_one() {
  local name="$1" seconds="$2" out="$3"
  mkdir -p "$out/corpus/$name" "$out/seeds/$name"
  # Inputs may take long on purpose (a transfer that runs into every time-out), but
  # none should take more than 30 s of real time.
  # An input takes milliseconds; the time-out is long so that a busy machine's
  # stalls are not taken for hangs.
  if "$out/fuzz/${name}_fuzz" "$out/corpus/$name" "$out/seeds/$name" \
      -max_total_time="$seconds" -timeout=120 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$out/findings/$name-" >"$out/logs/$name.log" 2>&1; then
    local execs cov
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/logs/$name.log")
    cov=$(grep -o 'cov: [0-9]*' "$out/logs/$name.log" | tail -1 | cut -d' ' -f2)
    printf '%-20s ok       %12s runs  %6s edges\n' "$name" "$execs" "$cov"
  else
    printf '%-20s FINDING  see %s\n' "$name" "$out/logs/$name.log"
    return 1
  fi
}
export -f run_one
printf '%s\n' "${harnesses[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$out"
