"""Quillomet under compositing managers: see-through by alpha, click-through by the input shape.

Started under a compositor the overlay's window has an alpha channel and no bounding shape;
started before one, it keeps its bounding shape and no alpha channel. Either way the desktop below
must still show through every key-colour pixel, and the text must keep the labels' own colours.
Each test is skipped, with the package to install, when its compositor is missing.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from desktops.images import crop, read_png
from harness import E2ETestCase, HarnessError, Session, compositor_running, env_path, wait_until
from test_overlay import BLUE, DESKTOP, MAGENTA, RED, SCREEN, TIME_BOXES, DAY_BOXES, TOP_LINE_BOXES, WHITE, WINDOW, \
    Frame, OverlayTestCase, exam_date_file

PROGRAM = "Quillomet"
DATE_FILE = "gaokaoday.txt"

def require(program, package):
    if shutil.which(program) is None:
        raise unittest.SkipTest(f"{program} is missing: install the Debian package {package} (scripts/setup.sh)")


def check_frame(test, frame):
    """The desktop shows through the key colour and the labels keep their own colours."""
    total = WINDOW[2] * WINDOW[3]
    test.assertGreater(total - len(frame.opaque), total // 2, "the desktop does not show through")
    test.assertEqual(frame.greenish()[:10], [], "key green shows or bleeds into the text")
    for colour in (WHITE, RED, BLUE, MAGENTA):
        test.assertGreater(frame.count(colour), 20, f"no {colour} pixels")
    test.assertEqual(frame.outside(TOP_LINE_BOXES + DAY_BOXES + TIME_BOXES)[:10], [],
                     "pixels drawn outside every label's box: a frame or an unpainted background")


def check_clicks(test, frame, origin, below):
    """A click on the text stays with the overlay, one on a see-through pixel reaches the window below
    (whose process prints each press, as click_target does); frame lies at origin on the screen. The
    text first: under click to focus the window below, once clicked, rises over the overlay."""
    text = frame.solid_pixel(WHITE, region=DAY_BOXES[3]) or frame.solid_pixel(WHITE)
    clear = frame.clear_pixel()
    test.assertIsNotNone(text)
    test.assertIsNotNone(clear)
    for (x, y), falls_through in ((text, False), (clear, True)):
        at = (origin[0] + x, origin[1] + y)
        presses = len(below.stdout_lines())
        test.session.click(*at)
        if falls_through:
            wait_until(lambda: len(below.stdout_lines()) > presses, 5, f"the click at {at} to fall through")
            test.assertEqual(below.stdout_lines()[presses:], ["press 1 %d %d" % at])
        else:
            time.sleep(1.0)
            test.assertEqual(below.stdout_lines()[presses:], [], f"the click at {at} on the text fell through")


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
        frame = self.frame()
        check_frame(self, frame)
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

    def test_a_compositor_that_comes_later_draws_the_window_by_its_shape(self):
        overlay = self.start_overlay(exam_date_file())
        window = self.session.wait_window(overlay, timeout=15, size=WINDOW[2:])
        self.assertIn("Depth: 24", self.session.run(["xwininfo", "-id", str(window)]))
        self.start_picom()
        time.sleep(2.2)  # picom has drawn the screen, the first ticks the day count and the time
        frame = self.check_frame()
        self.assertIsNotNone(self.session.shape_extents(window), "the bounding shape was dropped")
        clear = frame.clear_pixel()
        self.assertIsNotNone(clear)
        clear_at = (WINDOW[0] + clear[0], WINDOW[1] + clear[1])
        presses = len(self.desktop.stdout_lines())
        self.session.click(*clear_at)
        wait_until(lambda: len(self.desktop.stdout_lines()) > presses, 5, "the click to reach the desktop")
        self.assertEqual(self.desktop.stdout_lines()[presses:], ["press 1 %d %d" % clear_at])
        self.assertTrue(overlay.running())



def background_hex():
    return "%02x%02x%02x" % DESKTOP


class WaylandSession(Session):
    """A headless Wayland compositor with XWayland instead of an Xvfb; the X display is XWayland's.

    Subclasses start the compositor in start_compositor() and return (process, X display).
    """

    def _start_xvfb(self):
        process, display = self.start_compositor()
        self.xvfb = process
        self.display = display
        self.env["DISPLAY"] = self.tool_env["DISPLAY"] = display

    def wait_for_log(self, process, pattern, what, timeout=20):
        def find():
            if not process.running():
                raise HarnessError(f"{process.name} ended: {process.stderr()[-2000:]}")
            with open(process.stderr_path, "rb") as f:
                match = re.search(pattern, f.read().decode("utf-8", "replace"))
            return match
        return wait_until(find, timeout, what)


class WestonSession(WaylandSession):
    def start_compositor(self):
        config = self.path("weston.ini")
        with open(config, "w") as f:
            f.write(f"[shell]\nbackground-color=0xff{background_hex()}\npanel-position=none\nlocking=false\n"
                    "animation=none\nstartup-animation=none\n")
        socket = "quillomet-%d" % os.getpid()
        self.env["WAYLAND_DISPLAY"] = self.tool_env["WAYLAND_DISPLAY"] = socket
        process = self._spawn(["weston", "--backend=headless-backend.so", "--xwayland", "--use-pixman", "--debug",
                               f"--width={SCREEN[0]}", f"--height={SCREEN[1]}", f"--config={config}",
                               f"--socket={socket}"], "weston")
        match = self.wait_for_log(process, r"xserver listening on display (:\d+)", "Weston's XWayland")
        return process, match.group(1)

    def screenshot(self, region=None):
        folder = tempfile.mkdtemp(dir=self.dir, prefix="shot-")
        result = subprocess.run(["weston-screenshooter"], cwd=folder, env=self.env, capture_output=True, timeout=30)
        shots = os.listdir(folder)
        if result.returncode != 0 or len(shots) != 1:
            raise HarnessError(f"weston-screenshooter failed: {result.stderr.decode(errors='replace')}")
        image = read_png(os.path.join(folder, shots[0]))
        return crop(image, region) if region else image


# Sway refuses to run as root: it runs as nobody, with a runtime folder of nobody's own.
NOBODY = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]


class SwaySession(WaylandSession):
    def start_compositor(self):
        # nobody cannot enter the session's own folder; the runtime folder lies beside it.
        self.sway_runtime = tempfile.mkdtemp(prefix="quillomet-sway-")
        self.cleanups = [lambda: shutil.rmtree(self.sway_runtime, ignore_errors=True)]
        os.chown(self.sway_runtime, 65534, 65534)
        config = os.path.join(self.sway_runtime, "config")
        with open(config, "w") as f:
            f.write(f"xwayland enable\noutput * resolution {SCREEN[0]}x{SCREEN[1]} bg #{background_hex()} solid_color\n"
                    # XWayland admits only its own user; the tests run as root.
                    "exec xhost +si:localuser:root && echo XDISPLAY=$DISPLAY >&2\n")
        os.chmod(config, 0o644)
        env = dict(self.env, XDG_RUNTIME_DIR=self.sway_runtime, HOME=self.sway_runtime, WLR_BACKENDS="headless",
                   WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman", WLR_HEADLESS_OUTPUTS="1")
        env.pop("DISPLAY", None)
        process = self._spawn(NOBODY + ["sway", "-c", config], "sway", env=env)
        match = self.wait_for_log(process, r"XDISPLAY=(:\d+)", "Sway's XWayland")
        sockets = wait_until(lambda: [n for n in os.listdir(self.sway_runtime) if re.fullmatch(r"wayland-\d+", n)],
                             10, "Sway's Wayland socket")
        self.wayland_env = dict(self.env, XDG_RUNTIME_DIR=self.sway_runtime, WAYLAND_DISPLAY=sockets[0])
        return process, match.group(1)

    def screenshot(self, region=None):
        path = os.path.join(tempfile.mkdtemp(dir=self.dir, prefix="shot-"), "shot.png")
        args = ["grim"] + (["-g", "%d,%d %dx%d" % region] if region else []) + [path]
        result = subprocess.run(args, env=self.wayland_env, capture_output=True, timeout=30)
        if result.returncode != 0:
            raise HarnessError(f"grim failed: {result.stderr.decode(errors='replace')}")
        image = read_png(path)
        if region:
            image.x, image.y = region[0], region[1]
        return image

    def close(self):
        super().close()
        for cleanup in getattr(self, "cleanups", []):
            cleanup()


class WaylandCompositorTestCase(E2ETestCase):
    """The overlay on the XWayland of a headless Wayland compositor, as in a Wayland session."""

    session_class = None
    packages = ()

    def setUp(self):
        for program, package in self.packages:
            require(program, package)
        self.app_dir = env_path("QUILLOMET_APP_DIR")
        self.session = self.session_class(name=self.session_name)
        self.addCleanup(self._finish_session)

    def start_overlay(self):
        folder = self.session.copy_app(self.app_dir, files={DATE_FILE: exam_date_file()})
        env = dict(self.session.env, XDG_SESSION_TYPE="wayland")
        env.pop("QT_QPA_PLATFORM", None)
        overlay = self.session.start([os.path.join(folder, PROGRAM)], cwd=folder, env=env)
        window = self.session.wait_window(overlay, timeout=15, size=WINDOW[2:])
        return overlay, window

    def check_around(self, image, rect, margin):
        """Outside the window, only the background or a shadow of it (a darker shade of the same
        colour) within margin pixels: no title bar and no border of another colour."""
        foreign = []
        for x, y, rgb in image.pixels():
            sx, sy = image.x + x, image.y + y
            if rect[0] <= sx < rect[0] + rect[2] and rect[1] <= sy < rect[1] + rect[3]:
                continue
            if rgb == DESKTOP:
                continue
            shade = [c / d for c, d in zip(rgb, DESKTOP)]
            near = (rect[0] - margin <= sx < rect[0] + rect[2] + margin and
                    rect[1] - margin <= sy < rect[1] + rect[3] + margin)
            if not near or max(shade) > 1.0 or max(shade) - min(shade) > 0.15:
                foreign.append((sx, sy, rgb))
        self.assertEqual(foreign[:10], [], "pixels of a window frame around the overlay")

    def check_overlay(self, shadow_margin=0):
        overlay, window = self.start_overlay()
        time.sleep(2.2)  # the first ticks
        info = self.session.wininfo(window)
        rect = (info["x"], info["y"], info["width"], info["height"])
        shot = self.session.screenshot()
        check_frame(self, Frame(crop(shot, rect)))
        left, top = max(0, rect[0] - 40), max(0, rect[1] - 40)
        around = (left, top, min(SCREEN[0], rect[0] + rect[2] + 40) - left,
                  min(SCREEN[1], rect[1] + rect[3] + 40) - top)
        self.check_around(crop(shot, around), rect, shadow_margin)
        # A second later the seconds have changed, and no old digit is left beneath the new ones.
        time.sleep(1.0)
        check_frame(self, Frame(crop(self.session.screenshot(), rect)))
        self.assertTrue(overlay.running(), overlay.stderr())
        return overlay, window


class WestonTest(WaylandCompositorTestCase):
    """Weston 10, headless, with XWayland; screenshots by weston-screenshooter.

    Weston's window manager draws a drop shadow (no title bar, no border) around every managed
    window that asks for no decorations; the shadow is allowed within 40 pixels. Clicks are not
    tried: headless Weston has no pointer, and XWayland 22 crashes on a synthetic click there.
    """

    session_name = "weston"
    session_class = WestonSession
    packages = (("weston", "weston"), ("Xwayland", "xwayland"), ("weston-screenshooter", "weston"))

    def test_see_through_without_frame_at_the_stored_place(self):
        _, window = self.check_overlay(shadow_margin=40)
        info = self.session.wininfo(window)
        self.assertEqual((info["x"], info["y"]), WINDOW[:2])


class SwayTest(WaylandCompositorTestCase):
    """Sway 1.7, headless, with XWayland; screenshots by grim. wlroots applies no X shape to
    XWayland windows, so only alpha lets the desktop through; Sway places floating windows itself
    (it centres them), so the position is not checked."""

    session_name = "sway"
    session_class = SwaySession
    packages = (("sway", "sway"), ("Xwayland", "xwayland"), ("grim", "grim"), ("setpriv", "util-linux"),
                ("xhost", "x11-xserver-utils"))

    def test_see_through_without_frame(self):
        self.check_overlay()


if __name__ == "__main__":
    unittest.main()
