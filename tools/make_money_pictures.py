#!/usr/bin/env python3
"""Draws every coin and note of every currency from its file, in the game's own style.

    tools/make_money_pictures.py [--out DIR]

Reads assets/money/<CODE>.json and writes assets/sprites/money/<CODE>/<kind>_<value>.svg
(kind coin or note, value in minor units). Each picture is our own drawing, made only from the
data: the piece's colour, a coin's real diameter (so the coins of a currency keep their real
relative sizes) or a note's real width and height, and a friendly pattern that changes from one
piece to the next. No value, symbol, portrait or emblem is drawn: the game writes the value on
the pale plate in the middle of each piece as a text label, dark navy, whose contrast with the
plate is at least 5:1 (the plate's colour is chosen for it). A coin's "sides" (7 for a
heptagon) and "ring" (the outer colour of a two-tone coin) are read where the file gives them.
Running it again gives the same files byte for byte.
"""
import argparse
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")
NAVY = "#1D2B53"
LABEL_CONTRAST = 5.0  # the plate against the navy label, above the 4.5 a child's text needs
# The outline is about 4 px on a 1080 px high screen at the sizes the game shows money: coins
# about 5 px to the millimetre, notes about 2.
COIN_OUTLINE, NOTE_OUTLINE = 0.8, 2.0


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))


def hexed(c):
    return "#" + "".join(f"{round(max(0, min(1, v)) * 255):02X}" for v in c)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def luminance(c):
    def lin(v):
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in c)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


WHITE, BLACK = (1.0, 1.0, 1.0), (0.0, 0.0, 0.0)


def plate_colour(colour):
    """A pale tint of the piece's colour on which the navy value reads well."""
    t = 0.45
    while contrast(mix(colour, WHITE, t), rgb(NAVY)) < LABEL_CONTRAST and t < 1:
        t += 0.05
    return mix(colour, WHITE, t)


def num(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def source(piece):
    """The data a picture is drawn from, written in its first line: "coin 50 #D4AF37 24.25"
    (tests/lang/money_pictures_test.cpp reads it to find pictures older than their data)."""
    size = piece["size"]
    size = "x".join(num(float(v)) for v in size) if isinstance(size, list) else num(float(size))
    return f"{piece['kind']} {piece['value']} {piece['colour'].upper()} {size}"


def polygon(cx, cy, r, sides, turn=-math.pi / 2):
    pts = []
    for k in range(sides):
        a = turn + 2 * math.pi * k / sides
        pts.append(f"{num(cx + r * math.cos(a))},{num(cy + r * math.sin(a))}")
    return " ".join(pts)


def gradient(gid, light, dark):
    # Light from the top left: the gradient runs corner to corner, in percentages (the game's
    # rasteriser reads bare fractions as pixels).
    return (f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="100%" y2="100%">'
            f'<stop offset="0%" stop-color="{hexed(light)}"/>'
            f'<stop offset="100%" stop-color="{hexed(dark)}"/></linearGradient>')


def coin(piece, index):
    d = float(piece["size"])
    colour = rgb(piece["colour"])
    ring = rgb(piece["ring"]) if "ring" in piece else colour
    sides = int(piece.get("sides", 0))
    pad = COIN_OUTLINE
    size = d + 2 * pad
    c, r = size / 2, d / 2
    shade = mix(ring, BLACK, 0.3)
    plate = plate_colour(colour)
    out = [f'<!-- {source(piece)} -->',
           f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(size * 10)}" '
           f'height="{num(size * 10)}" viewBox="0 0 {num(size)} {num(size)}">',
           "<defs>" + gradient("metal", mix(ring, WHITE, 0.35), mix(ring, BLACK, 0.12)) +
           gradient("plate", mix(plate, WHITE, 0.4), plate) + "</defs>"]
    body = f'fill="url(#metal)" stroke="{NAVY}" stroke-width="{num(COIN_OUTLINE)}" stroke-linejoin="round"'
    if sides >= 3:
        out.append(f'<polygon points="{polygon(c, c, r, sides)}" {body}/>')
    else:
        out.append(f'<circle cx="{num(c)}" cy="{num(c)}" r="{num(r)}" {body}/>')
    # A ring of beads between the rim and the plate, a different count on each coin.
    beads = 16 + 4 * (index % 4)
    bead_r = r * 0.84
    for k in range(beads):
        a = 2 * math.pi * k / beads
        out.append(f'<circle cx="{num(c + bead_r * math.cos(a))}" cy="{num(c + bead_r * math.sin(a))}" '
                   f'r="{num(r * 0.045)}" fill="{hexed(shade)}" fill-opacity="0.55"/>')
    inner = f'fill="url(#plate)" stroke="{hexed(shade)}" stroke-width="{num(r * 0.04)}"'
    if sides >= 3:
        out.append(f'<polygon id="plate" points="{polygon(c, c, r * 0.7, sides)}" {inner}/>')
    else:
        out.append(f'<circle id="plate" cx="{num(c)}" cy="{num(c)}" r="{num(r * 0.7)}" {inner}/>')
    # A soft shine at the top left.
    out.append(f'<ellipse cx="{num(c - r * 0.42)}" cy="{num(c - r * 0.55)}" rx="{num(r * 0.22)}" '
               f'ry="{num(r * 0.1)}" transform="rotate(-35 {num(c - r * 0.42)} {num(c - r * 0.55)})" '
               f'fill="#FFFFFF" fill-opacity="0.45"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def motif(kind, x, y, s, colour):
    """One friendly shape of our own at (x, y), about s across."""
    fill = f'fill="{colour}" fill-opacity="0.5"'
    if kind == 0:  # a flower of five petals
        parts = [f'<circle cx="{num(x + s * 0.3 * math.cos(a))}" cy="{num(y + s * 0.3 * math.sin(a))}" '
                 f'r="{num(s * 0.2)}" {fill}/>' for a in (2 * math.pi * k / 5 - math.pi / 2 for k in range(5))]
        return "".join(parts) + f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(s * 0.14)}" fill="#FFFFFF" fill-opacity="0.7"/>'
    if kind == 1:  # a five-pointed star
        pts = []
        for k in range(10):
            a = -math.pi / 2 + math.pi * k / 5
            rr = s * (0.5 if k % 2 == 0 else 0.22)
            pts.append(f"{num(x + rr * math.cos(a))},{num(y + rr * math.sin(a))}")
        return f'<polygon points="{" ".join(pts)}" {fill}/>'
    if kind == 2:  # three rings, one inside the other
        return "".join(f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(s * f)}" fill="none" stroke="{colour}" '
                       f'stroke-opacity="0.5" stroke-width="{num(s * 0.07)}"/>' for f in (0.15, 0.3, 0.45))
    # a diamond
    return f'<polygon points="{polygon(x, y, s * 0.45, 4)}" {fill}/>'


def note(piece, index):
    w, h = (float(v) for v in piece["size"])
    colour = rgb(piece["colour"])
    pad = NOTE_OUTLINE
    W, H = w + 2 * pad, h + 2 * pad
    shade = hexed(mix(colour, BLACK, 0.35))
    plate = plate_colour(colour)
    out = [f'<!-- {source(piece)} -->',
           f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(W * 4)}" height="{num(H * 4)}" '
           f'viewBox="0 0 {num(W)} {num(H)}">',
           "<defs>" + gradient("paper", mix(colour, WHITE, 0.3), colour) +
           gradient("plate", mix(plate, WHITE, 0.5), plate) + "</defs>",
           f'<rect x="{num(pad)}" y="{num(pad)}" width="{num(w)}" height="{num(h)}" rx="{num(h * 0.08)}" '
           f'fill="url(#paper)" stroke="{NAVY}" stroke-width="{num(NOTE_OUTLINE)}" stroke-linejoin="round"/>',
           f'<rect x="{num(pad + h * 0.07)}" y="{num(pad + h * 0.07)}" width="{num(w - h * 0.14)}" '
           f'height="{num(h - h * 0.14)}" rx="{num(h * 0.05)}" fill="none" stroke="{shade}" '
           f'stroke-opacity="0.6" stroke-width="{num(h * 0.015)}"/>']
    # A wave across the note behind everything else, its bumps counted by the note's place.
    waves = 3 + index % 3
    step = w / waves
    path = [f"M{num(pad)},{num(pad + h * 0.62)}"]
    for k in range(waves):
        x0 = pad + k * step
        path.append(f"Q{num(x0 + step / 4)},{num(pad + h * 0.5)} {num(x0 + step / 2)},{num(pad + h * 0.62)}")
        path.append(f"Q{num(x0 + 3 * step / 4)},{num(pad + h * 0.74)} {num(x0 + step)},{num(pad + h * 0.62)}")
    out.append(f'<path d="{" ".join(path)}" fill="none" stroke="{shade}" stroke-opacity="0.35" '
               f'stroke-width="{num(h * 0.04)}" stroke-linecap="round"/>')
    # The same motif at both ends, a different one on each note of a currency.
    kind = index % 4
    s = h * 0.34
    for x in (pad + h * 0.3, pad + w - h * 0.3):
        out.append(motif(kind, x, pad + h * 0.5, s, shade))
    # The plate the value is written on.
    pw, ph = w - h * 0.95, h * 0.6
    out.append(f'<rect id="plate" x="{num(pad + (w - pw) / 2)}" y="{num(pad + (h - ph) / 2)}" '
               f'width="{num(pw)}" height="{num(ph)}" rx="{num(ph * 0.3)}" fill="url(#plate)" '
               f'stroke="{shade}" stroke-width="{num(h * 0.02)}"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ASSETS, "sprites", "money"))
    args = ap.parse_args()
    folder = os.path.join(ASSETS, "money")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            currency = json.load(f)
        out_dir = os.path.join(args.out, currency["code"])
        os.makedirs(out_dir, exist_ok=True)
        wanted = set()
        counts = {"coin": 0, "note": 0}
        for piece in currency["pieces"]:
            kind = piece["kind"]
            svg = coin(piece, counts[kind]) if kind == "coin" else note(piece, counts[kind])
            counts[kind] += 1
            file = f"{kind}_{piece['value']}.svg"
            wanted.add(file)
            with open(os.path.join(out_dir, file), "w", encoding="utf-8", newline="\n") as f:
                f.write(svg)
        for old in os.listdir(out_dir):
            if old.endswith(".svg") and old not in wanted:
                os.remove(os.path.join(out_dir, old))
        print(f"{currency['code']}: {counts['coin']} coins, {counts['note']} notes")


if __name__ == "__main__":
    main()
