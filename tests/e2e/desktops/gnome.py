"""Headless GNOME Shell 43 (mutter 43) for end-to-end tests: a Wayland compositor with XWayland, or
the window and compositing manager of an Xvfb.

The session runs in a private namespace (namespace.py): mutter takes the first free X display from :0.
GNOME Shell 41 and later let only allowed callers use Eval and Screenshot, and 43 has no
--unsafe-mode flag: a test extension (unsafe-mode@quillomet.test), enabled before the shell starts,
turns unsafe mode on. Input goes through mutter's RemoteDesktop API, whose absolute pointer motion
needs a ScreenCast stream, which needs PipeWire: mutter then picks the surface under the pointer by
the X input shape and XWayland delivers the event, as for a real pointer.
"""

import json
import os
import re
import shutil
import tempfile

from harness import HarnessError, Session, descendants, wait_until
from desktops.bus import HERE, SessionBus, gio
from desktops.images import read_png, crop

EXTENSION = "unsafe-mode@quillomet.test"
BACKGROUND = (0xff, 0x80, 0x00)  # the desktop's own colour, which no test window has
SCREEN = (1280, 1024)

# A JavaScript helper the checks below share: a MetaWindow as a small record.
_DESCRIBE = """
const describe = w => ({xid: w.get_description(), title: w.get_title(), wmClass: w.get_wm_class(),
    type: w.get_window_type(), skipTaskbar: w.skip_taskbar, focused: w.has_focus(),
    demandsAttention: w.demands_attention, urgent: w.urgent, above: w.is_above(),
    layer: w.get_layer(), frame: (r => [r.x, r.y, r.width, r.height])(w.get_frame_rect()),
    decorated: w.decorated});
"""


class GnomeShellSession(Session):
    """GNOME Shell with a virtual monitor of SCREEN's size; the X display is its XWayland's."""

    session_type = "wayland"

    def _start_xvfb(self):
        self.bus = SessionBus(self, system_bus=True)
        self.env.update(XDG_CURRENT_DESKTOP="GNOME", XDG_SESSION_DESKTOP="gnome", XDG_SESSION_TYPE=self.session_type,
                        GSETTINGS_BACKEND="dconf")
        self.tool_env.update(self.env)
        extensions = os.path.join(self.env["XDG_DATA_HOME"], "gnome-shell", "extensions")
        os.makedirs(extensions, exist_ok=True)
        shutil.copytree(os.path.join(HERE, EXTENSION), os.path.join(extensions, EXTENSION))
        self._settings()
        # Without PipeWire mutter offers no ScreenCast stream, and without one RemoteDesktop moves no
        # pointer to an absolute place.
        self.start(["pipewire"])
        self._start_shell()
        # GNOME opens the Overview at start and shows notices about unsafe mode and the root user.
        self.eval("Main.overview.hide(); Main.messageTray.getSources().forEach(s => s.destroy()); true")
        wait_until(lambda: self.eval("!Main.overview.visible && !Main.overview.animationInProgress"), 10,
                   "the Overview to close")
        self.input = None

    def _start_shell(self):
        self.shell = self.start(["gnome-shell", "--headless", "--wayland", "--wayland-display", "gnome-0",
                                 "--virtual-monitor", "%dx%d" % SCREEN])
        self.env["WAYLAND_DISPLAY"] = self.tool_env["WAYLAND_DISPLAY"] = "gnome-0"
        wait_until(self._started, 90, "GNOME Shell to start")
        display, auth = self._xwayland()
        self.display = display
        for env in (self.env, self.tool_env):
            env.update(DISPLAY=display, XAUTHORITY=auth)

    def _settings(self):
        for schema, key, value in (
                ("org.gnome.shell", "enabled-extensions", f"['{EXTENSION}']"),
                ("org.gnome.shell", "welcome-dialog-last-shown-version", "'99'"),
                ("org.gnome.desktop.interface", "enable-animations", "false"),
                ("org.gnome.desktop.session", "idle-delay", "uint32 0"),
                ("org.gnome.desktop.screensaver", "lock-enabled", "false"),
                ("org.gnome.desktop.background", "picture-uri", "''"),
                ("org.gnome.desktop.background", "picture-uri-dark", "''"),
                ("org.gnome.desktop.background", "picture-options", "'none'"),
                ("org.gnome.desktop.background", "color-shading-type", "'solid'"),
                ("org.gnome.desktop.background", "primary-color", "'#%02x%02x%02x'" % BACKGROUND)):
            self.run(["gsettings", "set", schema, key, value])

    def _started(self):
        if not self.shell.running():
            raise HarnessError(f"gnome-shell ended: {self.shell.stderr()[-3000:]}")
        if not self.bus.has_owner("org.gnome.Shell"):
            return False
        try:
            return self.eval("global.context.unsafe_mode && !Main.layoutManager._startingUp")
        except HarnessError:
            return False

    def _xwayland(self):
        """(display, auth file) of the XWayland that gnome-shell started."""
        def find():
            for pid in descendants(self.shell.pid):
                try:
                    with open(f"/proc/{pid}/cmdline", "rb") as f:
                        args = f.read().decode(errors="replace").split("\0")
                except OSError:
                    continue
                if os.path.basename(args[0]) == "Xwayland" and "-auth" in args:
                    display = next((a for a in args[1:] if re.fullmatch(r":\d+", a)), None)
                    if display and os.path.exists(f"/tmp/.X11-unix/X{display[1:]}"):
                        return display, args[args.index("-auth") + 1]
            return None
        return wait_until(find, 30, "GNOME Shell's XWayland")

    def close(self):
        if getattr(self, "bus", None):
            self.bus.close()
        super().close()

    # -- the shell's own view --------------------------------------------------------------------

    def eval(self, script):
        """Runs JavaScript in GNOME Shell; returns the value of its last expression, which the shell
        hands over as JSON."""
        ok, answer = self.bus.call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval", "(s)",
                                   (script,))
        if not ok:
            raise HarnessError(f"GNOME Shell's Eval failed: {answer}")
        return json.loads(answer) if answer else None

    def windows(self):
        """Every window mutter manages, bottom to top of its stacking, as records (_DESCRIBE)."""
        return self.eval(_DESCRIBE + "global.display.sort_windows_by_stacking("
                         "global.get_window_actors().map(a => a.get_meta_window())).map(describe)")

    def screenshot(self, region=None):
        folder = tempfile.mkdtemp(dir=self.dir, prefix="shot-")
        path = os.path.join(folder, "shot.png")
        ok, _ = self.bus.call("org.gnome.Shell", "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot",
                              "Screenshot", "(bbs)", (False, False, path))
        if not ok:
            raise HarnessError("GNOME Shell took no screenshot")
        image = read_png(path)
        return crop(image, region) if region else image

    # -- input -----------------------------------------------------------------------------------

    def click(self, x, y, button=1):
        if self.input is None:
            self.input = RemoteDesktop(self.bus)
        self.input.click(x, y)


class GnomeShellX11Session(GnomeShellSession):
    """GNOME Shell as the window and compositing manager of an Xvfb of SCREEN's size. The X server
    routes the pointer (xdotool's XTest input) by the windows' input shapes itself."""

    session_type = "x11"

    def _start_shell(self):
        Session._start_xvfb(self)
        self.shell = self.start(["gnome-shell", "--x11", "--replace"])
        wait_until(self._started, 90, "GNOME Shell to start")

    def click(self, x, y, button=1):
        Session.click(self, x, y, button)


class RemoteDesktop:
    """One mutter RemoteDesktop session with a ScreenCast stream of the monitor, for pointer input
    that mutter routes as a real pointer's."""

    RD = "org.gnome.Mutter.RemoteDesktop"
    SC = "org.gnome.Mutter.ScreenCast"
    BTN_LEFT = 0x110

    def __init__(self, bus):
        Gio, GLib = gio()
        self.bus = bus
        self.path = bus.call(self.RD, "/org/gnome/Mutter/RemoteDesktop", self.RD, "CreateSession")[0]
        session_id = bus.call(self.RD, self.path, "org.freedesktop.DBus.Properties", "Get", "(ss)",
                              (self.RD + ".Session", "SessionId"))[0]
        cast = bus.call(self.SC, "/org/gnome/Mutter/ScreenCast", self.SC, "CreateSession", "(a{sv})",
                        ({"remote-desktop-session-id": GLib.Variant("s", session_id)},))[0]
        self.stream = bus.call(self.SC, cast, self.SC + ".Session", "RecordMonitor", "(sa{sv})", ("", {}))[0]
        added = []
        subscription = bus.connection.signal_subscribe(
            self.SC, self.SC + ".Stream", "PipeWireStreamAdded", self.stream, None, Gio.DBusSignalFlags.NONE,
            lambda *args: added.append(args))
        self._session("Start")
        wait_until(lambda: bus.pump(0.05) or added, 10, "mutter's ScreenCast stream")
        bus.connection.signal_unsubscribe(subscription)

    def _session(self, method, signature=None, args=None):
        return self.bus.call(self.RD, self.path, self.RD + ".Session", method, signature, args)

    def click(self, x, y):
        self._session("NotifyPointerMotionAbsolute", "(sdd)", (self.stream, float(x), float(y)))
        self.bus.pump(0.15)
        for pressed in (True, False):
            self._session("NotifyPointerButton", "(ib)", (self.BTN_LEFT, pressed))
            self.bus.pump(0.06)
