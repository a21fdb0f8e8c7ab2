"""Quillomet.exe under wine64 on a private Xvfb: its window, its colour key, its error box, its end.

Wine draws each top-level window of the program as an X window and applies a layered window's
colour key as the X window's shape, so what the system does with the key on Windows (its pixels
neither drawn nor hit) is seen here as on the Linux build. The tests reuse that build's harness
and its reading of the overlay's rectangle (tests/e2e).

Choices Wine forces, and why:
- The prefix is the build folder's wineprefix-e2e, not the unit tests' one: Wine's desktop process
  draws on the display its prefix's server first started with, and ctest keeps the unit tests'
  server running without one. Each test starts this prefix's server on its own Xvfb and stops it
  after, so the tests take turns (RESOURCE_LOCK).
- A popup shown without activation is an override-redirect X window under Wine: Windows has no
  window manager to keep out, so its look is checked by its place and size, not by X hints.
- Wine starts a child process through an intermediate it leaves at once, so the error box is not
  a descendant of the overlay's process: it is found by its title.
"""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from harness import E2ETestCase, wait_until  # noqa: E402
from test_overlay import (BLUE, DATE_FILE, DAY_BOXES, DESKTOP, MAGENTA, RED, SCREEN, TIME_BOXES,  # noqa: E402
                          TOP_LINE_BOXES, WHITE, WINDOW, Frame, exam_date_file)


def required(name):
    value = os.environ.get(name)
    if not value:
        raise RuntimeError(f"{name} is not set; run the Wine end-to-end tests through ctest")
    return value


class WineTestCase(E2ETestCase):
    session_name = "wine"

    def setUp(self):
        super().setUp()
        self.wine = required("QUILLOMET_WINE")
        self.wineserver = required("QUILLOMET_WINESERVER")
        env = self.session.env
        env.update(WINEPREFIX=required("QUILLOMET_WINEPREFIX"), WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d")
        self.session.tool_env.update(WINEPREFIX=env["WINEPREFIX"])
        self.stop_wineserver()
        self.addCleanup(self.stop_wineserver)
        self.desktop = self.session.start([required("QUILLOMET_E2E_CLICK_TARGET"),
                                           "%dx%d+0+0" % SCREEN, "%02x%02x%02x" % DESKTOP])
        self.desktop_window = self.session.wait_window(self.desktop)
        wait_until(lambda: self.desktop.stdout_lines(), 5, "the desktop window to be drawn")
        self.session.move(SCREEN[0] - 1, SCREEN[1] - 1)

    def stop_wineserver(self):
        subprocess.run([self.wineserver, "-k"], env=self.session.env, capture_output=True, timeout=30)
        subprocess.run([self.wineserver, "-w"], env=self.session.env, capture_output=True, timeout=30)

    def start_overlay(self, date_text):
        """Quillomet.exe from a copy of the program folder."""
        files = {} if date_text is None else {DATE_FILE: date_text}
        folder = self.session.copy_app(required("QUILLOMET_APP_DIR"), files,
                                       remove=[DATE_FILE] if date_text is None else [])
        overlay = self.session.start([self.wine, os.path.join(folder, "Quillomet.exe")], cwd=folder)
        overlay.app_dir = folder
        return overlay

    def overlay_window(self, overlay, timeout=60):
        # The first program of a fresh server waits for the prefix's services.
        return self.session.wait_window(overlay, timeout=timeout, size=WINDOW[2:])

    def frame(self):
        return Frame(self.session.screenshot(WINDOW))


class OverlayWineWindowTest(WineTestCase):
    def test_borderless_at_its_place_with_the_key_see_through_and_only_label_colours(self):
        overlay = self.start_overlay(exam_date_file())
        window = self.overlay_window(overlay)
        info = self.session.wininfo(window)
        self.assertEqual((info["x"], info["y"], info["width"], info["height"]), WINDOW,
                         "not at 3390, 255 twips, 962 x 501: a border or a frame moved it")
        self.assertIsNotNone(self.session.shape_extents(window), "the key cut nothing out")
        time.sleep(2.5)  # a couple of ticks
        frame = self.frame()
        self.assertTrue(overlay.running())
        total = WINDOW[2] * WINDOW[3]
        self.assertGreater(len(frame.opaque), 2000)
        self.assertGreater(total - len(frame.opaque), total // 2, "most of the window should be see-through")
        self.assertEqual(frame.greenish()[:10], [], "key green shows or bleeds into the text")
        for name, colour in (("white", WHITE), ("red", RED), ("blue", BLUE), ("magenta", MAGENTA)):
            self.assertGreater(frame.count(colour), 20, f"no {name} {colour} pixels")
        self.assertEqual(frame.outside(TOP_LINE_BOXES + DAY_BOXES + TIME_BOXES)[:10], [],
                         "pixels drawn outside every label's box")
        self.assertEqual(self.session.windows_of(overlay.pid), [window])


class OverlayWinePointerTest(WineTestCase):
    def test_clicks_pass_through_see_through_pixels_only(self):
        overlay = self.start_overlay(exam_date_file())
        window = self.overlay_window(overlay)
        time.sleep(1.8)  # the first tick has drawn the day count
        frame = self.frame()
        text = frame.solid_pixel(WHITE, region=DAY_BOXES[3]) or frame.solid_pixel(WHITE)
        clear = frame.clear_pixel()
        self.assertIsNotNone(text, "no white text pixel inside solid text")
        self.assertIsNotNone(clear, "no see-through pixel")
        text_at = (WINDOW[0] + text[0], WINDOW[1] + text[1])
        clear_at = (WINDOW[0] + clear[0], WINDOW[1] + clear[1])
        self.assertEqual(self.session.pointer_window(*text_at), window)
        self.assertEqual(self.session.pointer_window(*clear_at), self.desktop_window)

        presses = len(self.desktop.stdout_lines())
        self.session.click(*text_at)
        time.sleep(0.3)
        self.assertEqual(len(self.desktop.stdout_lines()), presses, "a click on text reached the desktop")
        self.session.click(*clear_at)
        wait_until(lambda: len(self.desktop.stdout_lines()) > presses, 5, "the click to reach the desktop")
        self.assertEqual(self.desktop.stdout_lines()[presses:], ["press 1 %d %d" % clear_at])
        self.assertTrue(overlay.running())
        self.assertEqual(self.session.windows_of(overlay.pid), [window])


class OverlayWineKillTest(WineTestCase):
    def test_it_ends_when_killed_and_its_window_goes(self):
        overlay = self.start_overlay(exam_date_file())
        window = self.overlay_window(overlay)
        overlay.popen.kill()
        self.assertEqual(overlay.wait(10), -9)
        wait_until(lambda: (self.session.wininfo(window) or {}).get("map_state") != "IsViewable", 10,
                   "the overlay's window to go")


class OverlayWineErrorTest(WineTestCase):
    def error_box(self, overlay, timeout=60):
        """The visible window titled as the program that is not the overlay's."""
        def box():
            if not overlay.running():
                raise AssertionError(f"Quillomet.exe ended with status {overlay.returncode} without an error box")
            found = [int(w) for w in self.session.run_raw(
                ["xdotool", "search", "--onlyvisible", "--name", "^Quillomet$"]).stdout.split()]
            return found[0] if found else None

        window = wait_until(box, timeout, "the error box")
        info = self.session.wininfo(window)
        self.assertNotEqual((info["width"], info["height"]), WINDOW[2:], "the overlay showed instead of the box")
        return window

    def dismiss(self, overlay, box, number):
        time.sleep(1.5)  # a timer that ran anyway would tick now, and a second box show
        self.assertTrue(overlay.running(), "the overlay did not wait for its box")
        self.assertEqual(self.error_box(overlay, timeout=1), box, "another error box came")
        self.session.focus(box)
        self.session.key("Return")
        self.assertEqual(overlay.wait(15), number, "a run-time error ends the program with its number as status")

    def test_missing_date_file_shows_the_error_box_and_ends_with_53(self):
        # The shipped Quillomet.exe: the error comes before any text is drawn.
        overlay = self.start_overlay(None)
        self.dismiss(overlay, self.error_box(overlay), 53)

    def test_a_date_file_that_stops_being_a_date_ends_the_shown_overlay_with_13(self):
        overlay = self.start_overlay(exam_date_file())
        window = self.overlay_window(overlay)
        time.sleep(1.5)  # the first tick has read the good date and drawn the day count
        self.assertGreater(self.frame().count(WHITE), 20, "the overlay shows no text")
        # Replaced whole, as the launcher writes it: the next tick reads the new text.
        path = os.path.join(overlay.app_dir, DATE_FILE)
        with open(path + ".new", "wb") as out:
            out.write(b"6/7/abcd\r\n")
        os.replace(path + ".new", path)
        box = self.error_box(overlay, timeout=15)
        self.assertNotEqual((self.session.wininfo(window) or {}).get("map_state"), "IsViewable",
                            "the overlay's window still shows beside its error box")
        self.dismiss(overlay, box, 13)


class OverlayWineFolderArgumentTest(WineTestCase):
    """The folder argument as the start-at-login entry passes it: a Windows path, quoted, read
    from the UTF-16 command line, so a Chinese name reaches the program whole."""

    def start_with(self, argument, files):
        folder = self.session.copy_app(required("QUILLOMET_APP_DIR"), files, remove=[DATE_FILE])
        return self.session.start([self.wine, os.path.join(folder, "Quillomet.exe"), argument],
                                  cwd=self.session.path(""))

    def test_the_date_file_is_read_in_the_folder_named_by_the_argument(self):
        folder = self.session.path("高考 date")
        os.makedirs(folder)
        with open(os.path.join(folder, DATE_FILE), "wb") as f:
            f.write(exam_date_file())
        # No date file beside the program, where the error box would show.
        overlay = self.start_with("Z:" + folder.replace("/", "\\"), {})
        window = self.overlay_window(overlay)
        time.sleep(1.5)  # the first tick has read the date and drawn the day count
        self.assertTrue(overlay.running(), overlay.stderr())
        self.assertGreater(self.frame().count(WHITE), 20, "the overlay shows no text")
        self.assertEqual(self.session.windows_of(overlay.pid), [window])

    def test_a_folder_that_cannot_be_entered_ends_it_with_1_and_no_window(self):
        missing = "Z:" + self.session.path("no such 文件夹").replace("/", "\\")
        overlay = self.start_with(missing, {DATE_FILE: exam_date_file()})
        self.assertEqual(overlay.wait(60), 1, overlay.stderr())
        self.assertIn(f'Quillomet: cannot change to the folder "{missing}"', overlay.stderr())
        self.assertEqual(self.session.run_raw(["xdotool", "search", "--onlyvisible", "--name", "Quillomet"])
                         .stdout.split(), [], "a window showed")

if __name__ == "__main__":
    unittest.main()
