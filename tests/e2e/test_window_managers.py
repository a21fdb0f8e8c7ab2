"""Quillomet under a window manager that keeps focus stealing away, as GNOME's does.

The overlay takes no input of any kind. A window manager of mutter's family (metacity here, whose
rules for a newly mapped window are mutter's) stacks a new window that says the user did not ask
for it (a _NET_WM_USER_TIME of 0) just below the focused window and marks it as demanding
attention: an overlay started while a large window has the focus was hidden behind it, and the user
took it for not started. Started while a large window has the focus, the overlay must show above
it, leave it the focus and demand nothing.
"""

import time

from harness import E2ETestCase, env_path, wait_until
from test_compositors import check_frame, require
from test_overlay import DESKTOP, SCREEN, OverlayTestCase, exam_date_file


class MetacityTest(OverlayTestCase):
    session_name = "metacity"

    def setUp(self):
        require("metacity", "metacity")
        E2ETestCase.setUp(self)
        self.app_dir = env_path("QUILLOMET_APP_DIR")
        self.wm = self.session.start(["metacity", "--replace", "--sm-disable", "--no-composite"],
                                     env=dict(self.session.env, GSETTINGS_BACKEND="memory"))
        wait_until(lambda: self.session.xprop("root", "_NET_SUPPORTING_WM_CHECK") or not self.wm.running(), 15,
                   "metacity to start")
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
        return int(value.split("#")[-1].strip(), 16) if "#" in value else None

    def stacking(self):
        value = self.session.xprop("root", "_NET_CLIENT_LIST_STACKING") or ""
        return [int(w, 16) for w in value.split("#")[-1].replace(",", " ").split()] if "#" in value else []

    def test_started_while_another_window_has_the_focus(self):
        overlay = self.start_overlay(exam_date_file())
        window = self.wait_overlay_window(overlay)
        wait_until(lambda: window in self.stacking(), 10, "metacity to manage the overlay")
        time.sleep(1.5)  # the first tick has drawn the day count and the time

        stacking = self.stacking()
        self.assertGreater(stacking.index(window), stacking.index(self.focused_window),
                           f"the overlay is stacked below the focused window: {stacking}")
        self.assertEqual(self.active_window(), self.focused_window, "the overlay took the focus")
        self.assertNotIn("_NET_WM_STATE_DEMANDS_ATTENTION", self.session.net_wm_state(window))
        check_frame(self, self.frame())
