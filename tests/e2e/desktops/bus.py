"""A private D-Bus session bus (and an empty system bus) for a desktop, and calls on it through Gio."""

import os
import time

from harness import HarnessError, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))


def gio():
    from gi.repository import Gio, GLib  # python3-gi

    return Gio, GLib


class SessionBus:
    """dbus-daemon processes started through session (a harness Session), and a connection to the
    session bus; both end with the session."""

    def __init__(self, session, system_bus=False):
        Gio, _ = gio()
        if system_bus:
            # GNOME Shell asks the system bus for logind and others; an empty one answers "no owner"
            # at once, where a missing one fails its start.
            session.start(["dbus-daemon", f"--config-file={HERE}/system-bus.conf", "--nofork", "--nopidfile"])
            wait_until(lambda: os.path.exists("/run/dbus/system_bus_socket"), 10, "the system bus")
        path = session.path("runtime", "bus")
        self.address = f"unix:path={path}"
        self.process = session.start(["dbus-daemon", "--session", f"--address={self.address}", "--nofork",
                                      "--nopidfile"])
        wait_until(lambda: os.path.exists(path) or not self.process.running(), 10, "the session bus")
        if not self.process.running():
            raise HarnessError(f"dbus-daemon ended: {self.process.stderr()}")
        session.env["DBUS_SESSION_BUS_ADDRESS"] = session.tool_env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        self.connection = Gio.DBusConnection.new_for_address_sync(
            self.address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def call(self, dest, path, interface, method, signature=None, args=None, timeout=20, fds=None):
        """Calls a method and returns its answer unpacked as a tuple; with fds, a list of file
        descriptors passed along (the callee gets copies)."""
        Gio, GLib = gio()
        body = GLib.Variant(signature, args) if signature else None
        fd_list = None
        if fds is not None:
            fd_list = Gio.UnixFDList()
            for fd in fds:
                fd_list.append(fd)  # a duplicate, closed below
        try:
            reply, _ = self.connection.call_with_unix_fd_list_sync(
                dest, path, interface, method, body, None, Gio.DBusCallFlags.NONE, int(timeout * 1000), fd_list,
                None)
        except GLib.Error as error:
            raise HarnessError(f"{interface}.{method} on {dest}: {error.message}") from None
        finally:
            for fd in fd_list.steal_fds() if fd_list else ():
                os.close(fd)
        return reply.unpack() if reply is not None else ()

    def has_owner(self, name):
        return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "NameHasOwner", "(s)", (name,))[0]

    def pump(self, seconds):
        """Dispatches signals for a while (Gio delivers them through the default main context)."""
        _, GLib = gio()
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if not context.iteration(False):
                time.sleep(0.01)

    def close(self):
        if self.connection is not None:
            self.connection.close_sync(None)
            self.connection = None
