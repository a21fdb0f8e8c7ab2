#!/usr/bin/python3
"""Makes the small seeds of the font fuzz target from the shipped font.

Run with Debian's /usr/bin/python3 and python3-fonttools:

    /usr/bin/python3 fuzz/font/make_seeds.py

Every input registers a font and measures each of its glyphs, so a seed of a
few glyphs runs many times faster than the whole collection, and a mutation
lands in glyph data more often. Each seed is one face cut down to some of the
characters the overlay shows, or, as the shipped file is, a collection of both
faces cut down alike. The output is reproducible: the same font gives the same
bytes.
"""
import io
import os
from fontTools import subset
from fontTools.ttLib.ttCollection import TTCollection

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FONT = os.path.join(ROOT, "assets", "fonts", "vokFont.ttf")
CORPUS = os.path.join(ROOT, "fuzz", "font", "corpus")

# (face index in the collection: 0 regular, 1 bold, None both; characters kept).
# Each seed stays well under the 16 KiB an input may grow to.
SEEDS = [
    (None, "05天"),
    (0, "1天"),
    (1, "05秒"),
    (0, "距离还有"),
    (1, "0123456789小时分钟秒天"),
]


def cut(font, text):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    font.recalcTimestamp = False


def seed(face, text):
    collection = TTCollection(FONT)
    for font in collection.fonts:
        cut(font, text)
    out = io.BytesIO()
    if face is None:
        collection.save(out)
    else:
        collection.fonts[face].save(out, reorderTables=True)
    return out.getvalue()


def main():
    for face, text in SEEDS:
        name = f"{'both' if face is None else f'face{face}'}-{len(text)}glyphs.ttf"
        with open(os.path.join(CORPUS, name), "wb") as f:
            f.write(seed(face, text))


if __name__ == "__main__":
    main()
