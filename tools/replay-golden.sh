#!/usr/bin/env bash
# The determinism check's recordings (tests/determinism/*.replay) and the hash of the event log
# each one's replay writes (tests/determinism/NAME.golden, one SHA-256 for every platform):
#   level1.replay   level 1 of seed 3, recorded headless on the desktop
#   page.replay     a run recorded in the page at a phone's viewport (web/tests/record.case.mjs)
#   bot20.replay    twenty levels of the bot (seed 7), recorded headless on the desktop
# After a change to the game that is meant to change what happens in them, run
#   tools/replay-golden.sh                 every golden hash, from the desktop's headless replays
#                                          (build/desktop, make desktop-build)
#   tools/replay-golden.sh --web           also replays level1 in the page (build/web) and fails
#                                          unless it writes the same log
#   tools/replay-golden.sh --record        records level1 and bot20 again first (when the build
#                                          refuses the old files, or their taps no longer play)
#   tools/replay-golden.sh --record-page   records page.replay again in the page first
# and commit tests/determinism/. The checks that compare are the ctests replay.level1,
# replay.page and replay.bot20 (headless on the desktop, and under Node in the web build) and the
# browser case web/tests/replay.case.mjs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
program=build/desktop/app/velmorant
dir=tests/determinism
record=false
record_page=false
web=false
for arg in "$@"; do
  case "$arg" in
    --record) record=true ;;
    --record-page) record_page=true ;;
    --web) web=true ;;
    *) echo "usage: tools/replay-golden.sh [--web] [--record] [--record-page]" >&2; exit 2 ;;
  esac
done
[ -x "$program" ] || { echo "replay-golden: no $program (make desktop-build)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hash_of() { sha256sum "$1" | cut -d' ' -f1; }

if $record; then
  # Level 1 of seed 3: ACCEPT on the consent window, then a tap every 7 frames (0.35 s of game
  # time at a step of 0.05 s) through the level's end and its coin overlay.
  taps=()
  for f in $(seq 20 7 590); do taps+=(--press "$f:270,365"); done
  "$program" --headless --seed 3 --dt 0.05 --frames 600 --data-dir "$work/record" \
    --record "$dir/level1.replay" "${taps[@]}" >"$work/record.log" 2>&1 || { cat "$work/record.log"; exit 1; }
  echo "recorded $dir/level1.replay ($(grep -c '^d ' "$dir/level1.replay") taps, $(tail -1 "$dir/level1.replay"))"
  "$program" --headless --bot --levels 20 --seed 7 --data-dir "$work/record-bot" --record "$dir/bot20.replay" \
    >"$work/record-bot.log" 2>&1 || { cat "$work/record-bot.log"; exit 1; }
  echo "recorded $dir/bot20.replay ($(grep -c '^d ' "$dir/bot20.replay") taps, $(tail -1 "$dir/bot20.replay"))"
fi

if $record_page; then
  mkdir -p "$work/page-out"
  REPLAY_PAGE_OUT="$work/page-out" node web/tests/run.mjs build/web record
  cp "$work/page-out/run.replay" "$dir/page.replay"
  echo "recorded $dir/page.replay in the page ($(grep -c '^d ' "$dir/page.replay") taps, $(tail -1 "$dir/page.replay"))"
fi

for replay in "$dir"/*.replay; do
  name=$(basename "$replay" .replay)
  "$program" --headless --replay "$replay" --data-dir "$work/$name" --log-events "$work/$name.jsonl" \
    >"$work/$name.log" 2>&1 || { cat "$work/$name.log"; exit 1; }
  grep -q '"event":"LevelEnd"' "$work/$name.jsonl" ||
    echo "replay-golden: warning: the replay of $name ends no level (try --record)" >&2
  hash_of "$work/$name.jsonl" >"$dir/$name.golden"
  echo "$dir/$name.golden: $(cat "$dir/$name.golden")"
done

if $record_page && ! cmp -s "$work/page-out/events.jsonl" "$work/page.jsonl"; then
  echo "replay-golden: the page's recording replays headless to another event log than the page wrote:" >&2
  diff "$work/page-out/events.jsonl" "$work/page.jsonl" | head -20 >&2
  exit 1
fi

if $web; then
  REPLAY_GOLDEN_OUT="$work/web.jsonl" node web/tests/run.mjs build/web replay
  if ! cmp -s "$work/web.jsonl" "$work/level1.jsonl"; then
    echo "replay-golden: level1 replays in the page to another event log than headless:" >&2
    diff "$work/level1.jsonl" "$work/web.jsonl" | head -20 >&2
    exit 1
  fi
  echo "the page replays level1 to the same event log"
fi
