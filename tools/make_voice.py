#!/usr/bin/env python3
"""Makes the spoken instructions: one OGG Vorbis clip per instruction and language.

    tools/make_voice.py [--lang CODE ...] [--out DIR]

Reads the instruction ids from assets/voice/spoken.json and their words from
assets/lang/<code>.json, and writes assets/voice/<code>/<id>.ogg (44.1 kHz mono, loudness
evened to one level, silence trimmed). Running it again gives the same files byte for byte.
A recorded human voice can replace any clip: keep its file name.

Voices (Debian packages; tools/setup_voice.sh installs them):
  en  festival with festvox-us-slt-hts (HTS, US English, female), a little slower than usual
  it  festival with festvox-italp16k (diphones, Italian, female)
  es, fr, de, pt  espeak-ng (Spain Spanish, France French, German, Brazilian Portuguese) at a
      slower rate with small gaps between words, which young listeners follow more easily
A message with placeholders is spoken in parts (see spoken.json); digit.0 .. digit.9 say
the digits one by one, as a PIN is read out.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")
LANGS = ["en", "es", "fr", "de", "pt", "it"]
ESPEAK = {"es": "es", "fr": "fr-fr", "de": "de", "pt": "pt-br"}
RATE = 44100
QUALITY = "-1"  # Vorbis -q -1, its smallest setting: speech stays clear and the web download small
TARGET_RMS_DB = -20.0
PEAK_CEILING_DB = -1.0


def flatten(node, prefix=""):
    out = {}
    for key, value in node.items():
        name = f"{prefix}.{key}" if prefix else key
        if isinstance(value, dict):
            out.update(flatten(value, name))
        else:
            out[name] = value
    return out


def catalog(code):
    with open(os.path.join(ASSETS, "lang", f"{code}.json"), encoding="utf-8") as f:
        return flatten(json.load(f))


def parts(text):
    """The words between placeholders; empty ones (nothing to say) come back as None."""
    pieces = re.split(r"\{\{[^}]*\}\}", text)
    return [p if re.search(r"\w", p) else None for p in pieces]


def clips(code):
    """(file stem, words) for every clip of a language."""
    words = catalog(code)
    with open(os.path.join(ASSETS, "voice", "spoken.json"), encoding="utf-8") as f:
        ids = json.load(f)["instructions"]
    out = []
    for mid in ids:
        for k, piece in enumerate(parts(words[mid])):
            if piece is not None:
                out.append((mid if k == 0 else f"{mid}.{k}", piece.strip()))
    out += [(f"digit.{d}", str(d)) for d in range(10)]
    return out


def run(cmd, **kw):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, **kw)


def synthesise(code, words, wav, work):
    if code in ESPEAK:
        run(["espeak-ng", "-v", ESPEAK[code], "-s", "135", "-g", "3", "-w", wav, words])
        return
    txt = os.path.join(work, "words.txt")
    if code == "en":
        with open(txt, "w", encoding="utf-8") as f:
            f.write(words)
        voice = ["-eval", "(voice_cmu_us_slt_arctic_hts)", "-eval",
                 '(set! hts_engine_params (append hts_engine_params (list (list "-r" 0.88))))']
    else:  # Italian: the diphone voice reads Latin-1
        with open(txt, "w", encoding="latin-1") as f:
            f.write(words)
        voice = ["-eval", "(voice_lp_diphone)"]
    run(["text2wave", *voice, txt, "-o", wav])


def stats(wav):
    r = subprocess.run(["sox", wav, "-n", "stats"], check=True, capture_output=True, text=True)
    found = {}
    for line in r.stderr.splitlines():
        m = re.match(r"(RMS lev dB|Pk lev dB)\s+(-?[\d.]+|-inf)", line)
        if m:
            found[m.group(1)] = float(m.group(2)) if m.group(2) != "-inf" else -200.0
    return found["RMS lev dB"], found["Pk lev dB"]


def make(code, stem, words, out_dir, work):
    raw = os.path.join(work, "raw.wav")
    trimmed = os.path.join(work, "trimmed.wav")
    level = os.path.join(work, "level.wav")
    synthesise(code, words, raw, work)
    # Mono at 44.1 kHz with the silence at both ends cut away.
    run(["sox", "-R", raw, "-c", "1", "-b", "16", trimmed, "rate", "-v", str(RATE),
         "silence", "1", "0.01", "-45d", "reverse", "silence", "1", "0.01", "-45d", "reverse"])
    # Every clip at one loudness (its RMS level, the peaks kept below the ceiling), with a
    # short fade at each end so that no click is left where the silence was cut.
    rms, peak = stats(trimmed)
    gain = min(TARGET_RMS_DB - rms, PEAK_CEILING_DB - peak)
    run(["sox", "-R", trimmed, level, "gain", f"{gain:.2f}", "fade", "0.005", "-0", "0.02",
         "pad", "0.03", "0.05"])
    out = os.path.join(out_dir, f"{stem}.ogg")
    # A fixed stream serial per clip: oggenc otherwise picks a random one on every run.
    serial = zlib.crc32(f"{code}/{stem}".encode()) & 0x7FFFFFFF
    run(["oggenc", "-Q", "-q", QUALITY, "--serial", str(serial), "-o", out, level])


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--lang", action="append", choices=LANGS)
    ap.add_argument("--out", default=os.path.join(ASSETS, "voice"))
    args = ap.parse_args()
    for code in args.lang or LANGS:
        out_dir = os.path.join(args.out, code)
        os.makedirs(out_dir, exist_ok=True)
        wanted = clips(code)
        keep = {f"{stem}.ogg" for stem, _ in wanted}
        for old in os.listdir(out_dir):
            if old.endswith(".ogg") and old not in keep:
                os.remove(os.path.join(out_dir, old))
        with tempfile.TemporaryDirectory() as work:
            for stem, words in wanted:
                make(code, stem, words, out_dir, work)
        print(f"{code}: {len(wanted)} clips", file=sys.stderr)


if __name__ == "__main__":
    main()
