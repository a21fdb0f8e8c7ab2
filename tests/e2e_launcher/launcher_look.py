"""The launcher's window as its stored design places and colours it, shared by the end-to-end tests of
the Linux build and of the Windows one under Wine: rectangles from the design's twips, the focus
rectangle's dots, the pictures' own pixels."""

import os
import struct
import subprocess

from harness import HarnessError, parse_ppm, wait_until

DATE_FILE = "gaokaoday.txt"


def twips(left, top, width, height):
    """Twips to pixels at 96 dpi: 15 twips a pixel."""
    return left // 15, top // 15, width // 15, height // 15


WINDOW = twips(5055, 5265, 6165, 5250)
assert WINDOW == (337, 351, 411, 350)
BUTTONS = {
    1: twips(360, 3720, 2535, 615),   # 开启倒计时
    2: twips(3480, 3720, 2415, 615),  # 关闭倒计时
    3: twips(360, 4560, 2535, 615),   # 开机自启动
    4: twips(3480, 4560, 2415, 615),  # 取消自启动
}
PICTURE1 = twips(5400, 0, 680, 300)
assert PICTURE1 == (360, 0, 45, 20)
LABELS = [twips(1920, 360, 2295, 735), twips(480, 1200, 5415, 2415), twips(600, 2040, 4935, 615)]

# The overlay's window and, inside it, the boxes of its day count and the part of its top line
# (with the year) above them.
OVERLAY_WINDOW = twips(3390, 255, 14430, 7515)
OVERLAY_DAYS = twips(1680, 840, 6855, 2895)
OVERLAY_TOP_LINE = twips(1080, 120, 12975, 840 - 120)

BLACK = (0, 0, 0)


def on_screen(rect):
    return WINDOW[0] + rect[0], WINDOW[1] + rect[1], rect[2], rect[3]


def centre(rect):
    x, y, w, h = on_screen(rect)
    return x + w // 2, y + h // 2


def focus_dots(width):
    """The top side of a button's dotted focus rectangle: black pixels at y = 2 on every odd
    column from 3 to width - 5."""
    return [(x, 2) for x in range(3, width - 4, 2)]


def read_bmp(path):
    """A bottom-up 24-bit BMP as rows of (r, g, b)."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    bits, = struct.unpack_from("<H", data, 28)
    if bits != 24:
        raise HarnessError(f"{path} is not a 24-bit BMP")
    stride = (3 * width + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        row = offset + (abs(height) - 1 - y if height > 0 else y) * stride
        rows.append([tuple(reversed(data[row + 3 * x:row + 3 * x + 3])) for x in range(width)])
    return rows


def jpeg_top_left(path, width, height):
    """The top-left width x height pixels of a JPEG, decoded by ImageMagick."""
    ppm = subprocess.run(["convert", path, "-crop", f"{width}x{height}+0+0", "+repage", "ppm:-"],
                         capture_output=True, check=True).stdout
    return parse_ppm(ppm)


class LauncherChecks:
    """What both builds' launcher tests ask of the screen and the program folder; for a test case
    with a session and the launcher's folder (self.folder)."""

    @staticmethod
    def close_to(image, expected, tolerance=3, skip=None):
        for x, y, rgb in image.pixels():
            if skip and skip(x, y):
                continue
            if any(abs(a - b) > tolerance for a, b in zip(rgb, expected.pixel(x, y))):
                return False
        return True

    def button_image(self, number):
        return self.session.screenshot(on_screen(BUTTONS[number]))

    def has_focus_look(self, number):
        image = self.button_image(number)
        return all(image.pixel(x, y) == BLACK for x, y in focus_dots(image.width))

    def check_tab_order(self):
        """From the first button's focus, Tab goes through the buttons in the stored order, then
        the close image, which shows no focus, and round to the first button again."""
        for number in (2, 3, 4):
            self.session.key("Tab")
            wait_until(lambda: self.has_focus_look(number), 5, f"button {number}'s focused look")
            self.assertFalse(self.has_focus_look(number - 1))
        self.session.key("Tab")
        wait_until(lambda: not self.has_focus_look(4), 5, "the last button to lose the focus")
        self.assertFalse(any(self.has_focus_look(n) for n in BUTTONS))
        self.session.key("Tab")
        wait_until(lambda: self.has_focus_look(1), 5, "the first button's focused look again")

    def date_file(self):
        with open(os.path.join(self.folder, DATE_FILE), "rb") as f:
            return f.read()

    def wait_date_file(self, expected):
        def written():
            try:
                return self.date_file() == expected
            except FileNotFoundError:
                return False
        wait_until(written, 10, f"{DATE_FILE} to hold {expected!r}")
