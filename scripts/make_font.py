#!/usr/bin/python3
"""Makes assets/fonts/vokFont.ttf, the handwriting face "Pelmora" of the overlay.

Run with Debian's /usr/bin/python3 and python3-fonttools, from fonts-lxgw-wenkai:

    /usr/bin/python3 scripts/make_font.py

The file is a TrueType collection of two faces of one family, Pelmora Regular
and Pelmora Bold, so that registering the one file gives the overlay both the
regular labels and the bold ones. A real bold face is needed: Qt gives up
synthetic emboldening at 64 px and above, and the bold labels are 64 px and
200 px tall at 96 dpi.

The source font is licensed under the SIL Open Font License 1.1 with the
reserved font names "LXGW" and "霞鹜". A modified version may not carry them,
so every name record is rewritten or dropped; the original copyright notice and
the licence go into OFL.txt beside the font instead.

The faces are cut down to printable ASCII and the characters the overlay shows,
which keeps the file small (tens of kilobytes instead of 2 x 15 MB) and start-up fast.
The output is reproducible: the same input gives the same bytes.
"""
import os
import re
import sys
from fontTools import subset
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.ttCollection import TTCollection

SOURCE_DIR = "/usr/share/fonts/truetype/lxgw-wenkai"
COPYRIGHT_FILE = "/usr/share/doc/fonts-lxgw-wenkai/copyright"
FAMILY = "Pelmora"
VERSION = "Version 1.000"
RESERVED = ("LXGW", "霞鹜", "lxgw")

# Every character the overlay draws besides digits, blanks and ASCII.
OVERLAY_TEXT = "距离还有高考天小时分钟秒"

# Metrics in font units (1000 to the em) that the overlay's stored layout was
# made for. The top line stacks a white 距离, year and 还有 over a blue
# "距离" + 13 blanks + "还有", so 13 blanks must span the 250 px (3.9 em at
# 64 px) between 距离 and the white 还有: a blank is 0.3 em. The year's four
# digits and 高考 must fit the 229 px before that 还有, and the longest time
# text, six digits and five characters, the 513 px of its label: a digit is
# 0.39 em, so the source's 0.6 em digits are condensed. The tallest glyph the
# overlay shows reaches 0.83 em; an ascent of 0.85 em keeps the 200 px day
# text's 天 (0.07 em below the baseline) inside its 185 px label.
SPACE_ADVANCE = 300
DIGIT_ADVANCE = 390
ASCENT = 850

# 2024-01-01 in seconds since 1904-01-01, so that rebuilding changes no byte.
FIXED_TIMESTAMP = 3787170240


def subset_face(path):
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = False
    font = TTFont(path, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    chars = {chr(c) for c in range(0x20, 0x7F)} | set(OVERLAY_TEXT)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    fit_metrics(font)
    return font


def fit_metrics(font):
    cmap = font.getBestCmap()
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    for digit in "0123456789":
        name = cmap[ord(digit)]
        glyph = glyf[name]
        advance, _ = hmtx[name]
        glyph.coordinates.scale((DIGIT_ADVANCE / advance, 1))
        glyph.recalcBounds(glyf)
        hmtx[name] = (DIGIT_ADVANCE, glyph.xMin)
    hmtx[cmap[ord(" ")]] = (SPACE_ADVANCE, 0)
    font["hhea"].ascent = ASCENT
    font["OS/2"].sTypoAscender = ASCENT
    font["OS/2"].usWinAscent = ASCENT
    font["hhea"].advanceWidthMax = max(a for a, _ in hmtx.metrics.values())


def rename(font, style):
    names = font["name"]
    kept = [r for r in names.names if r.nameID in (7, 9, 12, 13, 14)]
    for record in kept:
        text = record.toUnicode()
        if any(word in text for word in RESERVED):
            raise SystemExit(f"name record {record.nameID} still holds a reserved name: {text!r}")
    names.names = kept
    postscript = f"{FAMILY}-{style}"
    full = FAMILY if style == "Regular" else f"{FAMILY} {style}"
    for name_id, text in (
        (0, "Modified from an OFL-1.1 font; its copyright notices are in OFL.txt beside this file."),
        (1, FAMILY),
        (2, style),
        (3, f"{FAMILY}-{style}:{VERSION}"),
        (4, full),
        (5, VERSION),
        (6, postscript),
    ):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)
    font["OS/2"].achVendID = "NONE"
    font["head"].created = FIXED_TIMESTAMP
    font["head"].modified = FIXED_TIMESTAMP
    for record in names.names:
        text = record.toUnicode()
        if any(word in text for word in RESERVED):
            raise SystemExit(f"reserved name left in record {record.nameID}: {text!r}")


def licence_text():
    """The copyright lines and the OFL text, as Debian ships them in its copyright file."""
    with open(COPYRIGHT_FILE, encoding="utf-8") as f:
        text = f.read()
    block = re.search(r"^License: OFL-1\.1\n((?: .*\n?)+)", text, re.M)
    if not block:
        raise SystemExit(f"no OFL-1.1 licence text found in {COPYRIGHT_FILE}")
    lines = []
    for line in block.group(1).splitlines():
        line = line[1:]
        lines.append("" if line == "." else line)
    return "\n".join(lines).strip() + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, "assets", "fonts")
    os.makedirs(out_dir, exist_ok=True)

    faces = []
    copyright_notice = None
    for style in ("Regular", "Bold"):
        source = os.path.join(SOURCE_DIR, f"LXGWWenKai-{style}.ttf")
        font = subset_face(source)
        if copyright_notice is None:
            copyright_notice = font["name"].getDebugName(0)
        rename(font, style)
        faces.append(font)

    collection = TTCollection()
    collection.fonts = faces
    font_path = os.path.join(out_dir, "vokFont.ttf")
    collection.save(font_path, shareTables=True)

    with open(os.path.join(out_dir, "OFL.txt"), "w", encoding="utf-8") as f:
        f.write("vokFont.ttf (the faces Pelmora Regular and Pelmora Bold) is a modified\n")
        f.write("version of the font LXGW WenKai 1.250: cut down to the characters this\n")
        f.write("program shows and renamed, as the licence requires for the reserved font\n")
        f.write("names \"LXGW\" and \"霞鹜\". It is made by scripts/make_font.py.\n\n")
        f.write(copyright_notice.replace("\r\n", "\n").strip() + "\n")
        f.write("With Reserved Font Names \"霞鹜\" and \"LXGW\".\n\n")
        f.write(licence_text())
    print(f"{font_path}: {os.path.getsize(font_path)} bytes")


if __name__ == "__main__":
    sys.exit(main())
