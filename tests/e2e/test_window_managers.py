"""Quillomet under X11 window managers that keep focus stealing away, as GNOME's does.

The overlay takes no input of any kind. A window manager of mutter's family (metacity here, whose
rules for a newly mapped window are mutter's) stacks a new window that says the user did not ask
for it (a _NET_WM_USER_TIME of 0) just below the focused window and marks it as demanding
attention: an overlay started while a large window has the focus was hidden behind it, and the user
took it for not started. Started while a large window has the focus, the overlay must show above
it, leave it the focus and demand nothing. The same under xfwm4, which must also
composite the overlay.
"""

import time
import unittest

from harness import E2ETestCase, env_path, wait_until
from test_compositors import check_clicks, check_frame, require
from test_overlay import DESKTOP, SCREEN, WINDOW, OverlayTestCase, exam_date_file


class WindowManagerTestCase(OverlayTestCase):
    wm_args = ()
    package = None
    wrapper = ()  # what the window manager runs in

    def setUp(self):
        require(self.wm_args[0], self.package)
        E2ETestCase.setUp(self)
        self.app_dir = env_path("QUILLOMET_APP_DIR")
        self.wm = self.session.start([*self.wrapper, *self.wm_args],
                                     env=dict(self.session.env, GSETTINGS_BACKEND="memory"))
        wait_until(lambda: self.session.xprop("root", "_NET_SUPPORTING_WM_CHECK") or not self.wm.running(), 15,
                   f"{self.wm_args[0]} to start")
        self.assertTrue(self.wm.running(), self.wm.stderr())
        # A window as large as the screen, in the desktop's colour, that the window manager manages
        # and gives the focus, as it would the launcher's window after the user set the year.
        self.focused = self.session.start([env_path("QUILLOMET_E2E_CLICK_TARGET"), "%dx%d+0+0" % SCREEN,
                                           "%02x%02x%02x" % DESKTOP, "--managed"])
        self.focused_window = self.session.wait_window(self.focused)
        wait_until(lambda: self.active_window() == self.focused_window, 15, "the window to have the focus")
        self.session.move(SCREEN[0] - 1, SCREEN[1] - 1)

    def active_window(self):
        value = self.session.xprop("root", "_NET_ACTIVE_WINDOW") or ""
        # xfwm4 gives a second window: "window id # 0x400001, 0x0"
        return int(value.split("#")[-1].split(",")[0].strip(), 16) if "#" in value else None

    def stacking(self):
        value = self.session.xprop("root", "_NET_CLIENT_LIST_STACKING") or ""
        return [int(w, 16) for w in value.split("#")[-1].replace(",", " ").split()] if "#" in value else []

    def test_started_while_another_window_has_the_focus(self):
        overlay = self.start_overlay(exam_date_file())
        window = self.wait_overlay_window(overlay)
        wait_until(lambda: window in self.stacking(), 10, "the window manager to manage the overlay")
        time.sleep(1.5)  # the first tick has drawn the day count and the time

        stacking = self.stacking()
        self.assertGreater(stacking.index(window), stacking.index(self.focused_window),
                           f"the overlay is stacked below the focused window: {stacking}")
        self.assertEqual(self.active_window(), self.focused_window, "the overlay took the focus")
        self.assertNotIn("_NET_WM_STATE_DEMANDS_ATTENTION", self.session.net_wm_state(window))
        frame = self.frame()
        check_frame(self, frame)
        check_clicks(self, frame, WINDOW[:2], self.focused)


class MetacityTest(WindowManagerTestCase):
    session_name = "metacity"
    wm_args = ("metacity", "--replace", "--sm-disable", "--no-composite")
    package = "metacity"


class Xfwm4Test(WindowManagerTestCase):
    """xfwm4 with its compositor: the overlay has an alpha channel there."""

    session_name = "xfwm4"
    wm_args = ("xfwm4", "--replace", "--compositor=on")
    package = "xfwm4"
    # It ends at start when it cannot reach its settings daemon, xfconfd, over the session bus.
    wrapper = ("dbus-run-session", "--")


def load_tests(loader, _tests, _pattern):
    """Each window manager's tests, not those of the base class they share, which names none."""
    suite = unittest.TestSuite()
    for case in (MetacityTest, Xfwm4Test):
        suite.addTests(loader.loadTestsFromTestCase(case))
    return suite
