#!/usr/bin/env bash
# The determinism check's recorded level (tests/determinism/level1.replay) and the hashes of the event
# log its replay writes on each platform (tests/determinism/level1.golden). After a change to the game
# that is meant to change what happens in that level, run
#   tools/replay-golden.sh            the desktop hash, from build/desktop (make desktop-build)
#   tools/replay-golden.sh --web      the web hash too, from build/web in the browser (make web-build)
#   tools/replay-golden.sh --record   record the level again first (when the build refuses the old
#                                     file, or its taps no longer play the level), then both hashes
# and commit both files. The checks that compare are the desktop unit test replay.level1 (ctest)
# and the browser case web/tests/replay.case.mjs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
program=build/desktop/app/velmorant
replay=tests/determinism/level1.replay
golden=tests/determinism/level1.golden
record=false
web=false
for arg in "$@"; do
  case "$arg" in
    --record) record=true; web=true ;;
    --web) web=true ;;
    *) echo "usage: tools/replay-golden.sh [--web] [--record]" >&2; exit 2 ;;
  esac
done
[ -x "$program" ] || { echo "replay-golden: no $program (make desktop-build)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if $record; then
  # Level 1 of seed 3: ACCEPT on the consent window, then a tap every 8 frames (0.4 s of game
  # time at a step of 0.05 s) through the level's end and its coin overlay.
  taps=()
  for f in $(seq 20 8 590); do taps+=(--press "$f:270,365"); done
  "$program" --headless --seed 3 --dt 0.05 --frames 600 --data-dir "$work/record" \
    --record "$replay" "${taps[@]}" >"$work/record.log" 2>&1 || { cat "$work/record.log"; exit 1; }
  echo "recorded $replay ($(grep -c '^d ' "$replay") taps, $(tail -1 "$replay"))"
fi

hash_of() { sha256sum "$1" | cut -d' ' -f1; }
set_golden() {  # platform hash
  touch "$golden"
  grep -v "^$1 " "$golden" >"$work/golden" || true
  echo "$1 $2" >>"$work/golden"
  sort "$work/golden" >"$golden"
  echo "$golden: $1 $2"
}

"$program" --headless --replay "$replay" --data-dir "$work/desktop" --log-events "$work/desktop.jsonl" \
  >"$work/desktop.log" 2>&1 || { cat "$work/desktop.log"; exit 1; }
grep -q '"event":"LevelEnd"' "$work/desktop.jsonl" || echo "replay-golden: warning: the replay no longer ends level 1 (try --record)" >&2
set_golden desktop "$(hash_of "$work/desktop.jsonl")"

if $web; then
  REPLAY_GOLDEN_OUT="$work/web.jsonl" node web/tests/run.mjs build/web replay
  set_golden web "$(hash_of "$work/web.jsonl")"
fi
