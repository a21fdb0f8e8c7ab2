"""Both programs started as in a Wayland session: they must take the X11 backend (XWayland's
display) by themselves, open at their stored places and print nothing about a Wayland plugin.

The session's variables name a Wayland display that does not exist, so a program that tried
the Wayland backend would either fail to connect or complain on standard error.
"""

import os
import time
import unittest

from harness import E2ETestCase, env_path

DATE_FILE = "gaokaoday.txt"


def twips(left, top, width, height):
    return left // 15, top // 15, width // 15, height // 15


PROGRAMS = [
    # program, stored window (left, top, width, height) in pixels
    ("main", twips(5055, 5265, 6165, 5250)),
    ("Quillomet", twips(3390, 255, 14430, 7515)),
]


class WaylandSessionTest(E2ETestCase):
    session_name = "wayland-session"

    def wayland_env(self):
        env = dict(self.session.env, XDG_SESSION_TYPE="wayland", WAYLAND_DISPLAY="wayland-quillomet-absent")
        env.pop("QT_QPA_PLATFORM", None)
        return env

    def test_programs_take_x11_and_hold_their_places(self):
        app_dir = env_path("QUILLOMET_APP_DIR")
        year = time.localtime().tm_year + 1
        for program, window in PROGRAMS:
            with self.subTest(program=program):
                folder = self.session.copy_app(app_dir, files={DATE_FILE: b"6/7/%d\r\n" % year})
                process = self.session.start([os.path.join(folder, program)], cwd=folder, env=self.wayland_env())
                shown = self.session.wait_window(process, timeout=15, size=window[2:])
                info = self.session.wininfo(shown)
                self.assertEqual((info["x"], info["y"], info["width"], info["height"]), window)
                time.sleep(1.5)  # the overlay's first tick, the launcher's hover polling
                self.assertTrue(process.running())
                self.assertEqual(process.stderr(), "", f"{program} printed on standard error")
                process.kill()


if __name__ == "__main__":
    unittest.main()
