"""Runs programs on a private Xvfb and looks at what they put on the screen.

A Session owns one X server on a free display, a temporary folder and every process it
starts; closing it (or the interpreter ending, or SIGTERM/SIGINT) kills all of them. Each
child is also told by the kernel to die with the Python process that started it, so not
even SIGKILL of the test run leaves an X server or a program behind.

Standard library only, plus the X tools Xvfb, xdotool, xprop, xwininfo, xdpyinfo and the
screen_grab helper built beside the tests (QUILLOMET_E2E_SCREEN_GRAB).
"""

import atexit
import ctypes
import glob
import os
import random
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

POLL = 0.02  # seconds between polls; xdotool's own --sync waits 0.5 s between tries

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)
_sessions = []


def _die_with_parent(death_signal=signal.SIGKILL):
    """For preexec_fn: the kernel sends death_signal to the child when its parent ends."""
    return lambda: _libc.prctl(_PR_SET_PDEATHSIG, int(death_signal), 0, 0, 0)


def _display_taken(n):
    """True if display :n has a live server's lock file or a socket (servers started with
    -displayfd leave no lock file). Stale lock files of dead servers are Xvfb's to remove."""
    if os.path.exists(f"/tmp/.X11-unix/X{n}"):
        return True
    try:
        with open(f"/tmp/.X{n}-lock") as f:
            pid = int(f.read().strip())
    except FileNotFoundError:
        return False
    except (OSError, ValueError):
        return True
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    return True


def _close_all_sessions():
    for session in list(_sessions):
        session.close()


def _on_signal(signum, _frame):
    _close_all_sessions()
    signal.signal(signum, signal.SIG_DFL)
    os.kill(os.getpid(), signum)


atexit.register(_close_all_sessions)
for _sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    signal.signal(_sig, _on_signal)


def process_stat(pid):
    """The fields of /proc/PID/stat after the command name (state, parent, process group, ...), or
    None once the process is gone. The name is in parentheses and may itself hold spaces and ")"."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()
    except (FileNotFoundError, ProcessLookupError):
        return None


def descendants(pid):
    """The live processes pid started, and theirs, from /proc/PID/task/*/children."""
    found, queue = [], [pid]
    while queue:
        parent = queue.pop()
        for task in glob.glob(f"/proc/{parent}/task/*/children"):
            try:
                with open(task) as children:
                    queue += [int(child) for child in children.read().split()]
            except OSError:
                pass
        if parent != pid:
            found.append(parent)
    return found


def live_group_members(pgid):
    """Pids in process group pgid that have not yet exited (zombies left out: their parent, not we,
    reaps them)."""
    members = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        fields = process_stat(entry)
        if fields and int(fields[2]) == pgid and fields[0] != "Z":
            members.append(int(entry))
    return members


class HarnessError(RuntimeError):
    pass


_xlib = None


def xlib():
    """libX11 through ctypes, bound on first use."""
    global _xlib
    if _xlib is None:
        import ctypes.util
        lib = ctypes.CDLL(ctypes.util.find_library("X11"))
        for name, restype, argtypes in (
                ("XOpenDisplay", ctypes.c_void_p, [ctypes.c_char_p]),
                ("XCloseDisplay", ctypes.c_int, [ctypes.c_void_p]),
                ("XInternAtom", ctypes.c_ulong, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]),
                ("XGetSelectionOwner", ctypes.c_ulong, [ctypes.c_void_p, ctypes.c_ulong]),
                ("XSetSelectionOwner", ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]),
                ("XDefaultRootWindow", ctypes.c_ulong, [ctypes.c_void_p]),
                ("XCreateSimpleWindow", ctypes.c_ulong, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                                         ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                                         ctypes.c_ulong]),
                ("XLowerWindow", ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong]),
                ("XSync", ctypes.c_int, [ctypes.c_void_p, ctypes.c_int])):
            getattr(lib, name).restype = restype
            getattr(lib, name).argtypes = argtypes
        _xlib = lib
    return _xlib


def compositor_running(display):
    """Whether screen 0 of display has a compositing manager (_NET_WM_CM_S0 has an owner)."""
    x = xlib()
    handle = x.XOpenDisplay(display.encode())
    if not handle:
        return False
    try:
        return x.XGetSelectionOwner(handle, x.XInternAtom(handle, b"_NET_WM_CM_S0", 0)) != 0
    finally:
        x.XCloseDisplay(handle)


class CompositorClaim:
    """Owns screen 0's compositing manager selection, as a compositor does, but draws nothing: what
    a program can see of a compositor without one. The claim ends with close()."""

    def __init__(self, display):
        x = xlib()
        self._handle = x.XOpenDisplay(display.encode())
        if not self._handle:
            raise HarnessError(f"cannot open display {display}")
        window = x.XCreateSimpleWindow(self._handle, x.XDefaultRootWindow(self._handle), 0, 0, 1, 1, 0, 0, 0)
        x.XSetSelectionOwner(self._handle, x.XInternAtom(self._handle, b"_NET_WM_CM_S0", 0), window, 0)
        x.XSync(self._handle, 0)
        if not compositor_running(display):
            self.close()
            raise HarnessError(f"could not claim _NET_WM_CM_S0 on {display}")

    def close(self):
        if self._handle:
            xlib().XCloseDisplay(self._handle)
            self._handle = None


def wait_until(predicate, timeout, what, interval=POLL):
    """Polls predicate() until it returns something truthy; returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise HarnessError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


class Process:
    """A child process whose stdout and stderr go to files in the session folder."""

    def __init__(self, popen, name, stdout_path, stderr_path, args):
        self.popen = popen
        self.name = name
        self.stdout_path = stdout_path
        self.stderr_path = stderr_path
        self.args = args

    @property
    def pid(self):
        return self.popen.pid

    def running(self):
        return self.popen.poll() is None

    def wait(self, timeout):
        """Waits for the exit and returns the status; raises HarnessError on timeout."""
        try:
            return self.popen.wait(timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"{self.name} (pid {self.pid}) still runs after {timeout:g} s") from None

    @property
    def returncode(self):
        return self.popen.poll()

    def stdout(self):
        with open(self.stdout_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def stderr(self):
        with open(self.stderr_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def stdout_lines(self):
        # A line without its newline is still being written.
        return self.stdout().split("\n")[:-1]

    def kill(self, grace=2.0):
        """Ends the process and everything in its process group."""
        if self.popen.poll() is None:
            try:
                os.killpg(self.popen.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                self.popen.wait(grace)
            except subprocess.TimeoutExpired:
                pass
        # The leader may be gone while others in its group live on.
        try:
            os.killpg(self.popen.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        if self.popen.poll() is None:
            self.popen.wait()
        # A killed process is still exiting for a moment after the signal; the others in the group
        # are not our children, so no wait() tells when they are gone.
        deadline = time.monotonic() + 10
        while live_group_members(self.popen.pid) and time.monotonic() < deadline:
            time.sleep(POLL)


class Image:
    """Packed 8-bit RGB pixels, rows top to bottom."""

    def __init__(self, width, height, rgb, x=0, y=0):
        self.width = width
        self.height = height
        self.rgb = rgb
        self.x = x  # where the top left pixel lies on the screen
        self.y = y

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def pixels(self):
        """Yields (x, y, (r, g, b)) for every pixel."""
        data = self.rgb
        w = self.width
        for y in range(self.height):
            row = 3 * y * w
            for x in range(w):
                i = row + 3 * x
                yield x, y, (data[i], data[i + 1], data[i + 2])

    def count(self, colour):
        r, g, b = colour
        data = self.rgb
        return sum(1 for i in range(0, len(data), 3) if data[i] == r and data[i + 1] == g and data[i + 2] == b)

    def save_png(self, path):
        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        stride = 3 * self.width
        raw = b"".join(b"\0" + self.rgb[y * stride:(y + 1) * stride] for y in range(self.height))
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            f.write(chunk(b"IEND", b""))


def parse_ppm(data):
    """Decodes the binary PPM (P6, 8 bits a channel) that screen_grab writes: three header lines."""
    header = data.split(b"\n", 3)
    if len(header) != 4 or header[0] != b"P6" or header[2] != b"255":
        raise HarnessError("screen_grab wrote no 8-bit P6 image")
    width, height = (int(v) for v in header[1].split())
    pixels = header[3]
    if len(pixels) != 3 * width * height:
        raise HarnessError("screen_grab's image is cut short")
    return Image(width, height, pixels)


_WININFO_FIELDS = {
    "Absolute upper-left X": "x",
    "Absolute upper-left Y": "y",
    "Width": "width",
    "Height": "height",
    "Map State": "map_state",
    "Override Redirect State": "override_redirect",
}


class Session:
    """One Xvfb, one temporary folder and the processes started on them."""

    def __init__(self, screen=(1280, 1024), dpi=96, name="e2e", xvfb_args=()):
        self.screen = screen
        self.dpi = dpi
        self.xvfb_args = list(xvfb_args)
        self.processes = []
        self.xvfb = None
        self.display = None
        self.closed = False
        self.keep = False  # set to keep the folder (a failing test does)
        self.dir = tempfile.mkdtemp(prefix=f"quillomet-{name}-")
        self._counter = 0
        self._last_click = None  # ((x, y, button), monotonic time)
        _sessions.append(self)
        try:
            self._make_env()
            self._start_xvfb()
        except BaseException:
            self.keep = True
            self.close()
            raise

    # -- lifecycle ---------------------------------------------------------------------------

    def __enter__(self):
        return self

    def __exit__(self, exc_type, _exc, _tb):
        if exc_type is not None:
            self.keep = True
        self.close()

    def close(self):
        if self.closed:
            return
        self.closed = True
        for process in reversed(self.processes):
            process.kill()
        if self.xvfb is not None:
            self.xvfb.kill()
        if self in _sessions:
            _sessions.remove(self)
        if self.keep:
            print(f"[harness] kept {self.dir}", file=sys.stderr)
        else:
            shutil.rmtree(self.dir, ignore_errors=True)

    def _make_env(self):
        env = dict(os.environ)
        for key in ("WAYLAND_DISPLAY", "XAUTHORITY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                    "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI",
                    "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "SESSION_MANAGER", "DESKTOP_SESSION",
                    "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE"):
            env.pop(key, None)
        home = self.path("home")
        for key, sub in (("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share"),
                         ("XDG_CACHE_HOME", ".cache"), ("XDG_STATE_HOME", ".local/state")):
            os.makedirs(os.path.join(home, sub), exist_ok=True)
            env[key] = os.path.join(home, sub)
        runtime = self.path("runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
                   # No session bus: nothing may autolaunch a daemon that outlives the test.
                   DBUS_SESSION_BUS_ADDRESS="disabled:", NO_AT_BRIDGE="1")
        env.setdefault("LANG", "C.UTF-8")
        self.env = env
        # xprop prints UTF8_STRING values as text only in a UTF-8 locale.
        self.tool_env = dict(env, LC_ALL="C.UTF-8")

    def _start_xvfb(self):
        width, height = self.screen
        first = random.randrange(100, 900)
        for n in range(first, first + 200):
            if _display_taken(n):
                continue
            args = ["Xvfb", f":{n}", "-screen", "0", f"{width}x{height}x24", "-dpi", str(self.dpi),
                    "-noreset", "-nolisten", "tcp", *self.xvfb_args]
            # SIGTERM, not SIGKILL, when we die: Xvfb then removes its lock file and socket.
            process = self._spawn(args, "Xvfb", death_signal=signal.SIGTERM)
            self.env["DISPLAY"] = self.tool_env["DISPLAY"] = f":{n}"
            if self._wait_for_server(process, n):
                self.xvfb = process
                self.display = f":{n}"
                return
            # Most often another server took the number between our check and its start.
            process.kill()
        raise HarnessError("no free X display between :%d and :%d" % (first, first + 199))

    def _wait_for_server(self, process, n, timeout=15.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if not process.running():
                return False
            if os.path.exists(f"/tmp/.X11-unix/X{n}") and self.run_raw(["xdpyinfo"], timeout=5).returncode == 0:
                return True
            time.sleep(POLL)
        raise HarnessError(f"Xvfb :{n} did not accept clients within {timeout:g} s: {process.stderr().strip()}")

    # -- files and processes -----------------------------------------------------------------

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def _spawn(self, args, name, cwd=None, env=None, death_signal=signal.SIGKILL, pass_fds=()):
        self._counter += 1
        stem = self.path(f"{self._counter:02d}-{os.path.basename(name)}")
        with open(stem + ".out", "wb") as out, open(stem + ".err", "wb") as err:
            popen = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                     cwd=cwd or self.dir, env=env or self.env, start_new_session=True,
                                     pass_fds=pass_fds, preexec_fn=_die_with_parent(death_signal))
        return Process(popen, name, stem + ".out", stem + ".err", list(args))

    def start(self, args, cwd=None, env=None, pass_fds=()):
        """Starts a program on this display, with the descriptors pass_fds left open in it; it is
        killed when the session closes."""
        process = self._spawn(args, args[0], cwd=cwd, env=env, pass_fds=pass_fds)
        self.processes.append(process)
        return process

    def copy_app(self, app_dir, files=None, remove=()):
        """Copies the program folder into the session, writes files={name: bytes} into the copy
        and deletes the names in remove from it.

        Every test gets its own copy, so what a program writes beside itself stays there.
        """
        if not os.path.isdir(app_dir):
            raise HarnessError(f"program folder {app_dir} does not exist")
        self._counter += 1
        dest = self.path(f"app{self._counter:02d}")
        shutil.copytree(app_dir, dest, symlinks=False)
        for name, content in (files or {}).items():
            with open(os.path.join(dest, name), "wb") as f:
                f.write(content)
        for name in remove:
            if os.path.lexists(os.path.join(dest, name)):
                os.remove(os.path.join(dest, name))
        return dest

    def start_app(self, app_dir, program, files=None, remove=(), args=(), cwd=None):
        """Starts program from a fresh copy of app_dir (see copy_app); the working folder is the
        session's own."""
        folder = self.copy_app(app_dir, files, remove)
        exe = os.path.join(folder, program)
        if not os.access(exe, os.X_OK):
            raise HarnessError(f"{exe} is not an executable program")
        process = self.start([exe, *args], cwd=cwd)
        process.app_dir = folder
        return process

    # -- X queries ---------------------------------------------------------------------------

    def run_raw(self, args, timeout=20):
        """Runs an X tool on this display to its end."""
        return subprocess.run(args, env=self.tool_env, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=timeout, preexec_fn=_die_with_parent())

    def run(self, args, check=True, timeout=20):
        """Runs an X tool on this display to its end and returns its stdout as text."""
        result = self.run_raw(args, timeout)
        if check and result.returncode != 0:
            raise HarnessError(f"{' '.join(map(str, args))} failed ({result.returncode}): "
                               f"{result.stderr.decode(errors='replace').strip()}")
        return result.stdout.decode("utf-8", "replace")

    def windows_of(self, pid, visible=True, children=False):
        """Ids of the windows whose _NET_WM_PID is pid (only the mapped ones if visible); with
        children, also those of the processes it started and still runs (a program's error box)."""
        windows = []
        for owner in [pid] + (descendants(pid) if children else []):
            args = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + ["--pid", str(owner)]
            windows += [int(line) for line in self.run_raw(args).stdout.split()]
        return windows

    def wininfo(self, window):
        """Geometry and state of a window, from xwininfo; None once it is gone."""
        result = self.run_raw(["xwininfo", "-id", str(window)])
        if result.returncode != 0:
            return None
        info = {}
        for line in result.stdout.decode("utf-8", "replace").splitlines():
            key, sep, value = line.strip().partition(":")
            if sep and key in _WININFO_FIELDS:
                value = value.strip()
                info[_WININFO_FIELDS[key]] = int(value) if value.lstrip("-").isdigit() else value
        return info

    def wait_window(self, process, timeout=10.0, min_size=(4, 4), size=None):
        """Waits until process maps a window; returns its id.

        Qt maps a 3x3 helper window of its own; min_size leaves it out. With size=(w, h) only a
        window of exactly that size counts.
        """
        def find():
            if not process.running():
                raise HarnessError(f"{process.name} ended with status {process.returncode} before it "
                                   f"showed a window; stderr: {process.stderr().strip()!r}")
            for window in self.windows_of(process.pid):
                info = self.wininfo(window)
                if not info or info.get("map_state") != "IsViewable":
                    continue
                w, h = info["width"], info["height"]
                if size is not None and (w, h) != tuple(size):
                    continue
                if w >= min_size[0] and h >= min_size[1]:
                    return window
            return None

        return wait_until(find, timeout, f"a window of {process.name}")

    def xprop(self, window, name):
        """The value of one property as xprop prints it (after '=' or ':'), or None if unset;
        window "root" for the root window's."""
        where = ["-root"] if window == "root" else ["-id", str(window)]
        text = self.run(["xprop", *where, name], check=False)
        match = re.match(re.escape(name) + r"\([^)]*\)\s*[=:]\s*(.*)", text.strip(), re.S)
        return match.group(1).strip() if match else None

    def window_name(self, window):
        value = self.xprop(window, "_NET_WM_NAME") or self.xprop(window, "WM_NAME")
        if value and len(value) >= 2 and value[0] == value[-1] == '"':
            return value[1:-1]
        return value

    def net_wm_state(self, window):
        value = self.xprop(window, "_NET_WM_STATE")
        return set(a.strip() for a in value.split(",")) if value else set()

    def shape_extents(self, window):
        """'WxH+X+Y' of the window's bounding shape, or None for a plain rectangular window."""
        text = self.run(["xwininfo", "-shape", "-id", str(window)])
        match = re.search(r"Window shape extents:\s*(\S+)", text)
        return match.group(1) if match else None

    # -- screen ------------------------------------------------------------------------------

    def screenshot(self, region=None):
        """The screen as the user sees it, or region=(x, y, w, h) of it."""
        grab = os.environ.get("QUILLOMET_E2E_SCREEN_GRAB")
        if not grab:
            raise HarnessError("QUILLOMET_E2E_SCREEN_GRAB names no screen_grab helper")
        args = [grab] + (["%dx%d+%d+%d" % (region[2], region[3], region[0], region[1])] if region else [])
        result = self.run_raw(args, timeout=30)
        if result.returncode != 0:
            raise HarnessError(f"screen_grab failed: {result.stderr.decode(errors='replace').strip()}")
        image = parse_ppm(result.stdout)
        if region:
            image.x, image.y = region[0], region[1]
        return image

    def save_screenshot(self, name):
        path = self.path(name + ".png")
        self.screenshot().save_png(path)
        return path

    # -- input -------------------------------------------------------------------------------

    def pointer(self):
        """(x, y, window) of the pointer, the window being the top-level under it."""
        text = self.run(["xdotool", "getmouselocation", "--shell"])
        values = dict(line.split("=", 1) for line in text.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WINDOW"])

    def move(self, x, y):
        # Not "mousemove --sync": that waits for motion and hangs when the pointer is already there.
        self.run(["xdotool", "mousemove", str(x), str(y)])
        wait_until(lambda: self.pointer()[:2] == (x, y), 5, f"the pointer to reach {x},{y}")

    # Longer than a toolkit's double-click time (Qt's is 400 ms unless the desktop says otherwise).
    DOUBLE_CLICK_TIME = 0.6

    def click(self, x, y, button=1):
        """A single click: one that comes within the double-click time of the last, at the same
        place, waits that time out first, since the program would take both for a double-click
        (a fast machine drives a dialog and back to the same button within it)."""
        if self._last_click and self._last_click[0] == (x, y, button):
            time.sleep(max(0.0, self._last_click[1] + self.DOUBLE_CLICK_TIME - time.monotonic()))
        self.move(x, y)
        self.run(["xdotool", "click", str(button)])
        self._last_click = ((x, y, button), time.monotonic())

    def pointer_window(self, x, y):
        """The top-level window that receives the pointer at x, y (input shapes honoured)."""
        self.move(x, y)
        return self.pointer()[2]

    def key(self, *keys, window=None):
        args = ["xdotool", "key"] + (["--window", str(window)] if window else []) + list(keys)
        self.run(args)

    def type_text(self, text):
        self.run(["xdotool", "type", "--delay", "20", text])

    def focus(self, window):
        """Gives window the keyboard focus (no window manager runs to do it)."""
        # Without --sync, which waits for a focus change that never comes if it already has it.
        self.run(["xdotool", "windowfocus", str(window)])


class WindowEvents:
    """Reads the log of the window_events helper: top-level windows created, mapped, drawn."""

    def __init__(self, session, helper, damage=False):
        self.process = session.start([helper] + (["--damage"] if damage else []))
        wait_until(lambda: self._ready() or self._check_alive(), 10, "the window event log")

    def _check_alive(self):
        if not self.process.running():
            raise HarnessError(f"window_events ended: {self.process.stderr().strip()}")
        return False

    def _ready(self):
        lines = self.process.stdout_lines()
        return bool(lines) and lines[0].startswith("ready ")

    def events(self):
        """[(kind, time_ms, window or None, numbers...)] in the order they happened."""
        out = []
        for line in self.process.stdout_lines()[1:]:
            parts = line.split()
            kind, t = parts[0], float(parts[1])
            if kind == "damage":
                out.append((kind, t, None, *map(int, parts[2:])))
            else:
                out.append((kind, t, int(parts[2], 16), *map(int, parts[3:])))
        return out

    def maps(self):
        """[(time_ms, window, (x, y, w, h))] of every map, with the window's geometry at that moment."""
        geometry = {}
        result = []
        for kind, t, window, *numbers in self.events():
            if kind in ("create", "configure"):
                geometry[window] = tuple(numbers[:4])
            elif kind == "map":
                result.append((t, window, geometry.get(window)))
        return result


class E2ETestCase(unittest.TestCase):
    """Gives every test its own Session; a failing test keeps its folder and a screenshot."""

    session_name = "e2e"
    xvfb_args = ()  # more arguments for the test's Xvfb

    def setUp(self):
        self.session = Session(name=self.session_name, xvfb_args=self.xvfb_args)
        self.addCleanup(self._finish_session)

    def _finish_session(self):
        # unittest has recorded a failure of the test body by the time cleanups run.
        result = getattr(getattr(self, "_outcome", None), "result", None)
        failed = result is not None and any(
            test is self for test, _ in list(getattr(result, "failures", [])) + list(getattr(result, "errors", [])))
        if failed and not self.session.closed:
            self.session.keep = True
            try:
                print(f"[harness] screenshot {self.session.save_screenshot('failure')}", file=sys.stderr)
            except Exception as error:  # the display may be what failed
                print(f"[harness] no screenshot: {error}", file=sys.stderr)
            for process in self.session.processes:
                err = process.stderr().strip()
                if err:
                    print(f"[harness] stderr of {process.name}: {err[-2000:]}", file=sys.stderr)
        self.session.close()


def env_path(name):
    value = os.environ.get(name)
    if not value:
        raise unittest.SkipTest(f"{name} is not set; run the end-to-end tests through ctest")
    return value
