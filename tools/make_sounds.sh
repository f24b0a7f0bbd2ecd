#!/usr/bin/env bash
# Makes every sound of the game from nothing but sox's synthesiser, so the clips can be changed
# and rebuilt by anyone: OGG Vorbis, 44.1 kHz mono, peaks at -3 dBFS, quality 3.
#   tools/make_sounds.sh [OUT_DIR]      (default: assets/sounds beside this script's repo)
# Needs sox with Vorbis support (scripts/setup installs it). If espeak-ng is present, a small
# spoken "yay" is laid over celebration5; without it that clip is music only.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../assets/sounds}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

R=44100
# -R: the same noise on every run, so rebuilding leaves unchanged clips byte for byte the same.
sox() { command sox -R "$@"; }
# Intermediate files are 32-bit float so that quiet layers mixed together keep their detail.
F=(-r $R -c 1 -e floating-point -b 32)

# Frequency in Hz of a note name such as C5, F#4 or Bb3 (A4 = 440).
hz() {
  awk -v n="$1" 'BEGIN {
    split("C D E F G A B", names, " "); split("-9 -7 -5 -4 -2 0 2", offs, " ")
    l = substr(n, 1, 1); rest = substr(n, 2); acc = 0
    if (substr(rest, 1, 1) == "#") { acc = 1; rest = substr(rest, 2) }
    else if (substr(rest, 1, 1) == "b") { acc = -1; rest = substr(rest, 2) }
    for (i = 1; i <= 7; i++) if (names[i] == l) s = offs[i]
    printf "%.3f", 440 * 2 ^ ((s + acc + 12 * (rest - 4)) / 12) }'
}
mul() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a * b }'; }

silence() { sox -n "${F[@]}" "$2" synth "$1" sine 1 vol 0; }

# partials OUT DUR SHAPE FREQ:VOL ... — sines added together, each rising in 4 ms and dying away
# over the whole length (SHAPE "l" is a quick knock, "tt" a ringing decay, "t" a long one).
partials() {
  local o=$1 d=$2 shape=$3; shift 3
  local i=0 files=() fades
  case $shape in
    l) fades=(fade q 0.004 "$d" "$d" fade l 0 "$d" "$d") ;;
    tt) fades=(fade q 0.004 "$d" "$d" fade t 0 "$d" "$d") ;;
    t) fades=(fade q 0.004 "$d" "$d") ;;
  esac
  for p in "$@"; do
    sox -n "${F[@]}" "_p$i.wav" synth "$d" sine "${p%%:*}" vol "${p##*:}" "${fades[@]}"
    files+=(-v 1 "_p$i.wav")
    i=$((i + 1))
  done
  if [ $i -eq 1 ]; then mv _p0.wav "$o"; else sox -m "${files[@]}" "$o"; fi
  rm -f _p*.wav
}

# One note of an instrument, exactly DUR seconds long so that notes placed end to end keep time.
#   note INSTRUMENT NOTE DUR OUT   (NOTE "R" is a rest)
note() {
  local ins=$1 n=$2 d=$3 o=$4
  if [ "$n" = R ]; then silence "$d" "$o"; return; fi
  local f; f=$(hz "$n")
  case $ins in
    mallet) partials "$o" "$d" tt "$f:0.55" "$(mul "$f" 2):0.08" "$(mul "$f" 4):0.05" ;;
    bell) partials "$o" "$d" tt "$f:0.45" "$(mul "$f" 2):0.18" "$(mul "$f" 3):0.06" \
            "$(mul "$f" 4.2):0.04" ;;
    glock) partials "$o" "$d" l "$f:0.5" "$(mul "$f" 2.76):0.12" "$(mul "$f" 5.4):0.04" ;;
    bass) sox -n "${F[@]}" "$o" synth "$d" triangle "$f" vol 0.5 lowpass 600 \
            fade q 0.01 "$d" "$(mul "$d" 0.9)" ;;
    pluck) sox -n "${F[@]}" "$o" synth "$d" pluck "$f" vol 0.35 lowpass 2500 \
             fade q 0.003 "$d" "$(mul "$d" 0.7)" ;;
    horn) sox -n "${F[@]}" "$o" synth "$d" sawtooth "$f" synth "$d" sine mix "$f" vol 0.35 \
            lowpass 1600 lowpass 2400 fade q 0.03 "$d" "$(mul "$d" 0.35)" ;;
    *) echo "unknown instrument $ins" >&2; exit 1 ;;
  esac
}

# A voice: notes written NOTE:LENGTH with LENGTH in beats, BEAT seconds a beat, joined end to end.
#   voice INSTRUMENT BEAT OUT NOTE:LEN ...  (chords as C4+E4+G4:1)
voice() {
  local ins=$1 beat=$2 o=$3; shift 3
  local files=() k=0
  for item in "$@"; do
    local n=${item%%:*} d; d=$(mul "${item##*:}" "$beat")
    local key="c_${ins}_${n//[#+]/s}_$d.wav"
    if [ ! -f "$key" ]; then
      if [[ $n == *+* ]]; then
        local parts=() j=0
        IFS=+ read -ra chord <<<"$n"
        for c in "${chord[@]}"; do note "$ins" "$c" "$d" "_ch$j.wav"; parts+=(-v 0.3 "_ch$j.wav"); j=$((j + 1)); done
        sox -m "${parts[@]}" "$key"
        rm -f _ch*.wav
      else
        note "$ins" "$n" "$d" "$key"
      fi
    fi
    files+=("$key")
    k=$((k + 1))
  done
  sox "${files[@]}" "$o"
}

# Gentle room: a little reverb, then the final level and the Vorbis file.
finish() {
  local in=$1 name=$2
  sox "$in" "${F[@]}" mixed.wav highpass 40 pad 0 0.3 reverb "${3:-25}" 50 70 gain -n -3
  sox mixed.wav -r $R -c 1 -C 3 "$out/$name.ogg" gain -n -3
  rm -f mixed.wav
}

# Several layers started at given times, each at half level so that they cannot clip:
#   mixat OUT FILE@START ...
mixat() {
  local o=$1; shift
  local files=() i=0
  for it in "$@"; do
    sox "${it%@*}" "_L$i.wav" pad "${it##*@}"
    files+=(-v 0.5 "_L$i.wav")
    i=$((i + 1))
  done
  if [ $i -eq 1 ]; then mv _L0.wav "$o"; else sox -m "${files[@]}" "$o"; fi
  rm -f _L*.wav
}

# ---------------------------------------------------------------------------------------------
# bgMusic: 8 bars at 120 beats a minute (16 s), C major, mallet tune over a soft bass, off-beat
# plucked chords and a quiet shaker. The reverb tail that runs past the end is folded back onto
# the start, so the loop joins without a gap or a click.
b=0.5
voice mallet $b mel.wav \
  E5:.5 G5:.5 C6:1 B5:.5 A5:.5 G5:1 \
  A5:.5 C6:.5 E6:1 D6:.5 C6:.5 A5:1 \
  F5:.5 A5:.5 C6:1 A5:.5 F5:.5 A5:1 \
  G5:.5 B5:.5 D6:1 C6:.5 B5:.5 G5:1 \
  E5:.5 G5:.5 C6:.5 E6:.5 D6:1 C6:1 \
  C6:.5 A5:.5 E5:.5 A5:.5 C6:1 B5:1 \
  A5:.5 C6:.5 A5:.5 F5:.5 G5:.5 B5:.5 D6:1 \
  C6:1 G5:.5 E5:.5 C5:1 R:1
voice bass $b bass.wav \
  C3:1 G2:1 C3:1 G2:1  A2:1 E2:1 A2:1 E2:1  F2:1 C3:1 F2:1 C3:1  G2:1 D3:1 G2:1 D3:1 \
  C3:1 G2:1 C3:1 G2:1  A2:1 E2:1 A2:1 E2:1  F2:1 C3:1 G2:1 D3:1  C3:1 G2:1 C3:1 R:1
voice pluck $b chords.wav \
  R:1 C4+E4+G4:1 R:1 C4+E4+G4:1  R:1 A3+C4+E4:1 R:1 A3+C4+E4:1 \
  R:1 A3+C4+F4:1 R:1 A3+C4+F4:1  R:1 B3+D4+G4:1 R:1 B3+D4+G4:1 \
  R:1 C4+E4+G4:1 R:1 C4+E4+G4:1  R:1 A3+C4+E4:1 R:1 A3+C4+E4:1 \
  R:1 A3+C4+F4:1 R:1 B3+D4+G4:1  R:1 C4+E4+G4:1 R:1 R:1
# shaker: a short, soft hiss on every off-beat eighth
sox -n "${F[@]}" shk1.wav synth 0.05 whitenoise vol 0.09 highpass 6000 fade q 0.005 0.05 0.04 pad 0 0.2
sox -n "${F[@]}" shk0.wav synth 0.25 sine 1 vol 0
shk=()
for _ in $(seq 32); do shk+=(shk0.wav shk1.wav); done
sox "${shk[@]}" shaker.wav
sox -m -v 0.4 mel.wav -v 0.32 bass.wav -v 0.28 chords.wav -v 0.4 shaker.wav song.wav
sox song.wav tailed.wav pad 0 3 reverb 30 50 60
sox tailed.wav head.wav trim 0 16
sox tailed.wav tail.wav trim 16
sox -m -v 1 head.wav -v 1 tail.wav loop.wav
sox loop.wav -r $R -c 1 -C 3 "$out/bgMusic.ogg" trim 0 16 gain -n -3

# ---------------------------------------------------------------------------------------------
# buttonClick: a soft wooden tick
partials k1.wav 0.06 l 1400:0.5 2900:0.15
sox -n "${F[@]}" k2.wav synth 0.02 brownnoise vol 0.3 lowpass 3000 fade q 0.001 0.02 0.018
sox -m -v 1 k1.wav -v 1 k2.wav click.wav
sox click.wav "${F[@]}" click2.wav pad 0 0.04
finish click2.wav buttonClick 10

# digitalButton: a short round beep, like a toy keypad
sox -n "${F[@]}" beep.wav synth 0.13 sine 1046.5 synth 0.13 sine mix 2093 vol 0.5 \
  fade q 0.006 0.13 0.08 lowpass 4000
finish beep.wav digitalButton 10

# atmInsert: the card slides in (a soft rising whoosh) and clicks home
sox -n "${F[@]}" wh1.wav synth 0.45 pinknoise vol 0.6 bandpass 900 600 fade h 0.3 0.45 0.15
sox -n "${F[@]}" wh2.wav synth 0.45 pinknoise vol 0.35 bandpass 2200 1000 fade h 0.4 0.45 0.05
sox -m -v 1 wh1.wav -v 1 wh2.wav whoosh.wav
partials latch1.wav 0.08 l 1800:0.25 3700:0.08 620:0.15
partials latch2.wav 0.12 l 1300:0.22 2650:0.07 480:0.15
mixat insert.wav whoosh.wav@0 latch1.wav@0.42 latch2.wav@0.5
finish insert.wav atmInsert 15

# transectionProcessing: a gentle machine hum with a slow wobble and soft thinking pips
sox -n "${F[@]}" hum.wav synth 2.6 sine 110 synth 2.6 sine mix 220 vol 0.4 tremolo 5 35 \
  fade q 0.3 2.6 0.5
sox -n "${F[@]}" whirr.wav synth 2.6 brownnoise vol 0.18 bandpass 500 300 tremolo 9 50 \
  fade q 0.4 2.6 0.6
partials pip.wav 0.12 tt 1318.5:0.18 2637:0.04
partials pip2.wav 0.12 tt 1568:0.18 3136:0.04
mixat proc.wav hum.wav@0 whirr.wav@0 pip.wav@0.5 pip2.wav@0.9 pip.wav@1.3 pip2.wav@1.7
finish proc.wav transectionProcessing 20

# celebration: rising bell arpeggio with a sparkle on top
voice bell 0.12 c1a.wav C6:1 E6:1 G6:1 C7:6
voice glock 0.1 c1b.wav R:3 G7:1 E7:1 C8:1 G7:1 C8:5
mixat c1.wav c1a.wav@0 c1b.wav@0
finish c1.wav celebration 35

# celebration2: a little fanfare, ta-ta-ta-taaa
voice horn 0.13 c2a.wav G4:1 G4:1 G4:1 C5:5
voice horn 0.13 c2b.wav E4:1 E4:1 E4:1 G4:5
voice bass 0.13 c2c.wav C3:3 C3:5
mixat c2.wav c2a.wav@0 c2b.wav@0 c2c.wav@0
finish c2.wav celebration2 30

# celebration3: a bouncy mallet tune that hops up and lands
voice mallet 0.1 c3a.wav C5:1 E5:1 G5:1 E5:1 G5:1 C6:1 E6:2 C6:6
voice pluck 0.1 c3b.wav R:6 C4+E4+G4:2 C4+E4+G4:6
mixat c3.wav c3a.wav@0 c3b.wav@0
finish c3.wav celebration3 30

# celebration4: a swoosh up into a twinkling chord
sox -n "${F[@]}" sw.wav synth 0.45 sine 500:1600 vol 0.3 fade q 0.05 0.45 0.1
voice glock 0.08 c4b.wav E7:1 G6:1 C7:1 E7:1 G7:1 E7:1 C8:8
voice bell 0.6 c4c.wav C5+E5+G5+C6:2
mixat c4.wav sw.wav@0 c4b.wav@0.35 c4c.wav@0.4
finish c4.wav celebration4 40

# celebration5: two happy chords, "ta-daa", and a spoken "yay" where espeak-ng is installed
voice horn 0.18 c5a.wav F4+A4+C5:1 R:0.3 C5+E5+G5:5
voice bell 0.18 c5b.wav R:1.3 C6+E6+G6:5
layers=(c5a.wav@0 c5b.wav@0)
if command -v espeak-ng >/dev/null 2>&1; then
  espeak-ng -v en+f3 -p 80 -s 140 -a 120 -w yay_raw.wav "yay!" 2>/dev/null || true
  if [ -s yay_raw.wav ]; then
    sox yay_raw.wav "${F[@]}" yay.wav gain -n -6
    layers+=(yay.wav@0.3)
  fi
fi
mixat c5.wav "${layers[@]}"
finish c5.wav celebration5 35

# slip: the receipt printer, a soft buzzing motor in three pushes
sox -n "${F[@]}" buzz.wav synth 0.38 square 95 synth 0.38 sine amod 38 vol 0.3 lowpass 1200 \
  lowpass 1800 fade q 0.02 0.38 0.04
mixat slipraw.wav buzz.wav@0 buzz.wav@0.45 buzz.wav@0.9
finish slipraw.wav slip 10

# bigCelebration: a bigger fanfare over a chord, a run of chimes and a soft shimmer
voice horn 0.15 bfa.wav C5:1 E5:1 G5:1 C6:2 G5:1 C6:10
voice horn 0.15 bfb.wav G4:1 C5:1 E5:1 G5:2 E5:1 E5:10
voice bass 0.15 bfc.wav C3:3 G2:3 C3:10
voice bell 0.09 bfd.wav R:10 C5:1 E5:1 G5:1 C6:1 E6:1 G6:1 C7:16
sox -n "${F[@]}" shim.wav synth 2.2 whitenoise vol 0.05 highpass 7000 fade h 0.8 2.2 1.2
mixat big.wav bfa.wav@0 bfb.wav@0 bfc.wav@0 bfd.wav@0 shim.wav@0.8
finish big.wav bigCelebration 40

# coin: a bright metal clink and a little ring
partials cl1.wav 0.35 l 2637:0.35 3951:0.25 5920:0.1
partials cl2.wav 0.5 tt 1975.5:0.35 3951:0.1 6120:0.04
mixat coin.wav cl1.wav@0 cl2.wav@0.07
finish coin.wav coin 15

# ---------------------------------------------------------------------------------------------
# The servicing and the little moments in between. Each is short and soft; the two "not quite"
# sounds (refused, wrongPin) and the locked tap are low and round, never a buzzer, and unlike
# the bright keypad beep that says yes.

# grab: the screwdriver picked up, a light metal tick with a little lift
partials gr1.wav 0.09 l 1760:0.3 3520:0.08
sox -n "${F[@]}" gr2.wav synth 0.12 sine 600:900 vol 0.18 fade q 0.005 0.12 0.08
mixat grab.wav gr1.wav@0 gr2.wav@0.01
finish grab.wav grab 10

# drop: a tool set down, a soft low knock
partials dr1.wav 0.14 l 330:0.45 660:0.12 990:0.05
sox -n "${F[@]}" dr2.wav synth 0.05 brownnoise vol 0.25 lowpass 1200 fade q 0.001 0.05 0.04
mixat drop.wav dr1.wav@0 dr2.wav@0
finish drop.wav drop 10

# ratchet: one click of the screw turning (played each quarter turn)
partials ra1.wav 0.04 l 2400:0.3 4800:0.08
sox -n "${F[@]}" ra2.wav synth 0.03 whitenoise vol 0.12 bandpass 3500 1500 fade q 0.001 0.03 0.025
mixat ratchet.wav ra1.wav@0 ra2.wav@0
finish ratchet.wav ratchet 5

# screwOut: the screw comes loose, a rising pop and a light tinkle as it falls away
sox -n "${F[@]}" so1.wav synth 0.16 sine 500:1400 vol 0.35 fade q 0.005 0.16 0.06
partials so2.wav 0.3 tt 2093:0.2 4186:0.05
mixat screwOut.wav so1.wav@0 so2.wav@0.14
finish screwOut.wav screwOut 15

# screwIn: the screw is tight, a falling turn and a firm little clunk
sox -n "${F[@]}" si1.wav synth 0.16 sine 1200:520 vol 0.3 fade q 0.005 0.16 0.05
partials si2.wav 0.14 l 440:0.4 880:0.12 1320:0.05
mixat screwIn.wav si1.wav@0 si2.wav@0.14
finish screwIn.wav screwIn 12

# doorSlide: the service door slides, a soft metal glide
sox -n "${F[@]}" ds1.wav synth 0.8 pinknoise vol 0.35 bandpass 700 500 fade h 0.15 0.8 0.3
sox -n "${F[@]}" ds2.wav synth 0.8 sine 180:140 vol 0.12 fade q 0.1 0.8 0.3
partials ds3.wav 0.12 l 520:0.3 1040:0.08
mixat doorSlide.wav ds1.wav@0 ds2.wav@0 ds3.wav@0.75
finish doorSlide.wav doorSlide 15

# cashIn: the bundle of notes settles, a papery flutter and a soft pat
sox -n "${F[@]}" ci1.wav synth 0.25 whitenoise vol 0.2 bandpass 3000 2500 tremolo 40 80 \
  fade q 0.01 0.25 0.1
partials ci2.wav 0.12 l 260:0.35 520:0.1
mixat cashIn.wav ci1.wav@0 ci2.wav@0.2
finish cashIn.wav cashIn 12

# rollIn: the paper roll drops into the printer, a hollow roll and a bump
sox -n "${F[@]}" ri1.wav synth 0.35 brownnoise vol 0.3 bandpass 400 300 tremolo 18 60 \
  fade q 0.02 0.35 0.1
partials ri2.wav 0.16 l 220:0.4 440:0.15 660:0.05
mixat rollIn.wav ri1.wav@0 ri2.wav@0.3
finish rollIn.wav rollIn 12

# productDrop: the treat falls into the tray, a soft hollow thump with a little bounce
partials pd1.wav 0.2 l 180:0.5 360:0.15 540:0.05
partials pd2.wav 0.12 l 240:0.25 480:0.08
mixat productDrop.wav pd1.wav@0 pd2.wav@0.16
finish productDrop.wav productDrop 15

# refused: a gentle "hm-mm", two soft low notes going down (an amount the machine will not take)
voice mallet 0.14 rf.wav G4:1 E4:2
finish rf.wav refused 15

# wrongPin: a kind "uh-oh", a round two-note fall on a softer instrument
voice bell 0.16 wp.wav E5:1 C5:2.5
sox wp.wav "${F[@]}" wp2.wav lowpass 2500
finish wp2.wav wrongPin 20

# locked: a tap on a lesson not yet open, a muffled double knock on wood
partials lk1.wav 0.07 l 520:0.4 1040:0.08
sox lk1.wav "${F[@]}" lk1f.wav lowpass 1500
mixat locked.wav lk1f.wav@0 lk1f.wav@0.12
finish locked.wav locked 8

echo "sounds written to $out"
