#!/usr/bin/env python3
"""Writes how long every voice clip plays, as the game reads it from the clip itself: the last
Ogg page's granule position over the sample rate of the Vorbis identification header. The
browser version keeps this list in the game's data and fetches the clips only when they are
heard, so the voice is timed before its clip has arrived.

    tools/voice_lengths.py VOICE_DIR OUT.json      (keys "<lang>/<id>", seconds)
"""
import json
import pathlib
import struct
import sys


def seconds(data):
    if data[:4] != b"OggS" or len(data) < 58:
        return None
    ident = 27 + data[26]
    if data[ident] != 1 or data[ident + 1:ident + 7] != b"vorbis":
        return None
    rate = struct.unpack_from("<I", data, ident + 12)[0]
    last = data.rfind(b"OggS", max(0, len(data) - 64 * 1024))
    if rate == 0 or last < 0:
        return None
    granule = struct.unpack_from("<Q", data, last + 6)[0]
    return granule / rate


def main():
    voice, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    lengths = {}
    for clip in sorted(voice.glob("*/*.ogg")):
        s = seconds(clip.read_bytes())
        if s is not None:
            lengths[f"{clip.parent.name}/{clip.stem}"] = s
    out.write_text(json.dumps(lengths, sort_keys=True, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
