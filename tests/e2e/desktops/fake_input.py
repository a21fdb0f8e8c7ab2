"""Pointer input through KWin's org_kde_kwin_fake_input Wayland protocol, which KWin routes as a real
pointer's: it picks the surface under the pointer by the X input shape, and XWayland delivers the event.

The Wayland wire format is small enough to speak directly: each message is the object id (u32), then
the size in bytes (upper 16 bits, header included) and the opcode (lower 16 bits), then the
arguments, each padded to 4 bytes. KWin offers the protocol to any client only when it runs with
KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.
"""

import os
import socket
import struct

from harness import HarnessError

DISPLAY_ID = 1
REGISTRY_ID = 2
BTN_LEFT = 0x110

# wl_display requests; wl_registry's bind; wl_display's error event; wl_registry's global event;
# wl_callback's done event
SYNC, GET_REGISTRY, BIND, ERROR, GLOBAL, DONE = 0, 1, 0, 0, 0, 0
# org_kde_kwin_fake_input requests, in the order of plasma-wayland-protocols' fake-input.xml
AUTHENTICATE, BUTTON, POINTER_MOTION_ABSOLUTE = 0, 2, 9
INTERFACE = "org_kde_kwin_fake_input"
VERSION = 4


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def _fixed(value):
    return struct.pack("<i", round(value * 256))


class FakeInput:
    def __init__(self, runtime_dir, display):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(os.path.join(runtime_dir, display))
        self.buffer = b""
        self.next_id = REGISTRY_ID + 1
        self.globals = {}
        self._send(DISPLAY_ID, GET_REGISTRY, struct.pack("<I", REGISTRY_ID))
        self.roundtrip()
        if INTERFACE not in self.globals:
            raise HarnessError(f"KWin offers no {INTERFACE} (is KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 set?)")
        name, version = self.globals[INTERFACE]
        self.fake = self._new_id()
        self._send(REGISTRY_ID, BIND, struct.pack("<I", name) + _string(INTERFACE) +
                   struct.pack("<II", min(version, VERSION), self.fake))
        self._send(self.fake, AUTHENTICATE, _string("quillomet-e2e") + _string("end-to-end tests"))
        self.roundtrip()

    def _new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def _send(self, obj, opcode, body=b""):
        self.sock.sendall(struct.pack("<II", obj, (8 + len(body)) << 16 | opcode) + body)

    def _read_message(self):
        while True:
            if len(self.buffer) >= 8:
                obj, word = struct.unpack_from("<II", self.buffer)
                size = word >> 16
                if len(self.buffer) >= size:
                    body, self.buffer = self.buffer[8:size], self.buffer[size:]
                    return obj, word & 0xffff, body
            chunk = self.sock.recv(65536)
            if not chunk:
                raise HarnessError("KWin closed the Wayland connection")
            self.buffer += chunk

    def roundtrip(self):
        """Sends a sync and reads events until its answer: KWin has handled every request before it."""
        callback = self._new_id()
        self._send(DISPLAY_ID, SYNC, struct.pack("<I", callback))
        while True:
            obj, opcode, body = self._read_message()
            if obj == callback and opcode == DONE:
                return
            if obj == DISPLAY_ID and opcode == ERROR:
                failed, code, length = struct.unpack_from("<III", body)
                raise HarnessError(f"Wayland error {code} on object {failed}: {body[12:12 + length - 1].decode()}")
            if obj == REGISTRY_ID and opcode == GLOBAL:
                name, length = struct.unpack_from("<II", body)
                interface = body[8:8 + length - 1].decode()
                version, = struct.unpack_from("<I", body, 8 + length + (-length % 4))
                self.globals[interface] = (name, version)

    def move(self, x, y):
        self._send(self.fake, POINTER_MOTION_ABSOLUTE, _fixed(x) + _fixed(y))
        self.roundtrip()

    def button(self, pressed, button=BTN_LEFT):
        self._send(self.fake, BUTTON, struct.pack("<II", button, 1 if pressed else 0))
        self.roundtrip()

    def close(self):
        self.sock.close()
