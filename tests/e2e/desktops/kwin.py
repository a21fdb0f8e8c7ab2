"""Headless KWin 5.27 as a Wayland compositor (virtual backend) with XWayland, for end-to-end tests.

The session runs in a private namespace (namespace.py). KWin offers its screenshot interface and its
fake input protocol to any client only when told so by environment variables; scripts loaded over
D-Bus report through print(), which reaches KWin's standard error with kwin_scripting's debug
output on.
"""

import json
import os
import re
import shutil
import socket
import threading
import time

from harness import HarnessError, Image, Session, compositor_running, wait_until
from desktops.bus import SessionBus, gio
from desktops.fake_input import FakeInput

SCREEN = (1280, 1024)
WAYLAND_SOCKET = "kwin-e2e"

# A script's print(): a JSON record per window KWin manages, in its stacking order, bottom first.
_CLIENTS_SCRIPT = """
const windows = workspace.clientList().sort((a, b) => a.stackingOrder - b.stackingOrder);
for (let i = 0; i < windows.length; ++i) {
    const w = windows[i];
    const g = w.frameGeometry;
    print("%(tag)s " + JSON.stringify({windowId: w.windowId, caption: w.caption, resourceClass: w.resourceClass,
        frame: [g.x, g.y, g.width, g.height], skipTaskbar: w.skipTaskbar, skipPager: w.skipPager,
        skipSwitcher: w.skipSwitcher, noBorder: w.noBorder, keepAbove: w.keepAbove, wantsInput: w.wantsInput,
        demandsAttention: w.demandsAttention, active: w.active, normalWindow: w.normalWindow,
        dock: w.dock, specialWindow: w.specialWindow, layer: w.layer, stackingOrder: w.stackingOrder,
        minimized: w.minimized}));
}
print("%(tag)s end");
"""


def _xwayland_sockets(display):
    """The listening sockets of X display :display (a file and an abstract one) and its lock file,
    made before KWin starts: KWin's XWayland then takes that display instead of searching one."""
    with open(f"/tmp/.X{display}-lock", "x") as f:
        f.write("%10d\n" % os.getpid())
    sockets = []
    for address in (f"/tmp/.X11-unix/X{display}", f"\0/tmp/.X11-unix/X{display}"):
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        s.bind(address)
        s.listen(16)
        s.set_inheritable(True)
        sockets.append(s)
    return sockets


class KWinSession(Session):
    """kwin_wayland with a virtual output of SCREEN's size; the X display is its XWayland's."""

    def _start_xvfb(self):
        self.bus = SessionBus(self)
        self.runtime = self.env["XDG_RUNTIME_DIR"]
        # /usr/bin/kwin_wayland carries the file capability cap_sys_resource (to raise a resource
        # limit); where the capability is not in the bounding set, as in containers, exec fails with
        # "Operation not permitted". A copy without the capability runs.
        kwin = self.path("kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland") or "/usr/bin/kwin_wayland", kwin)
        # The first display without a server in the namespace: :0 unless another session ran there.
        display = next(n for n in range(100) if not os.path.exists(f"/tmp/.X{n}-lock")
                       and not os.path.exists(f"/tmp/.X11-unix/X{n}"))
        sockets = _xwayland_sockets(display)
        env = self._kwin_env()
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("DISPLAY", None)
        args = [kwin, "--virtual", "--xwayland", "--width", str(SCREEN[0]), "--height", str(SCREEN[1]),
                "--socket", WAYLAND_SOCKET, "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities",
                "--xwayland-display", f":{display}"]
        for s in sockets:
            args += ["--xwayland-fd", str(s.fileno())]
        self.kwin = self.start(args, env=env, pass_fds=[s.fileno() for s in sockets])
        for s in sockets:
            s.close()
        self.display = f":{display}"
        for env in (self.env, self.tool_env):
            env.update(DISPLAY=self.display, WAYLAND_DISPLAY=WAYLAND_SOCKET, XDG_SESSION_TYPE="wayland")
        wait_until(self._started, 60, "KWin and its XWayland to start")
        self.input = None
        self._scripts = 0

    def _kwin_env(self):
        return dict(self.env, KWIN_SCREENSHOT_NO_PERMISSION_CHECKS="1", KWIN_WAYLAND_NO_PERMISSION_CHECKS="1",
                    QT_LOGGING_RULES="kwin_scripting.debug=true", XDG_CURRENT_DESKTOP="KDE")

    def _started(self):
        if not self.kwin.running():
            raise HarnessError(f"kwin_wayland ended: {self.kwin.stderr()[-3000:]}")
        return (self.bus.has_owner("org.kde.KWin") and os.path.exists(os.path.join(self.runtime, WAYLAND_SOCKET))
                and self.run_raw(["xdpyinfo"], timeout=5).returncode == 0)

    def close(self):
        if getattr(self, "input", None):
            self.input.close()
        if getattr(self, "bus", None):
            self.bus.close()
        super().close()

    # -- KWin's own view -------------------------------------------------------------------------

    def run_script(self, source, tag):
        """Loads, runs and unloads a KWin script; returns the text after tag of each line it printed."""
        self._scripts += 1
        name = f"e2e{self._scripts}"
        path = self.path(name + ".js")
        with open(path, "w") as f:
            f.write(source)
        with open(self.kwin.stderr_path, "rb") as f:
            start = len(f.read())
        script = self.bus.call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "loadScript", "(ss)",
                               (path, name))[0]
        # In KWin 5.27 a loaded script's object is /<id>, not /Scripting/Script<id>.
        self.bus.call("org.kde.KWin", f"/{script}", "org.kde.kwin.Script", "run")

        def lines():
            with open(self.kwin.stderr_path, "rb") as f:
                text = f.read()[start:].decode("utf-8", "replace")
            found = re.findall(r"js: " + re.escape(tag) + r" (.*)", text)
            return found if found and found[-1] == "end" else None

        found = wait_until(lines, 10, f"the output of KWin script {name}")
        self.bus.call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "unloadScript", "(s)", (name,))
        return found[:-1]

    def windows(self):
        """Every window KWin manages, bottom to top of its stacking, as dictionaries (_CLIENTS_SCRIPT)."""
        tag = "CLIENT%d" % (self._scripts + 1)
        return [json.loads(line) for line in self.run_script(_CLIENTS_SCRIPT % {"tag": tag}, tag)]

    # Where KWin's global shortcuts are: on Wayland KWin keeps them itself, on X11 the kglobalaccel
    # daemon does (D-Bus starts it when first asked).
    shortcuts_service = "org.kde.KWin"

    def shortcut(self, name):
        """Invokes one of KWin's global shortcuts by its name, as its key would."""
        self.bus.call(self.shortcuts_service, "/component/kwin", "org.kde.kglobalaccel.Component", "invokeShortcut",
                      "(s)", (name,))

    def screenshot(self, region=None):
        """What KWin composites, through org.kde.KWin.ScreenShot2 (the picture comes through a pipe)."""
        read_end, write_end = os.pipe()
        chunks = []
        reader = threading.Thread(target=lambda: chunks.extend(iter(lambda: os.read(read_end, 1 << 20), b"")))
        reader.start()
        try:
            options = {"include-cursor": False, "native-resolution": True}
            args = {k: gio()[1].Variant("b", v) for k, v in options.items()}
            if region:
                x, y, w, h = region
                meta = self.bus.call("org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
                                     "CaptureArea", "(iiuua{sv}h)", (x, y, w, h, args, 0), fds=[write_end])[0]
            else:
                meta = self.bus.call("org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
                                     "CaptureWorkspace", "(a{sv}h)", (args, 0), fds=[write_end])[0]
        finally:
            os.close(write_end)
            reader.join(30)
            os.close(read_end)
        data = b"".join(chunks)
        width, height, stride = meta["width"], meta["height"], meta["stride"]
        # QImage's 32-bit formats (RGB32, ARGB32 and its premultiplied form) are B, G, R, A bytes on
        # a little-endian machine; the screen's pixels are opaque, so premultiplying changes nothing.
        if meta["format"] not in (4, 5, 6) or len(data) < stride * height:
            raise HarnessError(f"KWin's screenshot is not a whole 32-bit image: {meta}, {len(data)} bytes")
        rgb = bytearray(3 * width * height)
        for y in range(height):
            row = data[y * stride:y * stride + 4 * width]
            out = rgb[3 * width * y:3 * width * (y + 1)]
            out[0::3], out[1::3], out[2::3] = row[2::4], row[1::4], row[0::4]
            rgb[3 * width * y:3 * width * (y + 1)] = out
        image = Image(width, height, bytes(rgb))
        if region:
            image.x, image.y = region[0], region[1]
        return image

    # -- input -----------------------------------------------------------------------------------

    def click(self, x, y, button=1):
        if self.input is None:
            self.input = FakeInput(self.runtime, WAYLAND_SOCKET)
        self.input.move(x, y)
        time.sleep(0.1)
        self.input.button(True)
        time.sleep(0.08)
        self.input.button(False)


class KWinX11Session(KWinSession):
    """kwin_x11 as the window and compositing manager of an Xvfb of SCREEN's size. The X server
    routes the pointer (xdotool's XTest input) by the windows' input shapes itself."""

    shortcuts_service = "org.kde.kglobalaccel"

    def _start_xvfb(self):
        # The X server first: services the bus starts (the kglobalaccel daemon) need its display.
        Session._start_xvfb(self)
        self.bus = SessionBus(self)
        self.kwin = self.start(["kwin_x11", "--replace"], env=self._kwin_env())
        wait_until(self._started, 60, "kwin_x11 to start")
        self._scripts = 0

    def _started(self):
        if not self.kwin.running():
            raise HarnessError(f"kwin_x11 ended: {self.kwin.stderr()[-3000:]}")
        return self.bus.has_owner("org.kde.KWin") and compositor_running(self.display)

    def click(self, x, y, button=1):
        Session.click(self, x, y, button)
