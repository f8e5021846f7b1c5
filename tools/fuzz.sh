#!/usr/bin/env bash
# Fuzzes every parser of outside input with libFuzzer under the address and undefined-behaviour
# sanitizers: builds the fuzz preset's harnesses (tests/fuzz/*Fuzz.cpp) and runs them all at
# once, each for SECONDS (default 600), starting from its committed corpus
# (tests/fuzz/corpus/<Name>/) and growing a working copy in build/fuzz/corpus/<Name>/.
# Crashes, leaks and timeouts are written to build/fuzz/artifacts/; the run fails when there is
# any. One line per harness: runs, coverage and the corpus it ended with.
#   tools/fuzz.sh [SECONDS]          (make fuzz, FUZZ_SECONDS=N)
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-600}
cmake --preset fuzz >/dev/null || exit 1
cmake --build --preset fuzz --target fuzzers -j "${JOBS:-$(nproc)}" -- -k 0 >build/fuzz-build.log 2>&1 || {
  tail -30 build/fuzz-build.log
  echo "fuzz: the harnesses did not build (build/fuzz-build.log)"
  exit 1
}
artifacts=build/fuzz/artifacts
mkdir -p "$artifacts" build/fuzz/logs
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
pids=()
names=()
for harness in build/fuzz/tests/fuzz_*Fuzz; do
  name=${harness##*/fuzz_}
  work=build/fuzz/corpus/$name
  mkdir -p "$work"
  # A single allocation above 1 GiB is a find: with the default limit (the RSS limit, 2 GiB) a
  # decoder's request of exactly 2 GiB went through.
  "$harness" "$work" "tests/fuzz/corpus/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=1024 -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/$name-" \
    >"build/fuzz/logs/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}"
  code=$?
  log=build/fuzz/logs/${names[$i]}.log
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  found=$(ls "$artifacts/${names[$i]}-"* 2>/dev/null | wc -l)
  status=PASS
  if [ "$code" -ne 0 ] || [ "$found" -ne 0 ]; then status=FAIL; failed=1; fi
  echo "$status ${names[$i]}: ${runs:-?} runs in ${seconds} s, ${cov:-cov ?}, corpus $(ls build/fuzz/corpus/${names[$i]} | wc -l) files, $found crash/leak/timeout files"
done
exit $failed
