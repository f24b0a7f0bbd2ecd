#!/usr/bin/env python3
"""Makes the spoken instructions: one OGG Vorbis clip per instruction and language.

    tools/make_voice.py [--lang CODE ...] [--out DIR] [--jobs N]
    tools/make_voice.py --table [--lang CODE ...]     the pace and loudness of the clips made

Reads the instruction ids (and the names the voice gives the focus) from
assets/voice/spoken.json, their words from assets/lang/<code>.json and how each language is
spoken from assets/voice/voices.json, and writes assets/voice/<code>/<id>.ogg (44.1 kHz mono,
loudness evened to one level, silence trimmed). Running it again gives the same files byte for byte. A recorded human voice can
replace any clip: keep its file name.

Voices (Debian's non-free section; tools/setup_voice.sh installs them), all female:
  SVOX Pico (pico2wave) for en, es, fr, de, it; RHVoice's Leticia-F123 for Brazilian
  Portuguese (its clips are under CC-BY-SA-4.0, see assets/voice/CREDITS.md).
Every clip of three words or more is slowed (or sped) until it runs at a child's pace,
1.9 to 2.5 words a second; shorter clips are spoken at the language's own slow speed. Commas
and "..." get a short pause, and numbers written in digits are said as words.
A message with placeholders is spoken in parts (see spoken.json); digit.0 .. digit.9 say
the digits one by one, as a PIN is read out. The words of amounts (number words, currency
names) come from assets/voice/words.json.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from voice_lengths import seconds as ogg_seconds  # noqa: E402

ASSETS = os.path.join(HERE, "..", "assets")
RATE = 44100
QUALITY = "-1"  # Vorbis -q -1, its smallest setting: speech stays clear and the web download small
TARGET_RMS_DB = -20.0
PEAK_CEILING_DB = -1.0
PACE_LOW, PACE_HIGH = 1.9, 2.5  # words a second a young child follows
PACE_AIM = 2.2
PACED_FROM = 3  # clips of fewer words are exempt from the pace (never rushed, though)
SPEEDS = (45, 125)  # beyond these a synthesiser slurs or drones


def voices():
    with open(os.path.join(ASSETS, "voice", "voices.json"), encoding="utf-8") as f:
        return json.load(f)["languages"]


def languages():
    """Every language with a catalog (a file <code>.json with no other dot in its name)."""
    folder = os.path.join(ASSETS, "lang")
    return sorted(n[:-5] for n in os.listdir(folder) if re.fullmatch(r"[a-z]{2,3}\.json", n))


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
        listed = json.load(f)
    # The names the voice gives the focus are said aside, from clips made the same way.
    ids = list(dict.fromkeys(listed["instructions"] + listed.get("names", [])))
    out = []
    for mid in ids:
        for k, piece in enumerate(parts(words[mid])):
            if piece is not None:
                out.append((mid if k == 0 else f"{mid}.{k}", piece.strip()))
    out += [(f"digit.{d}", str(d)) for d in range(10)]
    # A date is said as its day (with what joins it to the month) and then its month.
    settings = voices()[code]
    out += [(f"day.{n}", w) for n, w in enumerate(settings.get("days", []), 1)]
    out += [(f"month.{n}", w) for n, w in enumerate(settings.get("months", []), 1)]
    # The number words amounts are said with, and each currency's names: listed by
    # build/default/tools/voice_words/mm-voice-words from the languages' and currencies' files.
    with open(os.path.join(ASSETS, "voice", "words.json"), encoding="utf-8") as f:
        out += sorted(json.load(f).get(code, {}).items())
    return out


def spoken(code, stem, words, settings):
    """The text the synthesiser is given, with its numbers in words."""

    def say(m):
        if m.group(0) not in settings["numbers"]:
            raise SystemExit(f"{code}: {stem} says {m.group(0)}: add it to 'numbers' in voices.json")
        return settings["numbers"][m.group(0)]

    return re.sub(r"\d+", say, words)


# Word counting, the same rule as tests/lang/voice_pace_test.cpp: a word is a run of anything
# but spaces and hyphens holding a letter or digit; a compound of the language's list counts as
# the words it joins.
SPACES = re.compile(r"[\s\u00a0\u202f\-\u2010\u2011]+")


def word_count(text, settings):
    compounds = settings.get("compounds", {})
    n = 0
    for token in SPACES.split(text):
        bare = re.sub(r"[^\w'’]", "", token)
        if re.search(r"[^\W_]", bare):
            n += compounds.get(bare.strip("'’"), 1)
    return n


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def markup(text, settings):
    """The words in the markup both synthesisers read. Both pause at a comma of their own; a
    voice whose pause is too short for a child gets a longer one (commaPause, milliseconds).
    An ellipsis ("150 ... up to") is a pause too, not a word."""
    text = re.sub(r"\s*(\.\.\.|…)\s*", ", ", escape(text))
    extra = settings.get("commaPause", 0)
    if extra:
        text = re.sub(r",\s*", f', <break time="{extra}ms"/> ', text)
    return text.strip()


def run(cmd, **kw):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, **kw)


def synthesise(settings, text, speed, wav):
    body = markup(text, settings)
    if settings["synth"] == "pico":
        run(["pico2wave", "-l", settings["voice"], "-w", wav,
             f'<speed level="{speed}">{body}</speed>'])
    elif settings["synth"] == "rhvoice":
        ssml = f'<speak><prosody rate="{speed}%">{body}</prosody></speak>'
        run(["RHVoice-test", "-s", "-p", settings["voice"], "-o", wav], input=ssml.encode())
    else:
        raise SystemExit(f"unknown synthesiser {settings['synth']}")


def stats(wav):
    r = subprocess.run(["sox", wav, "-n", "stats"], check=True, capture_output=True, text=True)
    found = {}
    for line in r.stderr.splitlines():
        m = re.match(r"(RMS lev dB|Pk lev dB)\s+(-?[\d.]+|-inf)", line)
        if m:
            found[m.group(1)] = float(m.group(2)) if m.group(2) != "-inf" else -200.0
    return found["RMS lev dB"], found["Pk lev dB"]


def render(code, stem, settings, text, speed, out, work):
    """One clip at one speed; returns its length in seconds as the game reads it."""
    raw = os.path.join(work, "raw.wav")
    trimmed = os.path.join(work, "trimmed.wav")
    level = os.path.join(work, "level.wav")
    synthesise(settings, text, speed, raw)
    # Mono at 44.1 kHz with the silence at both ends cut away.
    run(["sox", "-R", raw, "-c", "1", "-b", "16", trimmed, "rate", "-v", str(RATE),
         "silence", "1", "0.01", "-45d", "reverse", "silence", "1", "0.01", "-45d", "reverse"])
    # Every clip at one loudness (its RMS level, the peaks kept below the ceiling), with a
    # short fade at each end so that no click is left where the silence was cut.
    rms, peak = stats(trimmed)
    gain = min(TARGET_RMS_DB - rms, PEAK_CEILING_DB - peak)
    run(["sox", "-R", trimmed, level, "gain", f"{gain:.2f}", "fade", "0.005", "-0", "0.02",
         "pad", "0.03", "0.05"])
    # A fixed stream serial per clip: oggenc otherwise picks a random one on every run.
    serial = zlib.crc32(f"{code}/{stem}".encode()) & 0x7FFFFFFF
    run(["oggenc", "-Q", "-q", QUALITY, "--serial", str(serial), "-o", out, level])
    with open(out, "rb") as f:
        return ogg_seconds(f.read())


def make(code, stem, words, settings, out_dir, work):
    """Speaks one clip; a clip long enough to pace is remade at a corrected speed until its
    pace is a child's (each try depends only on the words, so the result is reproducible)."""
    text = spoken(code, stem, words, settings)
    n = word_count(text, settings)
    out = os.path.join(out_dir, f"{stem}.ogg")
    speed = settings["speed"]
    length = render(code, stem, settings, text, speed, out, work)
    if n < PACED_FROM:
        return
    tried = {speed}
    for _ in range(8):
        pace = n / length
        if PACE_LOW + 0.05 <= pace <= PACE_HIGH - 0.05:
            return
        # Speech stretches about in proportion to the speed; the pauses do not, hence a few tries.
        speed = max(SPEEDS[0], min(SPEEDS[1], round(speed * PACE_AIM / pace)))
        if speed in tried:
            break
        tried.add(speed)
        length = render(code, stem, settings, text, speed, out, work)
    pace = n / length
    # A date's day ("the eighth of") runs on into its month: at the slowest speed it is as slow
    # as the voice can say it, and the whole date is slower than its day alone.
    if stem.startswith("day.") and pace > PACE_HIGH and speed == SPEEDS[0]:
        return
    if not PACE_LOW <= pace <= PACE_HIGH:
        raise SystemExit(f"{code}/{stem}: {pace:.2f} words a second at speed {speed}")


def make_language(code, out_root):
    settings = voices()[code]
    out_dir = os.path.join(out_root, code)
    os.makedirs(out_dir, exist_ok=True)
    wanted = clips(code)
    keep = {f"{stem}.ogg" for stem, _ in wanted}
    for old in os.listdir(out_dir):
        if old.endswith(".ogg") and old not in keep:
            os.remove(os.path.join(out_dir, old))
    # Every clip is tried, so one run names every message that cannot be paced.
    failed = []
    with tempfile.TemporaryDirectory() as work:
        for stem, words in wanted:
            try:
                make(code, stem, words, settings, out_dir, work)
            except SystemExit as e:
                failed.append(str(e))
    if failed:
        raise SystemExit("\n".join(failed))
    return f"{code}: {len(wanted)} clips"


def loudness(ogg):
    """RMS and peak level of a clip, decoded by sox."""
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "clip.wav")
        run(["sox", ogg, wav])
        return stats(wav)


def table(codes, root):
    """The pace (words a second, clips of three words or more) and loudness of each language."""
    print(f"{'lang':<5}{'clips':>6}{'paced':>6}{'pace min':>9}{'median':>8}{'max':>6}"
          f"{'short s min':>12}{'RMS dB min':>11}{'median':>8}{'max':>6}{'peak max':>9}{'KB':>6}")
    for code in codes:
        settings = voices()[code]
        paces, shorts, rms, peaks, size = [], [], [], [], 0
        wanted = clips(code)
        for stem, words in wanted:
            path = os.path.join(root, code, f"{stem}.ogg")
            with open(path, "rb") as f:
                data = f.read()
            size += len(data)
            length = ogg_seconds(data)
            n = word_count(spoken(code, stem, words, settings), settings)
            (paces if n >= PACED_FROM else shorts).append(n / length if n >= PACED_FROM else length)
            r, p = loudness(path)
            rms.append(r)
            peaks.append(p)
        print(f"{code:<5}{len(wanted):>6}{len(paces):>6}{min(paces):>9.2f}"
              f"{statistics.median(paces):>8.2f}{max(paces):>6.2f}{min(shorts):>12.2f}"
              f"{min(rms):>11.1f}{statistics.median(rms):>8.1f}{max(rms):>6.1f}"
              f"{max(peaks):>9.1f}{size / 1024:>6.0f}")


def main():
    codes = sorted(voices())
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--lang", action="append", choices=codes)
    ap.add_argument("--out", default=os.path.join(ASSETS, "voice"))
    ap.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    ap.add_argument("--table", action="store_true")
    args = ap.parse_args()
    missing = set(languages()) - set(codes)
    if missing:
        raise SystemExit(f"no voice settings in voices.json for {', '.join(sorted(missing))}")
    chosen = args.lang or codes
    if args.table:
        table(chosen, args.out)
        return
    for tool in ("pico2wave", "RHVoice-test", "sox", "oggenc"):
        if not shutil.which(tool):
            raise SystemExit(f"{tool} is missing: run tools/setup_voice.sh")
    with concurrent.futures.ProcessPoolExecutor(args.jobs) as pool:
        for line in pool.map(make_language, chosen, [args.out] * len(chosen)):
            print(line, file=sys.stderr)


if __name__ == "__main__":
    main()
