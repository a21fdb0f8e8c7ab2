"""main and its overlays when the program folder changes under them, and the overlay's error box
when every overlay is stopped.

- A folder named in bytes that are not UTF-8 (GBK, as a Chinese archive unpacked on Linux gives):
  the year is saved there and overlays start and stop.
- The folder renamed while both programs run: the launcher goes on saving and starting where the
  folder is now, the running overlay keeps reading its date file, and its error box still shows.
- 关闭倒计时 while an overlay shows its error box ends the box with the overlay.
"""

import os
import time
import unittest

from harness import descendants, wait_until
from test_launcher import BUTTONS, DATE_FILE, OVERLAY, LauncherTestCase, centre, live_processes_of

STOP = BUTTONS[2]
ERROR_BOX = "errorbox"
# 高考 in GBK, the narrow code page of the systems the programs come from: not UTF-8.
GBK_NAME = os.fsdecode(b"\xb8\xdf\xbf\xbc countdown")


class LauncherHostileMomentsTest(LauncherTestCase):
    def move_folder(self, name):
        """Renames the program folder (the programs may be running) and follows it."""
        moved = os.path.join(os.path.dirname(self.folder), name)
        os.rename(self.folder, moved)
        self.folder = moved
        self.overlay_program = os.path.join(moved, OVERLAY)

    def error_boxes(self):
        return live_processes_of(os.path.join(self.folder, ERROR_BOX))

    def wait_error_box_window(self, overlay):
        """The box's window: the overlay's own has the same title, the box is its child's."""
        def find():
            for child in descendants(overlay):
                for window in self.session.windows_of(child):
                    if self.session.window_name(window) == OVERLAY:
                        return window
            return None
        return wait_until(find, 15, f"the error box of overlay {overlay}")

    def test_a_folder_named_in_bytes_that_are_not_utf8(self):
        self.move_folder(GBK_NAME)
        self.start_launcher()
        self.set_year("2031")
        self.wait_date_file(b"6/7/2031\r\n")
        overlay = self.wait_new_overlay([])
        self.wait_overlay_window(overlay)
        self.session.click(*centre(STOP))
        wait_until(lambda: not self.overlays(), 10, "the overlay to stop")
        self.assertTrue(self.launcher.running(), self.launcher.stderr())
        self.assertNotIn("not started", self.launcher.stderr())

    def test_a_folder_renamed_while_both_programs_run(self):
        self.start_launcher()
        self.set_year("2031")
        first = self.wait_new_overlay([])
        self.wait_overlay_window(first)
        self.move_folder("renamed")

        # The launcher saves where the folder is now and starts the overlay from there.
        self.set_year("2032")
        self.wait_date_file(b"6/7/2032\r\n")
        second = self.wait_new_overlay([first])
        self.wait_overlay_window(second)
        time.sleep(1.5)  # a tick of the first overlay reads the moved date file
        self.assertIn(first, self.overlays(), "the first overlay lost its date file")

        # An error at a tick still finds the error box beside the moved program.
        with open(os.path.join(self.folder, DATE_FILE), "wb") as f:
            f.write(b"6/7/abcd\r\n")
        self.wait_error_box_window(first)
        self.assertTrue(self.launcher.running(), self.launcher.stderr())

    def test_stopping_every_overlay_ends_one_in_its_error_box(self):
        self.start_launcher()
        self.set_year("abcd")  # no date: the overlay's first tick ends in its error box
        overlay = self.wait_new_overlay([])
        box = self.wait_error_box_window(overlay)
        self.assertEqual(len(self.error_boxes()), 1)

        self.session.click(*centre(STOP))
        wait_until(lambda: not self.overlays() and not self.error_boxes(), 10, "the overlay and its box to end")
        wait_until(lambda: self.session.wininfo(box) is None, 10, "the box's window to go")
        self.assertTrue(self.launcher.running(), self.launcher.stderr())


if __name__ == "__main__":
    unittest.main()
