#!/usr/bin/env bash
# Runs named stages one after another and reports each on one line with PASS or FAIL and its
# time in seconds; a failed stage does not stop the next ones. Exits 1 when any stage failed.
#   tools/run-stages.sh "NAME" "COMMAND" ["NAME" "COMMAND"]...
# Each stage's output goes to build/logs/<name>.log; a failed stage's last lines are shown.
# A stage that ends by printing "missing: WHAT" is reported as missing.
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
LOGS="$ROOT/build/logs"
mkdir -p "$LOGS"
SHOW_LINES=${SHOW_LINES:-150}

if [ $(($# % 2)) -ne 0 ] || [ $# -eq 0 ]; then
  echo "usage: tools/run-stages.sh NAME COMMAND [NAME COMMAND]..." >&2
  exit 2
fi

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

SUMMARY=()
PASSED=0
FAILED=0
TOTAL_START=$(now)
while [ $# -gt 0 ]; do
  name=$1
  command=$2
  shift 2
  log="$LOGS/$(tr ' /' '--' <<<"$name").log"
  echo "==> $name: $command"
  start=$(now)
  (cd "$ROOT" && bash -c "$command") </dev/null >"$log" 2>&1
  rc=$?
  elapsed=$(seconds "$start" "$(now)")
  # A short note: the test runner's count, or what is missing.
  note=$(grep -E '^missing: |tests passed|tests failed|No tests were found' "$log" | tail -n 1 || true)
  if [ $rc -eq 0 ]; then
    result=PASS
    PASSED=$((PASSED + 1))
  else
    result=FAIL
    FAILED=$((FAILED + 1))
    echo "---- last lines of $log ----"
    tail -n "$SHOW_LINES" "$log" | sed 's/^/    /'
    echo "----"
    [ -n "$note" ] || note="exit code $rc"
  fi
  line=$(printf '%-4s  %-22s %8s s' "$result" "$name" "$elapsed")
  [ -z "$note" ] || line="$line  ($note)"
  echo "$line"
  SUMMARY+=("$line")
done

echo
echo "== summary ($(seconds "$TOTAL_START" "$(now)") s in all; logs in build/logs)"
printf '%s\n' "${SUMMARY[@]}"
echo "stages: $PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
