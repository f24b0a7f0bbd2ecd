#!/usr/bin/env python3
"""Cuts a font down to what the engine's text fitting reads (character map, advance widths,
kerning), with every glyph's outline emptied: a few kilobytes that measure text exactly as the
whole font does, for the browser version, which draws its words with the browser's own copy.

    tools/metrics_font.py IN.ttf OUT.ttf UNICODES    (UNICODES as fontTools' --unicodes)
"""
import logging
import sys

from fontTools import subset
from fontTools.ttLib.tables._g_l_y_f import Glyph


def main():
    src, out, unicodes = sys.argv[1:4]
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it need not keep
    options = subset.Options()
    options.layout_features = ["kern"]
    options.hinting = False
    options.name_IDs = []
    options.notdef_outline = False
    font = subset.load_font(src, options)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=subset.parse_unicodes(unicodes))
    sub.subset(font)
    glyphs = font["glyf"]
    for name in glyphs.keys():
        glyphs[name] = Glyph()
    for table in ("GSUB", "GDEF", "gasp"):
        if table in font:
            del font[table]
    font["post"].formatType = 3.0  # no glyph names
    font.save(out)


if __name__ == "__main__":
    main()
