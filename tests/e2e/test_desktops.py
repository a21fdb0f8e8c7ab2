"""Both programs under the big desktops, headless, each in a namespace of its own: GNOME Shell 43
(mutter 43) and KWin 5.27 as Wayland compositors, the programs on their XWayland, and as window and
compositing managers of an X11 session on Xvfb.

Everything is read from the compositor itself: its screenshot (what it really draws), its own window
list and stacking (GNOME Shell's Eval, KWin's scripts), and on Wayland pointer input that it routes
as a real pointer's (mutter's RemoteDesktop, KWin's fake input protocol), so that a click falls
through by the input shape as the compositor applies it; on X11 the X server routes it. One desktop
session per test, with several checks in it.

The overlay is started while a managed window as large as the screen has the focus, as the
launcher's has when the user sets the year: it must show above that window, leave it the focus,
demand no attention and be offered by no window switcher.
"""

import importlib.util
import os
import shutil
import sys
import tempfile
import time
import unittest

from desktops import namespace
from desktops.gnome import GnomeShellSession, GnomeShellX11Session
from desktops.images import crop
from desktops.kwin import KWinSession, KWinX11Session
from harness import E2ETestCase, env_path, wait_until
from test_compositors import check_clicks, check_frame
from test_overlay import DESKTOP, SCREEN, WINDOW, Frame, exam_date_file

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

DATE_FILE = "gaokaoday.txt"
LAUNCHER_SIZE = (411, 350)
LAUNCHER_PLACE = (337, 351)


class DesktopTestCase(E2ETestCase):
    session_class = None
    packages = ()
    overlay_place = WINDOW[:2]  # where the desktop shows the overlay
    launcher_place = LAUNCHER_PLACE

    def setUp(self):
        # scripts/setup.sh installs all of these: a missing one fails the test rather than skip it.
        for program, package in self.packages + (("dbus-daemon", "dbus-daemon"),):
            self.assertIsNotNone(shutil.which(program), f"{program} is missing: install the Debian package {package}")
        self.assertIsNotNone(importlib.util.find_spec("gi"),  # D-Bus through Gio
                             "python3-gi is missing: install the Debian package python3-gi")
        self.app_dir = env_path("QUILLOMET_APP_DIR")
        # The session's folder lies outside the namespace's own /tmp, so a failing test can keep it;
        # the sources and the build, which a clone in /tmp holds, stay where they are.
        kept = namespace.KeptFolder("quillomet-desktop-")
        self.addCleanup(kept.remove_if_empty)
        namespace.enter([kept.path, SOURCE_DIR, env_path("QUILLOMET_BUILD_DIR")])
        tempfile.tempdir = kept.path
        self.addCleanup(setattr, tempfile, "tempdir", None)
        self.session = self.session_class(name=self.session_name)
        self.addCleanup(self._finish_session)

    def start_program(self, program):
        folder = self.session.copy_app(self.app_dir, files={DATE_FILE: exam_date_file()})
        # As the desktop starts programs, with its session's variables: on Wayland they must take
        # XWayland by themselves.
        env = dict(self.session.env)
        env.pop("QT_QPA_PLATFORM", None)
        return self.session.start([os.path.join(folder, program)], cwd=folder, env=env)

    def window_of(self, windows, xid):
        matches = [w for w in windows if self.xid(w) == xid]
        self.assertEqual(len(matches), 1, f"window {xid:#x} among {windows}")
        return matches[0]

    def report(self, what, value):
        print(f"[{self.session_name}] {what}: {value}", file=sys.stderr)

    def test_overlay_and_launcher(self):
        session = self.session
        # A window in the test desktop's colour that the compositor manages and focuses, under the
        # programs.
        below = session.start([env_path("QUILLOMET_E2E_CLICK_TARGET"), "%dx%d+0+0" % SCREEN,
                               "%02x%02x%02x" % DESKTOP, "--managed"])
        below_window = session.wait_window(below)
        wait_until(lambda: self.focused(session.windows()) == below_window, 15, "the window below to have the focus")

        overlay = self.start_program("Quillomet")
        window = session.wait_window(overlay, timeout=20, size=WINDOW[2:])
        wait_until(lambda: any(self.xid(w) == window for w in session.windows()), 10,
                   "the compositor to manage the overlay")
        time.sleep(2.2)  # the first ticks have drawn the day count and the time
        info = session.wininfo(window)
        rect = (info["x"], info["y"], info["width"], info["height"])
        self.report("overlay _NET_WM_STATE", session.xprop(window, "_NET_WM_STATE"))
        self.report("overlay window", self.window_of(session.windows(), window))

        with self.subTest("shown above the focused window, which keeps the focus"):
            windows = session.windows()
            order = [self.xid(w) for w in windows]
            self.assertGreater(order.index(window), order.index(below_window), f"stacking: {windows}")
            self.assertEqual(self.focused(windows), below_window)
            self.assertEqual(rect[:2], self.overlay_place)

        with self.subTest("no frame: the compositor's frame is the window itself"):
            record = self.window_of(session.windows(), window)
            self.assertTrue(self.frameless(record), record)
            self.assertEqual(tuple(record["frame"]), rect)

        with self.subTest("demands no attention"):
            self.assertFalse(self.demands_attention(self.window_of(session.windows(), window)))
            self.assertNotIn("_NET_WM_STATE_DEMANDS_ATTENTION", session.net_wm_state(window))

        with self.subTest("see-through in the compositor's own picture"):
            frame = Frame(crop(session.screenshot(), rect))
            check_frame(self, frame)

        with self.subTest("click-through, routed by the compositor"):
            check_clicks(self, frame, rect[:2], below)

        # After the clicks: KWin's switcher raises the window it activates over the overlay, as Alt+Tab
        # does.
        with self.subTest("in no window switcher"):
            self.check_switchers(window, below_window)

        with self.subTest("the launcher at its place"):
            launcher = self.start_program("main")
            shown = session.wait_window(launcher, timeout=20, size=LAUNCHER_SIZE)
            wait_until(lambda: any(self.xid(w) == shown for w in session.windows()), 10,
                       "the compositor to manage the launcher")
            info = session.wininfo(shown)
            self.assertEqual((info["x"], info["y"]), self.launcher_place)
            self.check_switchers(window, below_window, shown)

        self.assertTrue(overlay.running(), overlay.stderr())
        self.assertEqual(session.windows_of(overlay.pid), [window])


class GnomeShellTest(DesktopTestCase):
    """GNOME Shell 43.9 on mutter 43.8, headless Wayland session with XWayland.

    mutter keeps normal windows out of the top bar (_NET_WORKAREA starts at y 32): the overlay, stored at
    y 17, opens at y 32; the launcher, lower down, at its stored place."""

    session_name = "gnome-shell"
    session_class = GnomeShellSession
    packages = (("gnome-shell", "gnome-shell"), ("pipewire", "pipewire"), ("Xwayland", "xwayland"),
                ("gsettings", "libglib2.0-bin"))
    overlay_place = (WINDOW[0], 32)

    @staticmethod
    def xid(window):
        return int(window["xid"], 16)

    @staticmethod
    def focused(windows):
        return next((GnomeShellTest.xid(w) for w in windows if w["focused"]), None)

    @staticmethod
    def demands_attention(window):
        return window["demandsAttention"] or window["urgent"]

    @staticmethod
    def frameless(window):
        return not window["decorated"]

    def check_switchers(self, overlay, *others):
        session = self.session
        # The lists the shell's own switchers are made from: Alt+Tab's applications with their windows,
        # the window switcher's windows and, for Ctrl+Alt+Tab, the docks and desktops beside the
        # shell's own parts.
        switchers = session.eval("""
            const Meta = imports.gi.Meta;
            const AltTab = imports.ui.altTab;
            const ids = ws => ws.map(w => w.get_description());
            const apps = new AltTab.AppSwitcherPopup();
            const windows = new AltTab.WindowSwitcherPopup();
            const lists = {
                altTab: [].concat(...apps._items.map(item => ids(item.cachedWindows))),
                windowSwitcher: windows._items.map(item => item.window.get_description()),
                ctrlAltTab: ids(global.display.get_tab_list(Meta.TabList.DOCKS,
                                                            global.workspace_manager.get_active_workspace())),
            };
            apps.destroy();
            windows.destroy();
            lists""")
        session.eval("Main.overview.show(); true")
        try:
            wait_until(lambda: session.eval("Main.overview.visible && !Main.overview.animationInProgress"), 10,
                       "the Overview to open")
            switchers["overview"] = session.eval("""
                const WindowPreview = imports.ui.windowPreview.WindowPreview;
                const found = [];
                const walk = actor => {
                    if (actor instanceof WindowPreview && actor.visible)
                        found.push(actor.metaWindow.get_description());
                    actor.get_children().forEach(walk);
                };
                walk(Main.layoutManager.overviewGroup);
                found""")
        finally:
            session.eval("Main.overview.hide(); true")
            wait_until(lambda: session.eval("!Main.overview.visible && !Main.overview.animationInProgress"), 10,
                       "the Overview to close")
        self.report("switchers", switchers)
        listed = {name: [int(w, 16) for w in ws] for name, ws in switchers.items()}
        for name in ("altTab", "windowSwitcher", "overview"):
            self.assertEqual(sorted(listed[name]), sorted(others), f"{name}: {switchers}")
        self.assertEqual(listed["ctrlAltTab"], [], switchers)


class KWinTest(DesktopTestCase):
    """KWin 5.27.5, headless Wayland session (virtual backend) with XWayland."""

    session_name = "kwin"
    session_class = KWinSession
    packages = (("kwin_wayland", "kwin-wayland"), ("Xwayland", "xwayland"))

    @staticmethod
    def xid(window):
        return window["windowId"]

    @staticmethod
    def focused(windows):
        return next((w["windowId"] for w in windows if w["active"]), None)

    @staticmethod
    def demands_attention(window):
        return window["demandsAttention"]

    @staticmethod
    def frameless(window):
        return window["noBorder"]

    def check_switchers(self, overlay, *others):
        session = self.session
        record = self.window_of(session.windows(), overlay)
        self.assertTrue(record["skipSwitcher"] or not record["wantsInput"], record)
        self.assertTrue(record["skipTaskbar"], record)
        # KWin's task switcher itself, walked as Alt+Tab would: it must pass the overlay by.
        active = []
        for _ in range(2 * len(others)):
            session.shortcut("Walk Through Windows")
            time.sleep(0.3)
            active.append(self.focused(session.windows()))
        self.report("Walk Through Windows activated", [hex(w) if w else w for w in active])
        self.assertNotIn(overlay, active)
        if len(others) > 1:
            self.assertEqual(set(active), set(others))


class GnomeShellX11Test(GnomeShellTest):
    """GNOME Shell 43.9 as the window and compositing manager of an X11 session (Xvfb)."""

    session_name = "gnome-shell-x11"
    session_class = GnomeShellX11Session
    packages = (("gnome-shell", "gnome-shell"), ("Xvfb", "xvfb"), ("gsettings", "libglib2.0-bin"))


class KWinX11Test(KWinTest):
    """kwin_x11 5.27.5 as the window and compositing manager of an X11 session (Xvfb)."""

    session_name = "kwin-x11"
    session_class = KWinX11Session
    packages = (("kwin_x11", "kwin-x11"), ("Xvfb", "xvfb"))


def load_tests(loader, _tests, _pattern):
    """Each desktop's tests, not those of the base class they share, which names none."""
    suite = unittest.TestSuite()
    for case in (GnomeShellTest, GnomeShellX11Test, KWinTest, KWinX11Test):
        suite.addTests(loader.loadTestsFromTestCase(case))
    return suite


if __name__ == "__main__":
    unittest.main()
