#!/usr/bin/env bash
# Desktop checks of the velmorant program: a window under Xvfb that runs 120 frames and writes
# a 540 x 960 screenshot, the reference and guns check scenes by their pixels, the usage exit code
# of an unknown flag, a headless run, the bot playing the game (headless and in the window), the
# package identifier, the developer console (a typed line and its reply), analytics with
# remote configuration from a file, and the page's recording replayed in the window.
# Usage: tools/test-desktop.sh PATH_TO_VELMORANT
# Prints one PASS or FAIL line per check; exits 1 when any check fails, 2 on bad usage.
set -u
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export PYTHONDONTWRITEBYTECODE=1  # the PNG reader is imported from tools/; leave no cache there

if [ $# -ne 1 ]; then
  echo "usage: $0 PATH_TO_VELMORANT" >&2
  exit 2
fi
case "$1" in
  */*) program=$(cd "$(dirname "$1")" 2>/dev/null && pwd)/$(basename "$1") ;;
  *) program=$(command -v "$1" || true) ;;
esac
if [ ! -f "$program" ] || [ ! -x "$program" ]; then
  echo "FAIL desktop: '$1' is not an executable program"
  exit 1
fi
for tool in xvfb-run python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "FAIL desktop: $tool is not installed"
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/velmorant-desktop.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

pass() { echo "PASS $1"; }
fail() {
  echo "FAIL $1"
  if [ -n "${2:-}" ] && [ -s "$2" ]; then sed 's/^/    /' "$2" | tail -n 20; fi
  failures=$((failures + 1))
}

# Width and height from a PNG's IHDR chunk, or nothing when the file is not a PNG.
png_size() {
  python3 - "$1" <<'PY'
import struct, sys
with open(sys.argv[1], "rb") as f:
    head = f.read(24)
if len(head) == 24 and head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR":
    print("%dx%d" % struct.unpack(">II", head[16:24]))
PY
}

# 1. The window: 120 frames, then a screenshot of the last one.
shot="$work/out.png"
log="$work/window.log"
(cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --frames 120 --screenshot out.png --data-dir "$work/data-window") >"$log" 2>&1
code=$?
if [ "$code" -eq 0 ]; then
  pass "window: --frames 120 --screenshot exits 0"
else
  fail "window: --frames 120 --screenshot exited $code" "$log"
fi
if [ -f "$shot" ]; then
  size=$(png_size "$shot")
  if [ "$size" = "540x960" ]; then
    pass "window: screenshot is a 540 x 960 PNG"
  else
    fail "window: screenshot is '${size:-not a PNG}', not 540x960"
  fi
else
  fail "window: no screenshot written" "$log"
fi
if [ -d "$work/data-window" ]; then
  pass "window: --data-dir folder created"
else
  fail "window: --data-dir folder not created"
fi

# Sampled pixel counts of a PNG (every second pixel of every second row), or nothing:
#   red    strong red (r > 150, g < 90, b < 90), anywhere;
#   warm   the enemies' tints, yellow to red (r > 150, b < 90), anywhere;
#   light  light neutral grey (each channel > 175, spread < 40) in the lower half, away from the
#          road's white curbs: the fallen enemy's ragdoll;
#   sea    the level's water; road  its cream segments; grey  its grey segments.
pixel_counts() {
  python3 - "$tools" "$1" <<'PY'
import sys
sys.path.insert(0, sys.argv.pop(1))
import png_rows
png = png_rows.read(sys.argv[1])
if png is None:
    sys.exit(0)
w, h, bpp, rows = png
red = warm = light = sea = road = grey = 0
for y in range(0, h, 2):
    for x in range(0, w, 2):
        r, g, b = rows[y][x * bpp:x * bpp + 3]
        red += r > 150 and g < 90 and b < 90
        sea += r < 90 and 90 < g < 180 and b > 190
        road += r > 225 and g > 215 and 190 < b < r - 8
        grey += 140 < r < 190 and 145 < g < 195 and 150 < b < 205 and b - r < 30
        warm += r > 150 and b < 90
        if y > h // 2 and w // 9 < x < w - w // 9:
            light += min(r, g, b) > 175 and max(r, g, b) - min(r, g, b) < 40
print(red, warm, light, sea, road, grey)
PY
}
red_pixels() { pixel_counts "$1" | cut -d" " -f1; }

# 1b. The renderer's reference scene in the window: the red cube must be on screen.
log="$work/reference.log"
(cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --scene reference --frames 30 --screenshot reference.png --data-dir "$work/data-reference") >"$log" 2>&1
code=$?
red=$( [ -f "$work/reference.png" ] && red_pixels "$work/reference.png" )
if [ "$code" -eq 0 ] && [ "${red:-0}" -gt 1500 ]; then
  pass "window: --scene reference draws the scene ($red red samples)"
else
  fail "window: --scene reference exited $code with ${red:-no} red samples" "$log"
fi

# 1c. The guns scene: four guns in four rows, each told apart by its own colour (the pistol's
# orange grip, the shotgun's wooden stock, the machine gun's olive body, the launcher's khaki
# tube and red warhead), each colour in its own row only.
gun_rows() {
  python3 - "$tools" "$1" <<'PY'
import sys
sys.path.insert(0, sys.argv.pop(1))
import png_rows
png = png_rows.read(sys.argv[1])
if png is None:
    print("not a PNG"); sys.exit(0)
w, h, bpp, rows = png
colours = [  # (row, name, test, fewest sampled pixels)
    (0, "pistol orange", lambda r, g, b: r > 180 and 80 < g < 150 and b < 60, 250),
    (1, "shotgun wood", lambda r, g, b: 90 < r < 180 and 40 < g < 100 and b < 50 and r > g * 1.4, 400),
    (2, "machine gun olive", lambda r, g, b: g > r + 10 and g > b + 20 and 40 < g < 150 and r < 120, 800),
    (3, "launcher khaki", lambda r, g, b: r > 150 and g > 120 and 50 < b < 130 and r > b + 50, 600),
]
band = h // 4
problems = []
for row, name, test, fewest in colours:
    for other in range(4):
        n = sum(1 for y in range(other * band, (other + 1) * band, 2) for x in range(0, w, 2)
                if test(*rows[y][x * bpp:x * bpp + 3]))
        if other == row and n < fewest:
            problems.append("%s: %d samples in row %d" % (name, n, row))
        if other != row and n > fewest // 5:
            problems.append("%s also in row %d (%d samples)" % (name, other, n))
print("; ".join(problems) if problems else "ok")
PY
}
log="$work/guns.log"
(cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --scene guns --frames 30 --screenshot guns.png --data-dir "$work/data-guns") >"$log" 2>&1
code=$?
rows=$( [ -f "$work/guns.png" ] && gun_rows "$work/guns.png" )
if [ "$code" -eq 0 ] && [ "$rows" = "ok" ]; then
  pass "window: --scene guns shows four guns told apart by colour"
else
  fail "window: --scene guns exited $code: ${rows:-no screenshot}" "$log"
fi

# 1d. The enemies' check scene: four living people in their tints, and the fallen one's ragdoll.
log="$work/enemies.log"
(cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --scene enemies --frames 150 --screenshot enemies.png --data-dir "$work/data-enemies") >"$log" 2>&1
code=$?
counts=$( [ -f "$work/enemies.png" ] && pixel_counts "$work/enemies.png" )
warm=$(echo "$counts" | cut -d" " -f2)
light=$(echo "$counts" | cut -d" " -f3)
if [ "$code" -eq 0 ] && [ "${warm:-0}" -gt 800 ] && [ "${light:-0}" -gt 600 ]; then
  pass "window: --scene enemies draws the people ($warm tinted, $light ragdoll samples)"
else
  fail "window: --scene enemies exited $code with ${warm:-no} tinted and ${light:-no} ragdoll samples" "$log"
fi

# 1e. A generated course: sea around it, cream and grey road segments.
log="$work/level.log"
(cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --scene level --seed 5 --frames 30 --screenshot level.png --data-dir "$work/data-level") >"$log" 2>&1
code=$?
counts=$( [ -f "$work/level.png" ] && pixel_counts "$work/level.png" )
sea=$(echo "$counts" | cut -d" " -f4)
road=$(echo "$counts" | cut -d" " -f5)
grey=$(echo "$counts" | cut -d" " -f6)
if [ "$code" -eq 0 ] && [ "${sea:-0}" -gt 20000 ] && [ "${road:-0}" -gt 2000 ] && [ "${grey:-0}" -gt 1000 ]; then
  pass "window: --scene level draws a course ($sea sea, $road road, $grey grey samples)"
else
  fail "window: --scene level exited $code with ${sea:-no} sea, ${road:-no} road, ${grey:-no} grey samples" "$log"
fi

# 1h. The game itself (no --scene): the loading screen, the consent window of a development
# build (ACCEPT pressed every 30 frames until it shows), then level 1 of the course, sea and road.
log="$work/game.log"
# shellcheck disable=SC2086
(cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --seed 5 --frames 1000 --screenshot game.png --data-dir "$work/data-game" \
  $(for f in $(seq 30 30 750); do printf -- '--press %d:270,365 ' "$f"; done)) >"$log" 2>&1
code=$?
counts=$( [ -f "$work/game.png" ] && pixel_counts "$work/game.png" )
sea=$(echo "$counts" | cut -d" " -f4)
road=$(echo "$counts" | cut -d" " -f5)
# The taps that press ACCEPT go on into the level and may fly the gun out over the sea before
# the last frame (how soon consent shows depends on the simulated ad service's start), so the
# road in the picture is reported but only the level's load and the drawn sea are required; a
# simulated interstitial of the development build may cover much of the sea in the last frame.
if [ "$code" -eq 0 ] && grep -q "GameManager.LoadLevel: level 1 from" "$log" && [ "${sea:-0}" -gt 5000 ]; then
  pass "window: the game starts through consent into level 1 ($sea sea, $road road samples)"
else
  fail "window: the game exited $code, level 1 not loaded or ${sea:-no} sea, ${road:-no} road samples" "$log"
fi

# 1i. A headless game with scripted taps (ACCEPT, then taps every 20 frames): its event log
# shows level 1 from its load through the first shot to its end or failure, and a second run of
# the same seed and script writes the same bytes.
taps=$(for f in $(seq 30 20 3000); do printf -- '--press %d:270,365 ' "$f"; done)
log="$work/events.log"
# shellcheck disable=SC2086
(unset DISPLAY WAYLAND_DISPLAY; timeout 60 "$program" --headless --seed 3 --frames 3000 --dt 0.02 \
  --data-dir "$work/data-events-1" --log-events "$work/events-1.jsonl" $taps &&
  timeout 60 "$program" --headless --seed 3 --frames 3000 --dt 0.02 \
  --data-dir "$work/data-events-2" --log-events "$work/events-2.jsonl" $taps) >"$log" 2>&1
code=$?
if [ "$code" -eq 0 ] && cmp -s "$work/events-1.jsonl" "$work/events-2.jsonl" &&
  python3 - "$work/events-1.jsonl" <<'PY' >>"$log" 2>&1; then
import json, sys
events = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
names = [e["event"] for e in events]
load = names.index("LoadLevel")
assert events[load]["level"] == 0, events[load]
start = names.index("GameStart", load)
first = names.index("FirstShot", start)
end = min(i for i, n in enumerate(names) if n in ("LevelEnd", "LevelFailed") and i > first)
assert all(e["frame"] <= f["frame"] for e, f in zip(events, events[1:])), "frames go back"
assert "Hit" in names or "Coins" in names, names
print("level 1:", names[load:end + 1][:12], "...")
PY
  pass "headless: the event log shows level 1 from load to end, the same bytes in a replay"
else
  fail "headless: the scripted game run exited $code, differed between runs or missed its events" "$log"
fi

# 1j. A window's run recorded (ACCEPT, then taps; each frame's real time goes into the file) and
# replayed in a window: the same event log, byte for byte, though the second window's frames
# take other times.
taps=$(for f in $(seq 30 20 600); do printf -- '--press %d:270,365 ' "$f"; done)
log="$work/record.log"
# shellcheck disable=SC2086
(cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --seed 3 --frames 600 --data-dir "$work/data-record-1" --log-events "$work/record-1.jsonl" \
  --record "$work/window.replay" $taps &&
  timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --replay "$work/window.replay" --data-dir "$work/data-record-2" --log-events "$work/record-2.jsonl") \
  >"$log" 2>&1
code=$?
if [ "$code" -eq 0 ] && grep -q '^steps$' "$work/window.replay" && grep -q '"event":"FirstShot"' "$work/record-1.jsonl" &&
  cmp -s "$work/record-1.jsonl" "$work/record-2.jsonl"; then
  pass "window: a recorded run replays to the same event log ($(wc -l <"$work/record-1.jsonl") events)"
else
  fail "window: the recorded run exited $code or its replay wrote another event log" "$log"
fi

# 1k. The bot plays the game: headless, two levels through consent and the screens after them,
# a line per level, then exit 0; in the window, its finger presses ACCEPT and flies the gun in
# level 1 over the drawn sea.
log="$work/bot.log"
(unset DISPLAY WAYLAND_DISPLAY; timeout 120 "$program" --headless --seed 4 --bot --levels 2 \
  --frames 100000 --data-dir "$work/data-bot") >"$log" 2>&1
code=$?
lines=$(grep -cE "Bot: level [0-9]+ (cleared|failed) in" "$log")
if [ "$code" -eq 0 ] && grep -q "OnClickGdprAccept" "$log" && [ "$lines" -eq 2 ] &&
  grep -q "Bot: 2 levels played" "$log"; then
  pass "headless: --bot --levels 2 passes consent, plays two levels and exits 0"
else
  fail "headless: --bot --levels 2 exited $code with $lines level lines" "$log"
fi
log="$work/bot-window.log"
(cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --seed 6 --bot --frames 1200 --screenshot bot.png --data-dir "$work/data-bot-window") >"$log" 2>&1
code=$?
counts=$( [ -f "$work/bot.png" ] && pixel_counts "$work/bot.png" )
sea=$(echo "$counts" | cut -d" " -f4)
if [ "$code" -eq 0 ] && grep -q "OnClickGdprAccept" "$log" && grep -q "GameManager.LoadLevel: level 1 from" "$log" &&
  [ "${sea:-0}" -gt 5000 ]; then
  pass "window: --bot presses ACCEPT and plays level 1 ($sea sea samples)"
else
  fail "window: --bot exited $code, consent or level 1 missing or ${sea:-no} sea samples" "$log"
fi

# "R G B" of each pixel X,Y (from the top left) of a PNG, one line each, or nothing.
pixels() {
  python3 - "$tools" "$@" <<'PY'
import sys
sys.path.insert(0, sys.argv.pop(1))
import png_rows
png = png_rows.read(sys.argv[1])
if png is None:
    sys.exit(0)
w, h, bpp, rows = png
for point in sys.argv[2:]:
    x, y = (int(v) for v in point.split(","))
    print(*rows[y][x * bpp:x * bpp + 3])
PY
}

# True when "R G B" is within 12 of the expected R G B in each channel.
near() {
  python3 -c 'import sys; a = [int(v) for v in sys.argv[1].split()]; b = [int(v) for v in sys.argv[2:5]]; sys.exit(0 if len(a) == 3 and all(abs(p - q) <= 12 for p, q in zip(a, b)) else 1)' "$@"
}

# 1g. The reward overlay's launcher (--scene reward): a press on its "Coin" button (the third of
# four along the top) plays the coin presentation, which after its 1 s appear shows the gold
# coin in the middle, the green claim button low down and the dark backdrop around them.
log="$work/reward.log"
(cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --scene reward --seed 3 --frames 240 --press 10:337,928 --screenshot reward.png \
  --data-dir "$work/data-reward") >"$log" 2>&1
code=$?
read -r -a coin <<<"$( [ -f "$work/reward.png" ] && pixels "$work/reward.png" 270,420 | head -1)"
claim=$( [ -f "$work/reward.png" ] && pixels "$work/reward.png" 270,795)
backdrop=$( [ -f "$work/reward.png" ] && pixels "$work/reward.png" 20,900)
if [ "$code" -eq 0 ] && [ "${coin[0]:-0}" -gt 190 ] && [ "${coin[1]:-0}" -gt 120 ] && [ "${coin[2]:-255}" -lt 130 ] &&
  near "$claim" 51 191 82 && near "$backdrop" 5 8 20; then
  pass "window: --scene reward plays the coin presentation (coin ${coin[*]}, claim $claim)"
else
  fail "window: --scene reward exited $code with coin '${coin[*]:-}', claim '$claim', backdrop '$backdrop'" "$log"
fi

# 1g2. The developer console in the game, on the data folder of the game's check above (its
# consent is given, so level 1 loads at once): a press on the "CMD" tab in the top left corner
# opens the keyboard's band along the bottom, "c 500" is typed with Enter, and the reply is
# logged and shown in the band (its dark colour at the right end of the bottom row).
log="$work/console.log"
(cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --seed 5 --frames 240 --press 150:45,783 --type "180:c 500" --screenshot console.png \
  --data-dir "$work/data-game") >"$log" 2>&1
code=$?
band=$( [ -f "$work/console.png" ] && pixels "$work/console.png" 520,945)
if [ "$code" -eq 0 ] && grep -q "500コインを追加しました" "$log" && near "$band" 20 20 31; then
  pass "window: the console's tab opens the keyboard and a typed \"c 500\" is answered (band $band)"
else
  fail "window: the console exited $code, no reply to \"c 500\" or the band is '$band'" "$log"
fi

# 1f. The simulated ads of a development build (--scene ads): the check ends one second into its
# second interstitial, so the last frame shows the interstitial (the middle 80 %) and the banner
# (the bottom tenth), red at half opacity over the clear colour; the margins keep the clear colour.
log="$work/ads.log"
(cd "$work" && timeout 180 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --scene ads --seed 7 --frames 20000 --screenshot ads.png --data-dir "$work/data-ads") >"$log" 2>&1
code=$?
if [ "$code" -eq 0 ] && grep -q "AdCheck: done" "$log" && grep -q "AdCheck: interstitial closed after 2" "$log"; then
  pass "window: --scene ads shows an interstitial that closes after 2 s, and a second one"
else
  fail "window: --scene ads exited $code without showing and closing an interstitial" "$log"
fi
if [ -f "$work/ads.png" ]; then
  mapfile -t got < <(pixels "$work/ads.png" 270,480 100,200 270,935 10,935 270,40 20,480 520,480)
  ad="187 93 121"
  sky="120 186 242"
  bad=""
  for i in 0 1 2 3; do near "${got[$i]:-}" $ad || bad="$bad ad:${got[$i]:-none}"; done
  for i in 4 5 6; do near "${got[$i]:-}" $sky || bad="$bad clear:${got[$i]:-none}"; done
  if [ -z "$bad" ]; then
    pass "window: --scene ads draws the interstitial and the banner at half-opacity red"
  else
    fail "window: --scene ads pixels are off:$bad" "$log"
  fi
else
  fail "window: --scene ads wrote no screenshot" "$log"
fi

# 1g. The same check in a build that is not a development build and has no keys: no ads.
log="$work/noads.log"
(unset DISPLAY WAYLAND_DISPLAY; timeout 60 "$program" --headless --scene ads --identifier com.velmorant.game \
  --frames 2000 --data-dir "$work/data-noads") >"$log" 2>&1
code=$?
if [ "$code" -eq 0 ] && grep -q "MaxSdkWrapper: key is empty." "$log" &&
  grep -q "AdCheck: no interstitial loads in this build; done" "$log" && ! grep -q "Dummy" "$log"; then
  pass "headless: without keys and outside development the game runs without ads"
else
  fail "headless: --scene ads without keys exited $code" "$log"
fi

# 1h. The in-game interface (--scene screens) before its menu opens: the level numbers in their
# circles at the top (the current one gold), the gun menu button's white card in the bottom
# right corner (406 to 516 across, 706 to 816 down), beside its picture.
log="$work/screens.log"
(cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --scene screens --frames 45 --screenshot screens.png --data-dir "$work/data-screens") >"$log" 2>&1
code=$?
if [ "$code" -eq 0 ] && [ -f "$work/screens.png" ]; then
  mapfile -t got < <(pixels "$work/screens.png" 130,87 412,725 510,725)
  bad=""
  near "${got[0]:-}" 255 204 41 || bad="$bad circle:${got[0]:-none}"
  near "${got[1]:-}" 255 255 255 || bad="$bad button:${got[1]:-none}"
  near "${got[2]:-}" 255 255 255 || bad="$bad button:${got[2]:-none}"
  if [ -z "$bad" ]; then
    pass "window: --scene screens draws the level circles and the gun menu button"
  else
    fail "window: --scene screens:$bad" "$log"
  fi
else
  fail "window: --scene screens exited $code" "$log"
fi

# 2. An unknown flag: usage and exit code 2.
log="$work/unknown.log"
timeout 30 "$program" --no-such-flag >"$log" 2>&1
code=$?
if [ "$code" -eq 2 ] && grep -q "usage:" "$log"; then
  pass "flags: an unknown flag prints the usage and exits 2"
else
  fail "flags: an unknown flag exited $code" "$log"
fi

# 3. Headless: no window, 30 frames, exit 0 (no display needed).
log="$work/headless.log"
(unset DISPLAY WAYLAND_DISPLAY; timeout 60 "$program" --headless --frames 30 --data-dir "$work/data-headless") >"$log" 2>&1
code=$?
if [ "$code" -eq 0 ]; then
  pass "headless: --headless --frames 30 exits 0"
else
  fail "headless: --headless --frames 30 exited $code" "$log"
fi

# 4. The package identifier: the build's development one, or the one given by --identifier.
log="$work/identifier.log"
(unset DISPLAY WAYLAND_DISPLAY; timeout 60 "$program" --headless --frames 1 --data-dir "$work/data-identifier") >"$log" 2>&1
code=$?
log2="$work/identifier-flag.log"
(unset DISPLAY WAYLAND_DISPLAY; timeout 60 "$program" --headless --frames 1 --identifier com.example.store \
  --data-dir "$work/data-identifier") >"$log2" 2>&1
code2=$?
if [ "$code" -eq 0 ] && grep -Eq "velmorant [0-9.]+ [A-Za-z0-9._-]*dev[A-Za-z0-9._-]* seed" "$log" &&
  [ "$code2" -eq 0 ] && grep -Eq "velmorant [0-9.]+ com\.example\.store seed" "$log2"; then
  pass "identifier: a development identifier by default, --identifier replaces it"
else
  fail "identifier: exited $code and $code2 without the expected identifiers" "$log2"
  sed 's/^/    /' "$log" | tail -n 5
fi

# 5. Analytics and remote configuration offline: a headless run with --remote-config leaves a
# JSON-lines event log and the stored test group in its data folder; an unusable file gives an
# error and the empty group.
# The game starts behind its loading screen: the simulated ad service gets ready after a random
# number of frames and a development build then asks for consent, so these runs press ACCEPT
# (the centre of the button in a 540 x 960 screen) every 30 frames until the game runs.
accept_presses=$(for f in $(seq 30 30 870); do printf -- '--press %d:270,365 ' "$f"; done)
data="$work/data-analytics"
printf '%s' '{"TestGroup1": "LevelBundle_013-012LessEnemy", "TestGroup3": "GunBackMovePower_0.15"}' >"$work/remote.json"
log="$work/analytics.log"
# shellcheck disable=SC2086
(unset DISPLAY WAYLAND_DISPLAY; timeout 60 "$program" --headless --frames 900 --seed 1 --data-dir "$data" \
  --remote-config "$work/remote.json" $accept_presses) >"$log" 2>&1
code=$?
if [ "$code" -eq 0 ] && python3 - "$data" <<'PY' >>"$log" 2>&1; then
import json, sys
folder = sys.argv[1]
lines = [json.loads(l) for l in open(folder + "/analytics.jsonl", encoding="utf-8")]
properties = {l["name"]: l["value"] for l in lines if l["type"] == "user_property"}
events = [l["name"] for l in lines if l["type"] == "event"]
assert properties["test_group_1"] == "LevelBundle_013-012LessEnemy", properties
assert properties["test_group_3"] == "GunBackMovePower_0.15", properties
assert events[:1] == ["app_open"], events
stored = json.load(open(folder + "/velmorant-abtest", encoding="utf-8"))
assert stored["testGroupValues"][0] == "LevelBundle_013-012LessEnemy", stored
assert stored["testGroupValues"][2] == "GunBackMovePower_0.15", stored
PY
  pass "analytics: --remote-config leaves analytics.jsonl and the stored test group"
else
  fail "analytics: --remote-config run exited $code or left the wrong files" "$log"
fi
printf '%s' 'TestGroup1 = LevelBundle_x' >"$work/bad.json"
log="$work/analytics-bad.log"
# shellcheck disable=SC2086
(unset DISPLAY WAYLAND_DISPLAY; timeout 60 "$program" --headless --frames 900 --seed 1 --data-dir "$work/data-bad" \
  --remote-config "$work/bad.json" $accept_presses) >"$log" 2>&1
code=$?
if [ "$code" -eq 0 ] && grep -q "is unusable (it is not valid JSON)" "$log" && grep -q "Assign Empty TestGroup" "$log" &&
  grep -q '"testGroupValues":\["","","","","","","",""\]' "$work/data-bad/velmorant-abtest"; then
  pass "analytics: a remote configuration that is not JSON is logged and gives the empty group"
else
  fail "analytics: the unusable remote configuration run exited $code without its error and empty group" "$log"
fi

# The run recorded in the page on a phone (tests/determinism/page.replay) replayed in the window
# writes the event log the page wrote: its golden hash, one for every platform.
root=$(cd "$tools/.." && pwd)
log="$work/page-replay.log"
(cd "$work" && timeout 300 xvfb-run -a -s "-screen 0 1280x1024x24" "$program" --replay "$root/tests/determinism/page.replay" \
  --data-dir "$work/data-page" --log-events "$work/page-events.jsonl") >"$log" 2>&1
code=$?
hash=$( [ -f "$work/page-events.jsonl" ] && sha256sum "$work/page-events.jsonl" | cut -d" " -f1 )
if [ "$code" -eq 0 ] && [ "${hash:-}" = "$(cat "$root/tests/determinism/page.golden")" ]; then
  pass "window: the page's recording replays to its golden event log"
else
  fail "window: the page's recording replayed with exit code $code to the event log ${hash:-none}, not its golden one" "$log"
fi

if [ "$failures" -ne 0 ]; then
  echo "FAIL desktop: $failures check(s) failed"
  exit 1
fi
echo "PASS desktop: all checks"
