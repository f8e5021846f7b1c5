#!/usr/bin/env bash
# Synthesises the game's sound effects, announcer lines and music loop with sox and espeak-ng
# (Debian packages sox, libsox-fmt-all, espeak-ng) and writes them as small mono Ogg Vorbis files
# at their resource paths under assets/Sounds: 16 kHz at quality 0, which keeps everything up to
# 8 kHz clean (the sounds hold little above it) at two thirds of the bytes of 22 kHz at quality 3. Run by hand when a sound changes; the build never
# runs it, and the results are committed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
se="$root/assets/Sounds/Se"
bgm="$root/assets/Sounds/Bgm"
mkdir -p "$se" "$bgm"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rate=16000
# fin NAME WAV...: mixes the parts, normalises, writes NAME.ogg (quality 0).
fin() {
  local out=$1
  shift
  if [ $# -gt 1 ]; then
    sox -m "$@" "$tmp/mix.wav"
  else
    cp "$1" "$tmp/mix.wav"
  fi
  sox "$tmp/mix.wav" -r $rate -c 1 -C 0 "$out" norm -1
  echo "wrote ${out#"$root"/}"
}
# part FILE EFFECTS...: a mono part from sox's synthesiser.
part() {
  local file=$1
  shift
  sox -n -r $rate -c 1 "$file" "$@"
}

# Gunshot: a sharp band of noise over a falling low thump.
part "$tmp/a.wav" synth 0.22 noise band 1400 1200 fade q 0 0.22 0.2 gain -2
part "$tmp/b.wav" synth 0.22 sine 220-50 fade q 0 0.22 0.18
fin "$se/shoot.ogg" "$tmp/a.wav" "$tmp/b.wav"

# Hit on flesh: a dull low thud with a short squelch.
part "$tmp/a.wav" synth 0.25 brownnoise lowpass 900 fade q 0 0.25 0.22
part "$tmp/b.wav" synth 0.25 sine 140-45 fade q 0 0.25 0.2
fin "$se/hit_live.ogg" "$tmp/a.wav" "$tmp/b.wav"

# Hit on stone: a bright crack with a short rattle.
part "$tmp/a.wav" synth 0.45 noise gain -6 highpass 1200 fade q 0 0.45 0.4 tremolo 30 60
part "$tmp/b.wav" synth 0.45 square 420-180 fade q 0 0.45 0.42 gain -12
fin "$se/hit_stone.ogg" "$tmp/a.wav" "$tmp/b.wav"

# Blade: a swish of noise sweeping up, ending on a metallic ring.
part "$tmp/a.wav" synth 0.4 noise band 2500 1500 fade q 0.15 0.4 0.2
part "$tmp/b.wav" synth 0.4 sine 2600 sine 3900 fade q 0.25 0.4 0.14 gain -10
fin "$se/attack_sword.ogg" "$tmp/a.wav" "$tmp/b.wav"

# Shield break: a metallic clang of inharmonic partials and a crack.
part "$tmp/a.wav" synth 0.7 sine 620 sine 1030 sine 1710 fade q 0 0.7 0.65
part "$tmp/b.wav" synth 0.7 noise gain -6 highpass 2000 fade q 0 0.7 0.62 gain -4
fin "$se/shield_break.ogg" "$tmp/a.wav" "$tmp/b.wav"

# Wood break: a crackling splinter.
part "$tmp/a.wav" synth 0.5 noise band 900 700 tremolo 45 90 fade q 0 0.5 0.45
part "$tmp/b.wav" synth 0.5 sine 260-90 fade q 0 0.5 0.4 gain -6
fin "$se/wood_break.ogg" "$tmp/a.wav" "$tmp/b.wav"

# Reward: a rising bright arpeggio.
for n in C5 E5 G5 C6; do part "$tmp/n_$n.wav" synth 0.12 pluck "$n"; done
sox "$tmp/n_C5.wav" "$tmp/n_E5.wav" "$tmp/n_G5.wav" "$tmp/n_C6.wav" "$tmp/arp.wav"
part "$tmp/tail.wav" synth 0.5 pluck C6 pluck G6 fade q 0 0.5 0.45
sox "$tmp/arp.wav" "$tmp/tail.wav" "$tmp/reward.wav"
fin "$se/reward_get.ogg" "$tmp/reward.wav"

# Launcher shot: a deep whoomp with an air rush.
part "$tmp/a.wav" synth 0.6 brownnoise lowpass 1200 fade q 0.02 0.6 0.5
part "$tmp/b.wav" synth 0.6 sine 110-35 fade q 0 0.6 0.5
fin "$se/launcher_shot.ogg" "$tmp/a.wav" "$tmp/b.wav"

# Explosion: a long low boom with rumble.
part "$tmp/a.wav" synth 1.4 brownnoise lowpass 700 fade q 0 1.4 1.3
part "$tmp/b.wav" synth 1.4 sine 70-25 fade q 0 1.4 1.1
part "$tmp/c.wav" synth 1.4 noise lowpass 3000 fade q 0 1.4 1.35 gain -9
fin "$se/launcher_explode.ogg" "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav"

# Coins: two quick high chimes.
part "$tmp/a.wav" synth 0.1 pluck B5
part "$tmp/b.wav" synth 0.35 pluck E6 fade q 0 0.35 0.3
sox "$tmp/a.wav" "$tmp/b.wav" "$tmp/coins.wav"
fin "$se/coins.ogg" "$tmp/coins.wav"

# Buying with coins: a cascade of chimes and a bell.
for n in E6 G6 E6 B6; do part "$tmp/c_$n.wav" synth 0.07 pluck "$n"; done
sox "$tmp/c_E6.wav" "$tmp/c_G6.wav" "$tmp/c_E6.wav" "$tmp/c_B6.wav" "$tmp/cascade.wav"
part "$tmp/bell.wav" synth 0.6 sine E7 sine B7 fade q 0 0.6 0.55 gain -6
sox "$tmp/cascade.wav" "$tmp/bell.wav" "$tmp/buy.wav"
fin "$se/coins_buy.ogg" "$tmp/buy.wav"

# The gun hitting the road: a short low knock.
part "$tmp/a.wav" synth 0.18 sine 95-40 fade q 0 0.18 0.15
part "$tmp/b.wav" synth 0.18 brownnoise lowpass 500 fade q 0 0.18 0.12 gain -4
fin "$se/road_impact.ogg" "$tmp/a.wav" "$tmp/b.wav"

# Announcer lines: a deep male voice, slowed a little, with a hall echo.
say() {
  local file=$1 text=$2
  espeak-ng -v en-us+m3 -s 135 -p 28 -a 180 -w "$tmp/voice.wav" "$text"
  sox "$tmp/voice.wav" -r $rate -c 1 "$tmp/voice2.wav" gain -8 pitch -250 reverb 35 50 60
  fin "$se/$file.ogg" "$tmp/voice2.wav"
}
say skewer_Double_Kill "Double kill!"
say skewer_Triple_Kill "Triple kill!"
say skewer_Quadkill "Quad kill!"
say skewer_Pentakill "Penta kill!"
say skewer_Ultrakill "Ultra kill!"
say combo_Double_Combo "Double combo!"
say combo_Triple_Combo "Triple combo!"
say combo_Killingspree "Killing spree!"
say combo_Rampage "Rampage!"
say combo_Unstoppable "Unstoppable!"
say combo_Dominating "Dominating!"
say combo_Godlike "Godlike!"
say combo_Legendary "Legendary!"
say headshot "Headshot!"

# Music: an eight-bar loop of plucked chords over a bass line (A minor, F, C, G).
bar() {  # bar FILE ROOT THIRD FIFTH BASS
  local file=$1 r=$2 t=$3 f=$4 b=$5 i=0
  local parts=()
  for note in "$r" "$t" "$f" "$t" "$r" "$t" "$f" "$t"; do
    part "$tmp/bn_$i.wav" synth 0.25 pluck "$note" gain -6
    parts+=("$tmp/bn_$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$tmp/chords.wav"
  part "$tmp/bass.wav" synth 2.0 triangle "$b" fade q 0.01 2.0 0.3 gain -8
  sox -m "$tmp/chords.wav" "$tmp/bass.wav" "$file"
}
bar "$tmp/bar1.wav" A4 C5 E5 A2
bar "$tmp/bar2.wav" F4 A4 C5 F2
bar "$tmp/bar3.wav" C4 E4 G4 C3
bar "$tmp/bar4.wav" G4 B4 D5 G2
sox "$tmp/bar1.wav" "$tmp/bar2.wav" "$tmp/bar3.wav" "$tmp/bar4.wav" "$tmp/bar1.wav" "$tmp/bar2.wav" \
  "$tmp/bar3.wav" "$tmp/bar4.wav" "$tmp/music.wav"
fin "$bgm/default.ogg" "$tmp/music.wav"
