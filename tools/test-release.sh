#!/usr/bin/env bash
# Checks of the release builds: the desktop release program runs headless with the release
# package identifier, refuses the developer flags, and neither it nor the web release build
# (when built) carries the simulated ad service, the developer checks, the developer console
# (its help title, a command's reply, its warning), the cloud tuning panel or the reward overlay's
# launcher.
# Usage: tools/test-release.sh PATH_TO_RELEASE_VELMORANT [WEB_RELEASE_APP_DIR]
# Prints one PASS or FAIL line per check; exits 1 when any check fails, 2 on bad usage.
set -u

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 PATH_TO_RELEASE_VELMORANT [WEB_RELEASE_APP_DIR]" >&2
  exit 2
fi
program=$1
web=${2:-}
if [ ! -x "$program" ]; then
  echo "FAIL release: '$program' is not an executable program"
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/velmorant-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
pass() { echo "PASS $1"; }
fail() {
  echo "FAIL $1"
  if [ -n "${2:-}" ] && [ -s "$2" ]; then sed 's/^/    /' "$2" | tail -n 20; fi
  failures=$((failures + 1))
}

log="$work/run.log"
(unset DISPLAY WAYLAND_DISPLAY; timeout 60 "$program" --headless --frames 60 --data-dir "$work/data") >"$log" 2>&1
code=$?
if [ "$code" -eq 0 ] && grep -q "velmorant .* com\.velmorant\.game seed" "$log"; then
  pass "release: runs headless as com.velmorant.game"
else
  fail "release: headless run exited $code or reported another identifier" "$log"
fi

# (--replay sets the frame count itself: --frames with it is a usage error of its own.)
for flag in "--frames 5 --scene ads" "--frames 5 --scene reference" "--frames 5 --play-sounds" \
  "--frames 5 --press 1:10,10" "--frames 5 --type 1:help" "--frames 5 --hand-cursor" "--frames 5 --record $work/run.replay" \
  "--replay $work/run.replay" "--replay $work/run.replay --video $work/run.mp4"; do
  log="$work/flag.log"
  # shellcheck disable=SC2086
  (unset DISPLAY WAYLAND_DISPLAY; timeout 30 "$program" --headless $flag --data-dir "$work/data") >"$log" 2>&1
  code=$?
  if [ "$code" -eq 2 ] && grep -q "developer flags, not in release builds" "$log"; then
    pass "release: $flag is refused"
  else
    fail "release: $flag exited $code" "$log"
  fi
done

# Videos of replays are a development tool: the release program is linked without FFmpeg.
if ldd "$program" 2>/dev/null | grep -q "libavcodec\|libavformat"; then
  fail "release: the program links FFmpeg's libraries (the video tool is compiled in)"
else
  pass "release: no video tool (FFmpeg not linked)"
fi

check_strings() {
  local file=$1 what=$2 found=""
  for name in "dummyAdCanvas" "MaxSdkWrapperDummy" "Dummy Interstitial Loaded." "AdCheck:" "SoundTour:" \
    "コマンドを打って改行で実行" "クラッシュテスト" "コインを追加しました" "ハンドカーソル" "Cloud tuning" "雲の調整" "Unknown command: " "Box => Coin"; do
    if grep -a -q -F "$name" "$file"; then found="$found '$name'"; fi
  done
  if [ -z "$found" ]; then
    pass "release: $what carries no simulated ads, developer checks, developer console or cloud panel"
  else
    fail "release: $what still carries$found"
  fi
}
check_strings "$program" "the desktop program"
if [ -n "$web" ]; then
  if [ -f "$web/velmorant.wasm" ]; then
    check_strings "$web/velmorant.wasm" "the web release build"
  else
    fail "release: no velmorant.wasm in $web"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "FAIL release: $failures check(s) failed"
  exit 1
fi
echo "PASS release: all checks"
