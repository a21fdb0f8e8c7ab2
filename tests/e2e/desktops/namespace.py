"""A private mount and network namespace for the calling process, so that a desktop it starts owns
X display numbers, /tmp and abstract sockets of its own.

GNOME's mutter always counts X displays up from :0 and gives up after 50 busy ones; KWin picks the
first free one too; and both take abstract sockets, which the network namespace holds. Inside the
namespace /tmp is an empty tmpfs, and nothing started in it can see or take another test's X server.
The system's logind and system bus are hidden as well: GNOME Shell dies at start when it finds
/run/systemd/seats but cannot reach logind on the system bus.

Needs root (as the tests and CI run). The process must still be single-threaded: unshare(2) refuses a
new mount namespace to a process whose threads share their file system information.
"""

import ctypes
import os
import tempfile

CLONE_NEWNS = 0x00020000
CLONE_NEWNET = 0x40000000
MS_BIND = 0x1000
MS_REC = 0x4000
MS_PRIVATE = 1 << 18

_libc = ctypes.CDLL(None, use_errno=True)
_libc.mount.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.c_ulong, ctypes.c_char_p]
_entered = False


class NamespaceError(RuntimeError):
    pass


def _check(result, what):
    if result != 0:
        errno = ctypes.get_errno()
        raise NamespaceError(f"{what}: {os.strerror(errno)}")


def _mount(source, target, fstype, flags, data=None):
    _check(_libc.mount(source and source.encode(), target.encode(), fstype and fstype.encode(), flags,
                       data and data.encode()), f"mount {source} on {target}")


def enter(keep=()):
    """Moves this process into a new mount and network namespace with an empty /tmp. The folders in
    keep (which must exist) that lie in /tmp stay visible at the same paths. Once per process; later
    calls do nothing."""
    global _entered
    if _entered:
        return
    if os.geteuid() != 0:
        raise NamespaceError("a private namespace needs root")
    _check(_libc.unshare(CLONE_NEWNS | CLONE_NEWNET), "unshare")
    _entered = True
    _mount(None, "/", None, MS_REC | MS_PRIVATE)
    # Opened in the new namespace (a bind takes its source only from the namespace's own mounts) and
    # before /tmp is covered, then bound back through /proc/self/fd.
    inside = sorted({os.path.realpath(folder) for folder in keep if os.path.realpath(folder).startswith("/tmp/")})
    held = [(os.open(folder, os.O_RDONLY | os.O_DIRECTORY), folder) for folder in inside]
    try:
        _mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777")
        for fd, folder in held:
            os.makedirs(folder, exist_ok=True)
            _mount(f"/proc/self/fd/{fd}", folder, None, MS_BIND)
        for folder in ("/tmp/.X11-unix", "/tmp/.ICE-unix"):
            os.mkdir(folder, 0o1777)
            os.chmod(folder, 0o1777)
        if os.path.isdir("/run/systemd"):
            _mount("tmpfs", "/run/systemd", "tmpfs", 0, "mode=755")
        os.makedirs("/run/dbus", exist_ok=True)
        _mount("tmpfs", "/run/dbus", "tmpfs", 0, "mode=755")
    finally:
        for fd, _ in held:
            os.close(fd)


class KeptFolder:
    """A folder made in the system's temporary folder and kept visible in the namespace that enter()
    makes, for what a test leaves behind when it fails."""

    def __init__(self, prefix):
        parent = tempfile.gettempdir()
        # Removing it needs the system's temporary folder: in the namespace the path is a mount point.
        self._parent = os.open(parent, os.O_RDONLY | os.O_DIRECTORY)
        self.path = tempfile.mkdtemp(prefix=prefix, dir=parent)

    def remove_if_empty(self):
        if self._parent is None:
            return
        if not os.listdir(self.path):
            os.rmdir(os.path.basename(self.path), dir_fd=self._parent)
        os.close(self._parent)
        self._parent = None
