#!/usr/bin/python3
"""Draws the programs' pictures into assets/pictures/.

    wallpaper.jpg  1920 x 1200 blue abstract background of the launcher
    close.bmp      42 x 16, 24-bit: orange button with a white "X"
    icon.ico       48, 32 and 16 pixel images, 256-colour palettes
    icon.png       48 x 48 with a full alpha channel, for window icons

Everything is computed here from fixed seeds, so a run gives the same
pictures. The outputs are committed, so building needs no image tools; run
this again only to change the artwork. Needs python3-pil and python3-numpy.
"""

import io
import struct
import sys
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

OUT = Path(__file__).resolve().parent.parent / "assets" / "pictures"

WALLPAPER_SIZE = (1920, 1200)
WALLPAPER_TARGET_BYTES = 194_708
CLOSE_SIZE = (42, 16)
ICON_SIZES = (48, 32, 16)
SUPERSAMPLE = 8


def lerp(a, b, t):
    return a + (b - a) * t


def wallpaper():
    """Deep blue to azure, with glowing ribbons, soft light discs and fine grain."""
    width, height = WALLPAPER_SIZE
    rng = np.random.default_rng(20120607)
    y, x = np.mgrid[0:height, 0:width].astype(np.float32)
    u, v = x / width, y / height

    # Diagonal ramp, darker top-left where the launcher's white text sits.
    t = np.clip(0.55 * u + 0.45 * v, 0, 1)[..., None]
    dark = np.array([6, 22, 68], np.float32)
    light = np.array([24, 112, 214], np.float32)
    image = lerp(dark, light, t ** 1.2)

    # A broad glow towards the lower right.
    glow = np.exp(-(((u - 0.78) / 0.35) ** 2 + ((v - 0.72) / 0.30) ** 2))[..., None]
    image += glow * np.array([30, 70, 90], np.float32)

    # Flowing ribbons of light: thin bright cores with wide soft halos.
    ribbons = [
        # amplitude, frequency, phase, centre, width, colour
        (0.10, 5.2, 0.3, 0.58, 0.012, (120, 200, 255)),
        (0.08, 6.8, 1.9, 0.64, 0.006, (170, 225, 255)),
        (0.12, 4.1, 3.7, 0.70, 0.020, (80, 170, 250)),
        (0.06, 8.3, 5.1, 0.52, 0.004, (200, 240, 255)),
        (0.09, 3.3, 2.4, 0.35, 0.010, (90, 160, 240)),
        (0.05, 9.7, 0.8, 0.28, 0.003, (150, 210, 255)),
    ]
    for amplitude, frequency, phase, centre, ribbon_width, colour in ribbons:
        curve = centre + amplitude * np.sin(frequency * u + phase) + 0.03 * np.sin(2.7 * frequency * u + 2 * phase)
        distance = np.abs(v - curve)
        strength = 0.55 * np.exp(-((distance / ribbon_width) ** 2)) + 0.18 * np.exp(-((distance / (6 * ribbon_width)) ** 2))
        fade = 0.35 + 0.65 * np.clip(u * 1.4, 0, 1)
        image = lerp(image, np.array(colour, np.float32), (strength * fade)[..., None] * 0.8)

    # Soft light discs (bokeh), drawn on a separate layer and blurred.
    discs = Image.new("L", WALLPAPER_SIZE, 0)
    draw = ImageDraw.Draw(discs)
    for _ in range(70):
        cx, cy = rng.uniform(0, width), rng.uniform(0, height)
        radius = rng.uniform(8, 70)
        level = int(rng.uniform(20, 70))
        draw.ellipse((cx - radius, cy - radius, cx + radius, cy + radius), fill=level)
    discs = np.asarray(discs.filter(ImageFilter.GaussianBlur(6)), np.float32) / 255
    # Fainter in the top-left corner, behind the launcher's white labels.
    reach = np.clip(np.maximum(u / 0.35, v / 0.45), 0, 1)
    discs = (discs * (0.35 + 0.65 * reach * reach * (3 - 2 * reach)))[..., None]
    image = lerp(image, np.array([190, 230, 255], np.float32), discs)

    # Fine grain keeps the gradients free of bands.
    image += rng.normal(0, 2.2, image.shape).astype(np.float32)
    return Image.fromarray(np.clip(image + 0.5, 0, 255).astype(np.uint8), "RGB")


def save_jpeg_near(picture, path, target_bytes):
    """Saves with the quality whose file size comes nearest the target."""
    best = None
    for quality in range(60, 97):
        buffer = io.BytesIO()
        picture.save(buffer, "JPEG", quality=quality, optimize=True)
        size = buffer.tell()
        if best is None or abs(size - target_bytes) < abs(best[0] - target_bytes):
            best = (size, quality, buffer.getvalue())
    path.write_bytes(best[2])
    return best[0], best[1]


def supersampled(size, paint):
    """Paints at SUPERSAMPLE times the size and scales down, for smooth edges."""
    big = Image.new("RGBA", (size[0] * SUPERSAMPLE, size[1] * SUPERSAMPLE), (0, 0, 0, 0))
    paint(ImageDraw.Draw(big), SUPERSAMPLE)
    return big.resize(size, Image.BOX)


def close_button(background):
    """Orange rounded button with a white X, set on the wallpaper's colour."""
    width, height = CLOSE_SIZE

    def body(draw, s):
        draw.rounded_rectangle((0, 0, width * s - 1, height * s - 1), radius=4 * s, fill=(178, 72, 10, 255))
        for row in range(s, (height - 1) * s):
            t = row / (height * s)
            colour = tuple(int(lerp(a, b, t)) for a, b in zip((255, 170, 70), (236, 100, 18))) + (255,)
            draw.line((s, row, width * s - 1 - s, row), fill=colour)

    def gloss(draw, s):
        draw.rounded_rectangle((2 * s, s, width * s - 1 - 2 * s, height * s // 2), radius=3 * s, fill=(255, 225, 180, 90))

    def cross(draw, s):
        cx, cy, arm, stroke = width * s / 2, height * s / 2, 3.6 * s, round(1.9 * s)
        for dx in (-arm, arm):
            draw.line((cx - dx, cy - arm, cx + dx, cy + arm), fill=(255, 255, 255, 255), width=stroke)

    picture = Image.new("RGBA", CLOSE_SIZE, tuple(background) + (255,))
    for layer in (body, gloss, cross):
        picture = Image.alpha_composite(picture, supersampled(CLOSE_SIZE, layer))
    return picture.convert("RGB")


def icon_picture(size):
    """Blue disc with an orange countdown arc and a white hourglass."""

    def paint(draw, s):
        n = size * s
        draw.ellipse((0, 0, n - 1, n - 1), fill=(12, 52, 140, 255))
        draw.ellipse((n * 0.06, n * 0.06, n * 0.94, n * 0.94), fill=(28, 100, 210, 255))
        ring = max(round(n * 0.11), s)
        draw.arc((n * 0.10, n * 0.10, n * 0.90, n * 0.90), start=-90, end=180, fill=(255, 140, 30, 255), width=ring)
        # Hourglass: two triangles meeting in the middle.
        top, bottom, half = n * 0.30, n * 0.70, n * 0.15
        mid = n / 2
        draw.polygon([(mid - half, top), (mid + half, top), (mid, mid)], fill=(255, 255, 255, 255))
        draw.polygon([(mid, mid), (mid + half, bottom), (mid - half, bottom)], fill=(255, 255, 255, 255))

    return supersampled((size, size), paint)


def ico_entry(picture):
    """One icon image: 8-bit palette colour plane plus the 1-bit transparency mask."""
    size = picture.width
    alpha = np.asarray(picture.getchannel("A"))
    opaque = alpha >= 128
    # Edge pixels lose their partial transparency; blending them with a dark
    # blue keeps them from glowing on dark desktops and light ones alike.
    rgb = np.asarray(picture.convert("RGB"), np.float32)
    a = (alpha.astype(np.float32) / 255)[..., None]
    rgb = rgb * a + np.array([20, 50, 110], np.float32) * (1 - a)
    rgb[~opaque] = 0
    colours = Image.fromarray(np.clip(rgb + 0.5, 0, 255).astype(np.uint8), "RGB")
    indexed = colours.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    palette = indexed.getpalette()[: 256 * 3]
    palette += [0] * (256 * 3 - len(palette))
    indices = np.asarray(indexed, np.uint8)

    row_bytes = (size + 3) & ~3
    mask_row_bytes = ((size + 31) // 32) * 4
    xor_rows, and_rows = [], []
    for row in reversed(range(size)):  # bottom-up
        xor_rows.append(indices[row].tobytes() + bytes(row_bytes - size))
        bits = np.packbits(~opaque[row]).tobytes()
        and_rows.append(bits + bytes(mask_row_bytes - len(bits)))
    pixels = b"".join(xor_rows) + b"".join(and_rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, len(pixels), 0, 0, 256, 0)
    quad = b"".join(bytes((palette[i * 3 + 2], palette[i * 3 + 1], palette[i * 3], 0)) for i in range(256))
    return header + quad + pixels


def write_ico(pictures, path):
    entries = [ico_entry(p) for p in pictures]
    offset = 6 + 16 * len(entries)
    directory = struct.pack("<HHH", 0, 1, len(entries))
    for picture, data in zip(pictures, entries):
        directory += struct.pack("<BBBBHHII", picture.width % 256, picture.height % 256, 0, 0, 1, 8, len(data), offset)
        offset += len(data)
    path.write_bytes(directory + b"".join(entries))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    background = wallpaper()
    size, quality = save_jpeg_near(background, OUT / "wallpaper.jpg", WALLPAPER_TARGET_BYTES)
    print(f"wallpaper.jpg {background.width}x{background.height} quality {quality}: {size} bytes")

    # The close image sits near the top-right corner of the launcher's 411-pixel-wide window.
    corner = np.asarray(background.crop((360, 0, 411, 20)), np.float32).reshape(-1, 3).mean(axis=0)
    close = close_button(np.round(corner).astype(int))
    close.save(OUT / "close.bmp", "BMP")
    print(f"close.bmp {close.width}x{close.height}: {(OUT / 'close.bmp').stat().st_size} bytes")

    icons = [icon_picture(s) for s in ICON_SIZES]
    write_ico(icons, OUT / "icon.ico")
    icons[0].save(OUT / "icon.png", "PNG", optimize=True)
    print(f"icon.ico {'/'.join(str(s) for s in ICON_SIZES)} px: {(OUT / 'icon.ico').stat().st_size} bytes")
    print(f"icon.png 48x48: {(OUT / 'icon.png').stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
