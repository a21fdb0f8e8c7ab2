"""The harness itself: private displays, window lookup, pixels, clicks and clean teardown."""

import os
import re
import shutil
import signal
import subprocess
import sys
import unittest

from harness import E2ETestCase, Session, WindowEvents, env_path, live_group_members, process_stat, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))


def alive(pid):
    """True while pid exists and is not a zombie."""
    fields = process_stat(pid)
    return fields is not None and fields[0] != "Z"


class DisplayTest(unittest.TestCase):
    def test_two_sessions_get_their_own_displays_and_leave_nothing(self):
        with Session() as first, Session() as second:
            self.assertNotEqual(first.display, second.display)
            for session in (first, second):
                number = session.display[1:]
                self.assertTrue(os.path.exists(f"/tmp/.X{number}-lock"))
                self.assertIn("dimensions:    1280x1024 pixels", session.run(["xdpyinfo"]))
            servers = [first.xvfb.pid, second.xvfb.pid]
            folders = [first.dir, second.dir]
        for pid, folder in zip(servers, folders):
            self.assertFalse(alive(pid), "Xvfb outlived its session")
            self.assertFalse(os.path.exists(folder))

    def test_display_resolution_is_96_dpi(self):
        with Session() as session:
            self.assertIn("96x96 dots per inch", session.run(["xdpyinfo"]))


class WindowAndPixelTest(E2ETestCase):
    session_name = "harness"

    def setUp(self):
        super().setUp()
        self.target = env_path("QUILLOMET_E2E_CLICK_TARGET")

    def test_window_found_by_pid_with_its_geometry_and_colour(self):
        events = WindowEvents(self.session, env_path("QUILLOMET_E2E_WINDOW_EVENTS"))
        process = self.session.start([self.target, "300x200+40+60", "336699"])
        window = self.session.wait_window(process)
        info = self.session.wininfo(window)
        self.assertEqual((info["x"], info["y"], info["width"], info["height"]), (40, 60, 300, 200))
        self.assertIsNone(self.session.shape_extents(window))
        self.assertEqual(self.session.window_name(window), "click_target")

        wait_until(lambda: process.stdout_lines(), 5, "the helper's ready line")
        shot = self.session.screenshot((30, 50, 320, 220))
        self.assertEqual(shot.pixel(10, 10), (0x33, 0x66, 0x99))       # its top left corner
        self.assertEqual(shot.pixel(309, 209), (0x33, 0x66, 0x99))     # its bottom right corner
        self.assertNotEqual(shot.pixel(9, 10), (0x33, 0x66, 0x99))     # just left of it
        self.assertEqual(shot.count((0x33, 0x66, 0x99)), 300 * 200)

        maps = wait_until(lambda: [m for m in events.maps() if m[1] == window], 5, "the map event")
        self.assertEqual(maps[0][2], (40, 60, 300, 200))

    def test_click_reaches_the_window_under_the_pointer(self):
        below = self.session.start([self.target, "200x200+0+0", "ff0000"])
        self.session.wait_window(below)
        above = self.session.start([self.target, "100x100+50+50", "0000ff"])
        top = self.session.wait_window(above)
        self.session.click(60, 70)
        self.session.click(10, 190, button=3)
        wait_until(lambda: len(below.stdout_lines()) >= 2, 5, "the press on the lower window")
        wait_until(lambda: len(above.stdout_lines()) >= 2, 5, "the press on the upper window")
        self.assertEqual(above.stdout_lines()[1:], ["press 1 60 70"])
        self.assertEqual(below.stdout_lines()[1:], ["press 3 10 190"])
        self.assertEqual(self.session.pointer_window(99, 99), top)

    def test_shaped_window_shows_and_passes_on_what_lies_below(self):
        below = self.session.start([self.target, "400x400+0+0", "ff0000"])
        lower = self.session.wait_window(below)
        above = self.session.start([self.target, "200x200+100+100", "0000ff", "--hole"])
        upper = self.session.wait_window(above)
        self.assertEqual(self.session.shape_extents(upper), "200x200+0+0")
        wait_until(lambda: above.stdout_lines(), 5, "the shaped window to be drawn")
        shot = self.session.screenshot((100, 100, 200, 200))
        self.assertEqual(shot.pixel(49, 49), (0, 0, 255))     # the band around the hole
        self.assertEqual(shot.pixel(50, 50), (255, 0, 0))     # the hole's first pixel
        self.assertEqual(shot.pixel(149, 149), (255, 0, 0))   # and its last
        self.assertEqual(shot.pixel(150, 150), (0, 0, 255))
        self.assertEqual(shot.count((255, 0, 0)), 100 * 100)
        self.assertEqual(self.session.pointer_window(200, 200), lower)
        self.assertEqual(self.session.pointer_window(120, 120), upper)
        self.session.click(200, 200)
        wait_until(lambda: len(below.stdout_lines()) >= 2, 5, "the press through the hole")
        self.assertEqual(below.stdout_lines()[1:], ["press 1 200 200"])
        self.assertEqual(above.stdout_lines()[1:], [])

    def test_failing_test_keeps_a_screenshot(self):
        # Runs a failing test in its own interpreter and reads what it printed.
        code = ("import unittest, harness\n"
                "class T(harness.E2ETestCase):\n"
                "    def test_fails(self):\n"
                "        self.fail('on purpose')\n"
                "unittest.main(argv=['x'])\n")
        result = subprocess.run([sys.executable, "-c", code], cwd=HERE, capture_output=True, text=True,
                                timeout=60)
        self.assertNotEqual(result.returncode, 0)
        pngs = re.findall(r"\[harness\] screenshot (\S+)", result.stderr)
        self.assertEqual(len(pngs), 1, result.stderr)
        png = pngs[0]
        try:
            with open(png, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        finally:
            shutil.rmtree(os.path.dirname(png), ignore_errors=True)


class TeardownTest(unittest.TestCase):
    def test_close_kills_programs_with_their_children(self):
        with Session() as session:
            shell = session.start(["sh", "-c", "sleep 300 & sleep 300 & wait"])
            wait_until(lambda: len(live_group_members(shell.pid)) == 3, 5, "the shell's two sleeps")
            server = session.xvfb.pid
        self.assertEqual(live_group_members(shell.pid), [])
        self.assertFalse(alive(server))

    def test_killed_test_run_leaves_no_process(self):
        code = ("import harness, time\n"
                "s = harness.Session()\n"
                "p = s.start(['sleep', '300'])\n"
                "print(s.xvfb.pid, p.pid, s.dir, flush=True)\n"
                "time.sleep(300)\n")
        runner = subprocess.Popen([sys.executable, "-c", code], cwd=HERE, stdout=subprocess.PIPE, text=True)
        pids = []
        folder = None
        try:
            server, sleeper, folder = runner.stdout.readline().split()
            pids = [int(server), int(sleeper)]
            self.assertTrue(all(alive(pid) for pid in pids))
            os.kill(runner.pid, signal.SIGKILL)
            runner.wait(10)
            wait_until(lambda: not any(alive(pid) for pid in pids), 5, "the children of a killed test run to die")
        finally:
            if runner.poll() is None:
                runner.kill()
                runner.wait()
            runner.stdout.close()
            for pid in pids:
                if alive(pid):
                    os.kill(pid, signal.SIGKILL)
            if folder:
                shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
