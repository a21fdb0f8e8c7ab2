"""Quillomet under compositing managers: see-through by alpha, click-through by the input shape.

Under a compositor the overlay's window has an alpha channel and no bounding shape; the desktop
below must still show through every key-colour pixel, and the text must keep the labels' own
colours. Each test is skipped, with the package to install, when its compositor is missing.
"""

import ctypes
import ctypes.util
import shutil
import time
import unittest

from harness import wait_until
from test_overlay import BLUE, MAGENTA, RED, SCREEN, TIME_BOXES, DAY_BOXES, TOP_LINE_BOXES, WHITE, WINDOW, \
    OverlayTestCase, exam_date_file

_xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
_xlib.XOpenDisplay.restype = ctypes.c_void_p
_xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_xlib.XInternAtom.restype = ctypes.c_ulong
_xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_xlib.XGetSelectionOwner.restype = ctypes.c_ulong
_xlib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]


def compositor_running(display):
    """Whether screen 0 of display has a compositing manager (_NET_WM_CM_S0 has an owner)."""
    handle = _xlib.XOpenDisplay(display.encode())
    if not handle:
        return False
    try:
        return _xlib.XGetSelectionOwner(handle, _xlib.XInternAtom(handle, b"_NET_WM_CM_S0", 0)) != 0
    finally:
        _xlib.XCloseDisplay(handle)


def require(program, package):
    if shutil.which(program) is None:
        raise unittest.SkipTest(f"{program} is missing: install the Debian package {package} (scripts/setup.sh)")


class PicomTest(OverlayTestCase):
    """picom on Xvfb: a compositing manager of an X11 desktop, without a window manager."""

    session_name = "picom"

    def setUp(self):
        require("picom", "picom")
        super().setUp()

    def start_picom(self):
        picom = self.session.start(["picom", "--backend", "xrender", "--config", "/dev/null"])
        wait_until(lambda: compositor_running(self.session.display) or not picom.running(), 10, "picom to start")
        self.assertTrue(picom.running(), picom.stderr())
        return picom

    def wait_shape(self, window, shaped):
        wait_until(lambda: (self.session.shape_extents(window) is not None) == shaped, 5,
                   "the bounding shape to be " + ("set" if shaped else "dropped"))

    def check_frame(self):
        """The desktop shows through the key colour and the labels keep their own colours."""
        frame = self.frame()
        total = WINDOW[2] * WINDOW[3]
        self.assertGreater(total - len(frame.opaque), total // 2, "the desktop does not show through")
        self.assertEqual(frame.greenish()[:10], [], "key green shows or bleeds into the text")
        for colour in (WHITE, RED, BLUE, MAGENTA):
            self.assertGreater(frame.count(colour), 20, f"no {colour} pixels")
        self.assertEqual(frame.outside(TOP_LINE_BOXES + DAY_BOXES + TIME_BOXES)[:10], [],
                         "pixels drawn outside every label's box: a frame or an unpainted background")
        return frame

    def test_see_through_and_click_through_while_picom_comes_and_goes(self):
        picom = self.start_picom()
        overlay = self.start_overlay(exam_date_file())
        window = self.session.wait_window(overlay, timeout=15, size=WINDOW[2:])
        self.assertIn("Depth: 32", self.session.run(["xwininfo", "-id", str(window)]))
        self.wait_shape(window, shaped=False)
        time.sleep(2.2)  # the first ticks have drawn the day count and the time
        frame = self.check_frame()

        # The input shape still follows the text.
        text = frame.solid_pixel(WHITE, region=DAY_BOXES[3]) or frame.solid_pixel(WHITE)
        clear = frame.clear_pixel()
        self.assertIsNotNone(text)
        self.assertIsNotNone(clear)
        text_at = (WINDOW[0] + text[0], WINDOW[1] + text[1])
        clear_at = (WINDOW[0] + clear[0], WINDOW[1] + clear[1])
        self.assertEqual(self.session.pointer_window(*text_at), window)
        presses = len(self.desktop.stdout_lines())
        self.session.click(*clear_at)
        wait_until(lambda: len(self.desktop.stdout_lines()) > presses, 5, "the click to reach the desktop")
        self.assertEqual(self.desktop.stdout_lines()[presses:], ["press 1 %d %d" % clear_at])
        self.session.move(SCREEN[0] - 1, SCREEN[1] - 1)

        # Without the compositor the bounding shape takes over, and again the other way.
        picom.kill()
        self.wait_shape(window, shaped=True)
        time.sleep(1.2)
        self.check_frame()
        self.start_picom()
        self.wait_shape(window, shaped=False)
        time.sleep(1.2)
        self.check_frame()
        self.assertTrue(overlay.running())
        self.assertEqual(self.session.windows_of(overlay.pid), [window])


if __name__ == "__main__":
    unittest.main()
