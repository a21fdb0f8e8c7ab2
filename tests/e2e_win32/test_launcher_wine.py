"""main.exe, the launcher, under wine64 on a private Xvfb: its window and its looks, the tab order,
its five commands through Windows' own cmd, taskkill and regedit, and start at login through the
registry's Run value.

The window's rectangles and pixels are those the Linux launcher's tests expect (launcher_look,
from the design's twips and the pictures' own pixels), and the button faces' rows those the
styled button's tests work out from its theme (test_button).

Choices Wine forces, and why:
- Wine runs in the Chinese locale (LANG=zh_CN.UTF-8, which scripts/setup.sh generates), so that
  its ANSI code page is 936 (GBK) as on a Chinese Windows, the code page the launcher's narrow
  text is in. Its console tools then write GBK too.
- The programs the launcher starts are not descendants of the test's process (Wine starts each
  through an intermediate, and its services hand them on): an overlay is a process that Wine
  named Quillomet.exe and that runs in this test's prefix, found in /proc.
- The prefix is shared by the tests, which take turns: a test that sets the Run value removes it
  again, before the prefix's server is stopped.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
for folder in ("e2e", "e2e_launcher", "e2e_button"):
    sys.path.insert(0, os.path.join(HERE, "..", folder))

from harness import HarnessError  # noqa: E402
from launcher_look import (BUTTONS, DATE_FILE, LABELS, OVERLAY_WINDOW, PICTURE1, WINDOW, LauncherChecks,  # noqa: E402
                           centre, jpeg_top_left, on_screen, read_bmp)
from test_button import BOTTOM_ROW, TOP_ROW  # noqa: E402
from test_overlay_wine import WineTestCase, required, wait_until  # noqa: E402

PROGRAM = "main.exe"
OVERLAY = "Quillomet.exe"
WHITE = (255, 255, 255)
LOCALE = "zh_CN.UTF-8"
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
CODE_PAGES_KEY = r"HKLM\System\CurrentControlSet\Control\Nls\CodePage"
# The pictures built into main.exe, as the source holds them.
PICTURES = os.path.join(HERE, "..", "..", "assets", "pictures")
# The one column of each face, clear of its caption and its corners, where its rows are read.
FACE_COLUMN = 60


def windows_path(path):
    """A Unix path as Wine names it: Z: is the Unix root in every prefix."""
    return "Z:" + path.replace("/", "\\")


class LauncherWineTestCase(LauncherChecks, WineTestCase):
    session_name = "wine-launcher"

    def setUp(self):
        super().setUp()
        locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
        if LOCALE.lower().replace("-", "") not in (name.lower().replace("-", "") for name in locales):
            raise AssertionError(f"the locale {LOCALE} is not generated: run scripts/setup.sh")
        self.session.env.pop("LC_ALL", None)
        self.session.env.update(LANG=LOCALE)
        self.folder = self.session.copy_app(required("QUILLOMET_APP_DIR"), remove=[DATE_FILE])
        self.launcher = None
        # Rest the pointer away from the launcher, where it hovers over no button.
        self.session.move(1279, 1023)

    # -- Wine's processes and registry -------------------------------------------------------

    def wine_run(self, *args, cwd=None):
        """A Wine program to its end: (status, output decoded from the console's code page). The
        output goes through a file: a program it starts would hold a pipe open."""
        with tempfile.TemporaryFile(dir=self.session.dir) as out:
            status = subprocess.run([self.wine, *args], env=self.session.env, cwd=cwd or self.session.dir,
                                    stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.DEVNULL,
                                    timeout=120).returncode
            out.seek(0)
            return status, out.read().decode("gbk", "replace")

    def run_value(self):
        """The Run value Quillomet as `reg query` prints it, or None when there is none."""
        status, out = self.wine_run("reg", "query", RUN_KEY, "/v", "Quillomet")
        if status != 0:
            return None
        for line in out.splitlines():
            name, kind, value = (line.strip().split(None, 2) + ["", "", ""])[:3]
            if name == "Quillomet" and kind == "REG_SZ":
                return value
        raise HarnessError(f"reg query printed no REG_SZ value Quillomet: {out!r}")

    def remove_run_value(self):
        self.wine_run("reg", "delete", RUN_KEY, "/v", "Quillomet", "/f")

    def overlays(self):
        """Pids of the running overlays of this test's prefix."""
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/comm") as comm:
                    if comm.read().strip() != OVERLAY:
                        continue
                with open(f"/proc/{entry}/stat") as stat:
                    if stat.read().rpartition(")")[2].split()[0] in "ZX":
                        continue
                with open(f"/proc/{entry}/environ", "rb") as environ:
                    env = environ.read().split(b"\0")
            except OSError:
                continue  # gone meanwhile
            if b"WINEPREFIX=" + self.session.env["WINEPREFIX"].encode() in env:
                found.append(int(entry))
        return sorted(found)

    def wait_new_overlay(self, before):
        return wait_until(lambda: [pid for pid in self.overlays() if pid not in before], 30,
                          "a new overlay process")[0]

    def wait_overlay_window(self, pid):
        def find():
            for window in self.session.windows_of(pid):
                info = self.session.wininfo(window)
                if info and info.get("map_state") == "IsViewable" and (
                        info["width"], info["height"]) == OVERLAY_WINDOW[2:]:
                    return window
            return None
        return wait_until(find, 30, f"a window of overlay {pid}")

    # -- the launcher ------------------------------------------------------------------------

    def start_launcher(self, folder=None):
        """main.exe from the program folder, in that folder, as a user starts it."""
        folder = folder or self.folder
        self.launcher = self.session.start([self.wine, os.path.join(folder, PROGRAM)], cwd=folder)
        # The first program of a fresh server waits for the prefix's services.
        self.window = self.session.wait_window(self.launcher, timeout=60, size=WINDOW[2:])
        wallpaper = jpeg_top_left(os.path.join(PICTURES, "wallpaper.jpg"), 8, 8)
        wait_until(lambda: self.close_to(self.session.screenshot((WINDOW[0], WINDOW[1], 8, 8)), wallpaper), 10,
                   "the launcher's first frame")
        return self.window




    def dialog(self, title, timeout=20):
        """The launcher's visible window of this title."""
        def find():
            if not self.launcher.running():
                raise HarnessError(f"main.exe ended with status {self.launcher.returncode}: "
                                   f"{self.launcher.stderr()[-2000:]!r}")
            for window in self.session.windows_of(self.launcher.pid):
                if self.session.window_name(window) == title:
                    return window
            return None
        return wait_until(find, timeout, f"the window \"{title}\"")

    def wait_closed(self, window):
        wait_until(lambda: window not in self.session.windows_of(self.launcher.pid), 10, "the box to close")

    def set_year(self, answer):
        """Clicks 开启倒计时 and answers the input box, whose default text starts selected; None
        cancels it."""
        self.session.click(*centre(BUTTONS[1]))
        box = self.dialog("设置年份")
        self.session.focus(box)
        if answer is None:
            self.session.key("Escape")
        else:
            self.session.type_text(answer)
            self.session.key("Return")
        self.wait_closed(box)

    def confirm(self, title):
        box = self.dialog(title)
        self.session.focus(box)
        self.session.key("Return")
        self.wait_closed(box)





class LauncherWineWindowTest(LauncherWineTestCase):
    def test_window_place_and_look(self):
        window = self.start_launcher()
        info = self.session.wininfo(window)
        self.assertEqual((info["x"], info["y"], info["width"], info["height"]), WINDOW,
                         "not at 5055, 5265 twips, 6165 x 5250: a border or a frame moved it")
        self.assertEqual(self.session.window_name(window), "2012Quillomet")
        # A borderless window of the taskbar's with the design's icon, as Wine hands such a
        # window to a window manager.
        self.assertEqual(info["override_redirect"], "no")
        self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", self.session.net_wm_state(window))
        hints = [int(v, 16) for v in (self.session.xprop(window, "_MOTIF_WM_HINTS") or "").split(",") if v.strip()]
        self.assertTrue(len(hints) >= 3 and hints[0] & 2 and hints[2] == 0, f"_MOTIF_WM_HINTS {hints}")
        self.assertIsNotNone(self.session.xprop(window, "_NET_WM_ICON"), "no window icon")

        shot = self.session.screenshot(WINDOW)
        # The background picture unscaled from the top-left corner, wherever no label or control lies.
        wallpaper = jpeg_top_left(os.path.join(PICTURES, "wallpaper.jpg"), *WINDOW[2:])
        covered = LABELS + list(BUTTONS.values()) + [PICTURE1]

        def under_something(x, y):
            return any(l <= x < l + w and t <= y < t + h for l, t, w, h in covered)

        self.assertTrue(self.close_to(shot, wallpaper, skip=under_something), "the background is not the picture")
        for rect in LABELS:
            label = self.session.screenshot(on_screen(rect))
            light = sum(1 for _, _, rgb in label.pixels() if min(rgb) >= 200)
            self.assertGreater(light, 100, f"no white text in the label at {rect}")
        # The close image: the 42 x 16 picture inside a 2-pixel border, its last column cut.
        close = read_bmp(os.path.join(PICTURES, "close.bmp"))
        box = self.session.screenshot(on_screen(PICTURE1))
        for y in range(16):
            for x in range(41):
                self.assertEqual(box.pixel(x + 2, y + 2), close[y][x], f"close image at {x},{y}")
        # Each face's top and bottom rows as theme 1 colours them, white captions, and the
        # first button's focus: its look and its dotted rectangle, on it alone.
        wait_until(lambda: self.has_focus_look(1), 5, "the first button's focused look")
        for number in BUTTONS:
            look = "Focused" if number == 1 else "Normal"
            face = self.button_image(number)
            self.assertEqual(face.pixel(FACE_COLUMN, 0), TOP_ROW[look], f"button {number}'s top row")
            self.assertEqual(face.pixel(FACE_COLUMN, face.height - 1), BOTTOM_ROW[look],
                             f"button {number}'s bottom row ({look})")
            caption = sum(1 for _, _, rgb in face.pixels() if min(rgb) >= 230)
            self.assertGreater(caption, 50, f"no caption on button {number}")
            if number != 1:
                self.assertFalse(self.has_focus_look(number), f"button {number} looks focused")

    def test_tab_moves_the_focus_in_the_stored_order(self):
        window = self.start_launcher()
        wait_until(lambda: self.has_focus_look(1), 5, "the first button's focused look")
        self.session.focus(window)
        self.check_tab_order()


class LauncherWineCountdownTest(LauncherWineTestCase):
    def test_set_year_writes_the_date_file_and_starts_an_overlay(self):
        _, out = self.wine_run("reg", "query", CODE_PAGES_KEY, "/v", "ACP")
        self.assertEqual(out.split()[-1:], ["936"], f"Wine's ANSI code page is not GBK's: {out!r}")
        self.start_launcher()
        self.set_year("2031")
        # The year as typed, in the ANSI code page (GBK), CR LF.
        self.wait_date_file(b"6/7/2031\r\n")
        overlay = self.wait_new_overlay([])
        window = self.wait_overlay_window(overlay)
        time.sleep(1.5)  # past its first tick: it read the date and drew the day count
        days = self.session.screenshot(OVERLAY_WINDOW)
        self.assertGreater(days.count(WHITE), 20, "the overlay shows no text")
        self.assertTrue(self.launcher.running())
        self.assertEqual(self.overlays(), [overlay])
        self.assertEqual(self.session.windows_of(overlay), [window])

    def test_cancel_keeps_the_saved_year_and_starts_nothing(self):
        path = os.path.join(self.folder, DATE_FILE)
        with open(path, "wb") as f:
            f.write(b"6/7/2031\r\n")
        saved = os.stat(path)
        window = self.start_launcher()
        self.set_year(None)
        # One thread runs the handlers: once Tab has moved the focus, the cancelled one has ended.
        self.session.focus(window)
        self.session.key("Tab")
        wait_until(lambda: self.has_focus_look(2), 5, "button 2's focused look")
        time.sleep(1)  # an overlay started anyway would have shown up by now
        self.assertEqual(self.overlays(), [])
        after = os.stat(path)
        self.assertEqual((after.st_ino, after.st_mtime_ns), (saved.st_ino, saved.st_mtime_ns))

    def test_stop_ends_every_overlay_and_keeps_the_launcher(self):
        self.start_launcher()
        self.set_year("2031")
        first = self.wait_new_overlay([])
        self.set_year("2032")
        self.wait_date_file(b"6/7/2032\r\n")
        second = self.wait_new_overlay([first])
        self.assertEqual(self.overlays(), sorted([first, second]))
        self.session.click(*centre(BUTTONS[2]))
        wait_until(lambda: not self.overlays(), 20, "taskkill to end every overlay")
        time.sleep(0.5)
        self.assertTrue(self.launcher.running())


class LauncherWineAutostartTest(LauncherWineTestCase):
    def setUp(self):
        super().setUp()
        self.remove_run_value()
        # Before the prefix's server stops: the next test finds the prefix as this one did.
        self.addCleanup(self.remove_run_value)

    def test_start_at_login_sets_the_run_value_that_starts_the_overlay_in_its_folder(self):
        # A folder whose name needs quoting on a command line and is no ASCII.
        folder = self.session.path("高考 倒计时")
        shutil.copytree(self.folder, folder)
        self.folder = folder
        with open(os.path.join(folder, DATE_FILE), "wb") as f:
            f.write(b"6/7/2031\r\n")
        self.assertIsNone(self.run_value())
        self.start_launcher(folder)

        self.session.click(*centre(BUTTONS[3]))
        self.confirm("温馨提示")
        where = windows_path(folder)
        self.assertEqual(self.run_value(), f'"{where}\\{OVERLAY}" "{where}"')
        with open(os.path.join(folder, "开机自启动.reg"), "rb") as f:
            written = f.read()
        self.assertTrue(written.startswith(b"\xff\xfe"), "the .reg file is not UTF-16LE with its BOM")
        self.assertIn("\r\n\"Quillomet\"=", written[2:].decode("utf-16-le"))

        # A login: wineboot starts what the Run key names, in a working folder of its own
        # (C:\windows), which holds no date file.
        self.wine_run("wineboot", cwd=self.session.dir)
        overlay = self.wait_new_overlay([])
        self.wait_overlay_window(overlay)
        time.sleep(1.5)  # past its first tick
        self.assertGreater(self.session.screenshot(OVERLAY_WINDOW).count(WHITE), 20, "the overlay shows no date")
        self.assertEqual(self.overlays(), [overlay], "the overlay went, or an error box came")

        self.session.click(*centre(BUTTONS[4]))
        self.confirm("温馨提示")
        self.assertIsNone(self.run_value(), "取消自启动 left the Run value")
        self.assertTrue(self.launcher.running())


class LauncherWineQuitTest(LauncherWineTestCase):
    def test_close_image_ends_the_launcher_alone(self):
        # Another command interpreter of the user's, busy for ten minutes.
        bystander = self.session.start([self.wine, "cmd", "/c", "ping", "-n", "600", "127.0.0.1"])
        self.start_launcher()
        self.set_year("2031")
        overlay = self.wait_new_overlay([])
        self.wait_overlay_window(overlay)
        self.session.click(*centre(PICTURE1))
        self.assertEqual(self.launcher.wait(15), 0)
        time.sleep(1)
        self.assertEqual(self.overlays(), [overlay], "the overlay did not outlive the launcher")
        self.assertTrue(bystander.running(), "another cmd.exe was ended")


class LauncherWineErrorTest(LauncherWineTestCase):
    def test_date_file_that_cannot_be_written_shows_the_error_box_and_starts_nothing(self):
        os.mkdir(os.path.join(self.folder, DATE_FILE))
        self.start_launcher()
        self.set_year("2031")

        # The error box is errorbox.exe, a process of its own titled as the program.
        def box():
            if not self.launcher.running():
                raise AssertionError(f"main.exe ended with status {self.launcher.returncode} without an error box")
            found = self.session.run_raw(["xdotool", "search", "--onlyvisible", "--name", "^main$"]).stdout.split()
            return int(found[0]) if found else None

        window = wait_until(box, 30, "the error box")
        time.sleep(1)
        self.assertEqual(self.overlays(), [])
        self.session.focus(window)
        self.session.key("Return")
        self.assertEqual(self.launcher.wait(15), 75)  # Path/File access error
        self.assertTrue(os.path.isdir(os.path.join(self.folder, DATE_FILE)))


if __name__ == "__main__":
    unittest.main()
