"""main, the launcher, on a real X server: its window, its five commands and start at login.

Each test copies the program folder and starts main from it, with that folder as its working
folder, as a user does. The overlays the launcher starts come back to this process when their
starters end (it is their nearest reaper), so the tests can find them, end them and reap them,
and leave no process behind.
"""

import ctypes
import os
import shutil
import signal
import time
import unittest

from harness import E2ETestCase, HarnessError, env_path, process_stat, wait_until
# Some only for the hostile-folder and hostile-moment tests, which import them from here.
from launcher_look import (BUTTONS, DATE_FILE, LABELS, OVERLAY_DAYS, OVERLAY_TOP_LINE, OVERLAY_WINDOW,  # noqa: F401
                           PICTURE1, WINDOW, BLACK, LauncherChecks, centre, jpeg_top_left, on_screen, read_bmp)

_PR_SET_CHILD_SUBREAPER = 36
ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

PROGRAM = "main"
OVERLAY = "Quillomet"
SCREEN = (1280, 1024)


def process_state(pid):
    """(state, parent) of a process, or None once it is gone."""
    fields = process_stat(pid)
    return (fields[0], int(fields[1])) if fields else None


def live_processes_of(program):
    """Pids of running (not exited) processes whose executable is this file."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            exe = os.readlink(f"/proc/{entry}/exe")
        except OSError:
            continue
        state = process_state(int(entry))
        if exe == program and state and state[0] not in "ZX":
            found.append(int(entry))
    return sorted(found)


class LauncherTestCase(LauncherChecks, E2ETestCase):
    session_name = "launcher"

    def setUp(self):
        super().setUp()
        self.folder = self.session.copy_app(env_path("QUILLOMET_APP_DIR"))
        self.overlay_program = os.path.join(self.folder, OVERLAY)
        self.autostart_entry = os.path.join(self.session.env["XDG_CONFIG_HOME"], "autostart", "Quillomet.desktop")
        self.launcher = None
        # Runs before the session closes: the overlays are not the session's own children.
        self.addCleanup(self.end_overlays)
        # Rest the pointer away from the launcher, where it hovers over no button.
        self.session.move(SCREEN[0] - 1, SCREEN[1] - 1)

    # -- processes ---------------------------------------------------------------------------

    def known_children(self):
        pids = {p.pid for p in self.session.processes}
        if self.session.xvfb is not None:
            pids.add(self.session.xvfb.pid)
        return pids

    def reap_orphans(self):
        """Reaps the programs that came to this process and have ended."""
        known = self.known_children()
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) in known:
                continue
            state = process_state(int(entry))
            if state and state[1] == os.getpid() and state[0] == "Z":
                try:
                    os.waitpid(int(entry), os.WNOHANG)
                except ChildProcessError:
                    pass

    def overlays(self):
        self.reap_orphans()
        return live_processes_of(self.overlay_program)

    def end_overlays(self):
        for pid in self.overlays():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        wait_until(lambda: not self.overlays(), 10, "the overlays to end")
        # The interpreters the launcher started end by themselves, at once.
        wait_until(lambda: not live_processes_of(os.path.join(self.folder, "cmd")), 10, "the interpreters to end")
        self.reap_orphans()

    def wait_new_overlay(self, before):
        return wait_until(lambda: [pid for pid in self.overlays() if pid not in before], 15,
                          "a new overlay process")[0]

    def wait_overlay_window(self, pid, size=OVERLAY_WINDOW[2:]):
        def find():
            for window in self.session.windows_of(pid):
                info = self.session.wininfo(window)
                if info and info.get("map_state") == "IsViewable" and (
                        size is None and info["width"] >= 4 and info["height"] >= 4
                        or size is not None and (info["width"], info["height"]) == tuple(size)):
                    return window
            return None
        return wait_until(find, 15, f"a window of overlay {pid}")

    # -- the launcher ------------------------------------------------------------------------

    def start_launcher(self, start=None):
        """Starts main from the program folder, in that folder; start(args, cwd) may start it
        another way (under a tracer) and give back a process whose pid is main's."""
        self.launcher = (start or self.session.start)([os.path.join(self.folder, PROGRAM)], cwd=self.folder)
        self.window = self.session.wait_window(self.launcher, size=WINDOW[2:])
        # Drawn once the background shows under the top-left corner.
        wallpaper = jpeg_top_left(os.path.join(self.folder, "wallpaper.jpg"), 8, 8)
        wait_until(lambda: self.close_to(self.session.screenshot((WINDOW[0], WINDOW[1], 8, 8)), wallpaper), 10,
                   "the launcher's first frame")
        return self.window




    def dialog(self, title, timeout=10):
        """The launcher's window of this title, once mapped."""
        def find():
            if not self.launcher.running():
                raise HarnessError(f"main ended with status {self.launcher.returncode}: {self.launcher.stderr()!r}")
            for window in self.session.windows_of(self.launcher.pid, children=True):
                if self.session.window_name(window) == title:
                    return window
            return None
        return wait_until(find, timeout, f"the window \"{title}\"")

    def wait_closed(self, window):
        wait_until(lambda: window not in self.session.windows_of(self.launcher.pid, children=True), 10,
                   "the dialog to close")

    def set_year(self, answer):
        """Clicks 开启倒计时 and answers the input box; None cancels it."""
        self.session.click(*centre(BUTTONS[1]))
        box = self.dialog("设置年份")
        self.session.focus(box)
        if answer is None:
            self.session.key("Escape")
        else:
            self.session.key("ctrl+a")
            if answer:
                self.session.type_text(answer)
            else:
                self.session.key("BackSpace")
            self.session.key("Return")
        self.wait_closed(box)





class LauncherWindowTest(LauncherTestCase):
    def test_window_place_kind_and_look(self):
        window = self.start_launcher()
        info = self.session.wininfo(window)
        self.assertEqual((info["x"], info["y"], info["width"], info["height"]), WINDOW)
        self.assertEqual(self.session.window_name(window), "2012Quillomet")
        self.assertEqual(info["override_redirect"], "no")
        self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", self.session.net_wm_state(window))
        hints = [int(v, 16) for v in (self.session.xprop(window, "_MOTIF_WM_HINTS") or "").split(",") if v.strip()]
        self.assertTrue(len(hints) >= 3 and hints[0] & 2 and hints[2] == 0, f"_MOTIF_WM_HINTS {hints}")
        self.assertIsNotNone(self.session.xprop(window, "_NET_WM_ICON"), "no window icon")

        shot = self.session.screenshot(WINDOW)
        # The background picture unscaled from the top-left corner, wherever no label or control lies.
        wallpaper = jpeg_top_left(os.path.join(self.folder, "wallpaper.jpg"), *WINDOW[2:])
        covered = LABELS + list(BUTTONS.values()) + [PICTURE1]

        def under_something(x, y):
            return any(l <= x < l + w and t <= y < t + h for l, t, w, h in covered)

        self.assertTrue(self.close_to(shot, wallpaper, skip=under_something), "the background is not the picture")
        # Labels: white text over the dark picture.
        for rect in LABELS:
            label = self.session.screenshot(on_screen(rect))
            light = sum(1 for _, _, rgb in label.pixels() if min(rgb) >= 200)
            self.assertGreater(light, 100, f"no white text in the label at {rect}")
        # The close image: the 42 x 16 picture inside a 2-pixel border, its last column cut.
        close = read_bmp(os.path.join(self.folder, "close.bmp"))
        box = self.session.screenshot(on_screen(PICTURE1))
        for y in range(16):
            for x in range(41):
                self.assertEqual(box.pixel(x + 2, y + 2), close[y][x], f"close image at {x},{y}")
        # White captions on every button; the first has the focus and its dotted rectangle.
        # (The face is never lighter than 196, 204, 204.)
        for number in BUTTONS:
            caption = sum(1 for _, _, rgb in self.button_image(number).pixels() if min(rgb) >= 230)
            self.assertGreater(caption, 50, f"no caption on button {number}")
        wait_until(lambda: self.has_focus_look(1), 5, "the first button's focused look")
        for number in (2, 3, 4):
            self.assertFalse(self.has_focus_look(number), f"button {number} looks focused")

    def test_tab_moves_the_focus_in_the_stored_order(self):
        self.start_launcher()
        wait_until(lambda: self.has_focus_look(1), 5, "the first button's focused look")
        self.check_tab_order()


class LauncherCountdownTest(LauncherTestCase):
    def test_set_year_writes_the_date_file_and_starts_an_overlay(self):
        self.start_launcher()
        self.set_year("2031")
        self.wait_date_file(b"6/7/2031\r\n")
        overlay = self.wait_new_overlay([])
        self.wait_overlay_window(overlay)
        self.assertTrue(self.launcher.running())
        self.assertEqual(self.overlays(), [overlay])

    def test_cancel_keeps_the_saved_year_and_starts_nothing(self):
        # Cancelling once overwrote the saved year with "6/7/" and started an
        # overlay that ended at its first tick.
        path = os.path.join(self.folder, DATE_FILE)
        with open(path, "wb") as f:
            f.write(b"6/7/2031\r\n")
        saved = os.stat(path)
        window = self.start_launcher()
        self.set_year(None)
        # One thread runs the handlers: once Tab has moved the focus, the
        # cancelled handler has ended.
        self.session.focus(window)
        self.session.key("Tab")
        wait_until(lambda: self.has_focus_look(2), 5, "button 2's focused look")
        self.assertEqual(self.date_file(), b"6/7/2031\r\n")
        after = os.stat(path)
        self.assertEqual((after.st_ino, after.st_mtime_ns), (saved.st_ino, saved.st_mtime_ns))
        # An overlay the cancel had started would be older than this one.
        self.set_year("2032")
        self.wait_date_file(b"6/7/2032\r\n")
        overlay = self.wait_new_overlay([])
        self.wait_overlay_window(overlay)
        self.assertEqual(self.overlays(), [overlay])

    def test_an_emptied_answer_confirmed_writes_no_year_and_starts_an_overlay(self):
        self.start_launcher()
        self.set_year("")
        self.wait_date_file(b"6/7/\r\n")
        overlay = self.wait_new_overlay([])
        # "6/7/" is no date: the overlay shows its window, then its error box.
        self.wait_overlay_window(overlay, size=None)

    def test_second_start_runs_two_overlays_and_the_first_follows_the_new_date(self):
        self.start_launcher()
        self.set_year("2031")
        first = self.wait_new_overlay([])
        self.wait_overlay_window(first)
        time.sleep(1.5)  # past its first tick: the day count shows
        days_region = (OVERLAY_WINDOW[0] + OVERLAY_DAYS[0], OVERLAY_WINDOW[1] + OVERLAY_DAYS[1], *OVERLAY_DAYS[2:])
        top_region = (OVERLAY_WINDOW[0] + OVERLAY_TOP_LINE[0], OVERLAY_WINDOW[1] + OVERLAY_TOP_LINE[1],
                      *OVERLAY_TOP_LINE[2:])
        days_before = self.session.screenshot(days_region).rgb
        top_before = self.session.screenshot(top_region)
        self.assertGreater(top_before.width * top_before.height - top_before.count(BLACK), 1000, "no top line")

        self.set_year("2032")
        self.wait_date_file(b"6/7/2032\r\n")
        second = self.wait_new_overlay([first])
        self.wait_overlay_window(second)
        self.assertEqual(self.overlays(), sorted([first, second]))
        # Only the first left on the screen: its day count moves to 2032, its top line keeps 2031.
        os.kill(second, signal.SIGKILL)
        wait_until(lambda: second not in self.overlays(), 10, "the second overlay to end")
        wait_until(lambda: self.session.screenshot(days_region).rgb != days_before, 5,
                   "the first overlay's day count to follow the new date")
        self.assertEqual(self.session.screenshot(top_region).rgb, top_before.rgb, "the first overlay's year changed")

    def test_stop_ends_every_overlay_and_nothing_else(self):
        self.start_launcher()
        bystander = self.session.start([env_path("QUILLOMET_E2E_CLICK_TARGET"), "10x10+0+0", "204060"])
        self.set_year("2031")
        first = self.wait_new_overlay([])
        self.set_year("2031")
        self.wait_new_overlay([first])
        self.assertEqual(len(self.overlays()), 2)
        self.session.click(*centre(BUTTONS[2]))
        wait_until(lambda: not self.overlays(), 10, "every overlay to end")
        time.sleep(0.5)
        self.assertTrue(self.launcher.running())
        self.assertTrue(bystander.running())
        # With no overlay left it does nothing visible.
        self.session.click(*centre(BUTTONS[2]))
        time.sleep(0.5)
        self.assertTrue(self.launcher.running())
        self.assertEqual([self.session.window_name(w) for w in self.session.windows_of(self.launcher.pid)
                          if self.session.window_name(w) != "2012Quillomet"], [])


class LauncherAutostartTest(LauncherTestCase):
    def test_start_at_login_on_and_off(self):
        self.start_launcher()
        self.assertFalse(os.path.exists(self.autostart_entry))

        self.session.click(*centre(BUTTONS[3]))
        box = self.dialog("温馨提示")
        wait_until(lambda: os.path.exists(self.autostart_entry), 10, "the autostart entry")
        with open(self.autostart_entry, encoding="utf-8") as f:
            entry = f.read()
        self.assertIn(self.overlay_program, entry)
        self.session.focus(box)
        self.session.key("Return")
        self.wait_closed(box)

        self.session.click(*centre(BUTTONS[4]))
        box = self.dialog("温馨提示")
        wait_until(lambda: not os.path.exists(self.autostart_entry), 10, "the autostart entry to go")
        self.session.focus(box)
        self.session.key("Return")
        self.wait_closed(box)
        self.assertTrue(self.launcher.running())

    def test_confirmation_shows_even_without_the_registry_file(self):
        os.remove(os.path.join(self.folder, "开机自启动.reg"))
        self.start_launcher()
        self.session.click(*centre(BUTTONS[3]))
        box = self.dialog("温馨提示")
        self.session.focus(box)
        self.session.key("Return")
        self.wait_closed(box)
        self.assertFalse(os.path.exists(self.autostart_entry))


class LauncherQuitTest(LauncherTestCase):
    def test_close_image_ends_the_launcher_alone(self):
        # Another program of the user whose image name is the interpreter's.
        other_shell = self.session.path("cmd")
        shutil.copy(shutil.which("sleep"), other_shell)
        bystander = self.session.start([other_shell, "600"])
        self.start_launcher()
        self.set_year("2031")
        overlay = self.wait_new_overlay([])
        self.wait_overlay_window(overlay)

        self.session.click(*centre(PICTURE1))
        self.assertEqual(self.launcher.wait(10), 0)
        time.sleep(1)
        self.assertEqual(self.overlays(), [overlay], "the overlay did not outlive the launcher")
        self.assertTrue(bystander.running(), "a process named cmd was ended")


class LauncherErrorTest(LauncherTestCase):
    def test_date_file_that_cannot_be_written_shows_the_error_box_and_starts_nothing(self):
        os.mkdir(os.path.join(self.folder, DATE_FILE))
        self.start_launcher()
        self.set_year("2031")
        box = self.dialog(PROGRAM)
        time.sleep(1)
        self.assertEqual(self.overlays(), [])
        self.session.focus(box)
        self.session.key("Return")
        self.assertEqual(self.launcher.wait(10), 75)  # Path/File access error
        self.assertTrue(os.path.isdir(os.path.join(self.folder, DATE_FILE)))


if __name__ == "__main__":
    unittest.main()
