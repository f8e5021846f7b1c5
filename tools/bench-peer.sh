#!/usr/bin/env bash
# The physics of the boxes scene timed side by side with Godot 3's (a yardstick only: nothing of
# the game uses it): bench/peer/PeerBoxes.cpp on our engine and bench/peer/godot3-boxes on
# Debian's godot3-server when it is installed, run in turns, each pinned to the same core, and
# compared by their medians (absolute times drift on a shared machine; the ratio is what counts).
#   tools/bench-peer.sh PEER_BOXES_PROGRAM [-- ARGS FOR IT]
# PAIRS (default 15) sets the number of runs of each; CORE (default the last core) the core.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OURS=${1:?usage: tools/bench-peer.sh PEER_BOXES_PROGRAM [-- ARGS]}
shift
[ "${1:-}" = "--" ] && shift
PAIRS=${PAIRS:-15}
CORE=${CORE:-$(($(nproc) - 1))}
SCENE="$ROOT/bench/peer/godot3-boxes"
GODOT=$(command -v godot3-server || true)

now_ns() { date +%s%N; }
median() { sort -g | awk '{ a[NR] = $1 } END { if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/ours-process" >"$work/ours-loop" >"$work/godot-process" >"$work/godot-loop"

run_ours() {
  local t0 t1 out
  t0=$(now_ns)
  out=$(taskset -c "$CORE" "$OURS" "$@")
  t1=$(now_ns)
  awk -v ns=$((t1 - t0)) 'BEGIN { print ns / 1e6 }' >>"$work/ours-process"
  sed -n 's/^[0-9]* physics frames in \([0-9.]*\) ms$/\1/p' <<<"$out" >>"$work/ours-loop"
  echo "$out" >"$work/ours-last"
}

run_godot() {
  local t0 t1 out project
  project=$(mktemp -d -p "$work")
  cp -r "$SCENE/." "$project"
  t0=$(now_ns)
  out=$(HOME="$project" taskset -c "$CORE" "$GODOT" --path "$project" --fixed-fps 50 2>&1)
  t1=$(now_ns)
  rm -rf "$project"
  awk -v ns=$((t1 - t0)) 'BEGIN { print ns / 1e6 }' >>"$work/godot-process"
  sed -n 's/^1000 physics frames in \([0-9.]*\) ms$/\1/p' <<<"$out" >>"$work/godot-loop"
}

echo "peer scene: 200 boxes in 20 stacks, 1000 physics steps at 50 Hz; $PAIRS pairs on core $CORE"
[ -n "$GODOT" ] || echo "godot3-server is not installed (tools/packages.txt lists it): timing ours only"
for ((i = 0; i < PAIRS; ++i)); do
  run_ours "$@"
  [ -z "$GODOT" ] || run_godot
done

ours_process=$(median <"$work/ours-process")
ours_loop=$(median <"$work/ours-loop")
sed -n 's/^/ours: /p' <"$work/ours-last" | grep -v "physics frames in"
printf 'ours:  whole process %8.1f ms, step loop %8.1f ms (medians)\n' "$ours_process" "$ours_loop"
if [ -n "$GODOT" ]; then
  if [ ! -s "$work/godot-loop" ]; then
    echo "bench-peer: godot3-server printed no step-loop time" >&2
    exit 1
  fi
  godot_process=$(median <"$work/godot-process")
  godot_loop=$(median <"$work/godot-loop")
  printf 'godot: whole process %8.1f ms, step loop %8.1f ms (medians)\n' "$godot_process" "$godot_loop"
  awk -v a="$ours_process" -v b="$godot_process" -v c="$ours_loop" -v d="$godot_loop" \
    'BEGIN { printf "ratio (ours / Godot): whole process %.2f, step loop %.2f\n", a / b, c / d }'
fi
