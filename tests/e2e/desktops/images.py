"""Screenshots that a compositor writes as PNG, as the harness's Image."""

from harness import Image


def read_png(path):
    from PIL import Image as PilImage  # python3-pil

    with PilImage.open(path) as png:
        rgb = png.convert("RGB")
        return Image(rgb.width, rgb.height, rgb.tobytes())


def crop(image, rect):
    x, y, w, h = rect
    rows = [image.rgb[3 * ((y + j) * image.width + x):3 * ((y + j) * image.width + x + w)] for j in range(h)]
    return Image(w, h, b"".join(rows), x, y)
