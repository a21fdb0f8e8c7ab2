"""forms::Win32Dialogs under wine64 on a private Xvfb: the probe program (tests/win32_dialogs)
opens a box, xdotool answers it, and the probe writes what came of it to a file.

The texts typed are ASCII: xdotool types a character that is not on the keyboard map by
remapping a key for a moment, which was not tried under Wine; the title and prompt carry Chinese.
"""

import os
import unittest

from test_overlay_wine import WineTestCase, required, wait_until

TITLE = "高考倒计时 probe"


class DialogWineTest(WineTestCase):
    def open_box(self, *args):
        """The probe's box on the screen, with its window and the file it writes."""
        self.boxes = getattr(self, "boxes", 0) + 1
        out = self.session.path("probe-%d.txt" % self.boxes)
        # Z: is the Unix root in every Wine prefix.
        probe = self.session.start([self.wine, required("QUILLOMET_WIN32_DIALOG_PROBE"),
                                    "Z:" + out.replace("/", "\\")] + list(args))

        def written():
            if not os.path.exists(out):
                return b""
            with open(out, "rb") as text:
                return text.read()

        def box():
            if not probe.running():
                raise AssertionError(f"the probe ended with status {probe.returncode} without a box, having "
                                     f"written {written()!r}: " + probe.stderr()[-2000:])
            found = self.session.run_raw(["xdotool", "search", "--onlyvisible", "--name", "probe$"]).stdout.split()
            return int(found[0]) if found else None

        # The first program of a fresh server waits for the prefix's services.
        window = wait_until(box, 60, "the probe's box")
        self.assertEqual(self.session.window_name(window), TITLE, "the title did not come through UTF-16")
        self.assertEqual(written(), b"deferred\n", "the box opened before the handler's deferred step ran")
        self.session.focus(window)
        return probe, out

    def outcome(self, probe, out):
        status = probe.wait(20)
        with open(out, "rb") as text:
            return status, text.read().decode("utf-8")[len("deferred\n"):]

    def test_the_input_box_returns_the_field_as_it_stands_or_nothing(self):
        # (what the case shows, default text, text typed, keys after it, status, what the probe wrote)
        cases = [
            ("typing replaces the selected default", "2027", "2028", ["Return"], 0, "answer\n2028"),
            ("spaces are kept", "", "  6/7/2030 a  b ", ["Return"], 0, "answer\n  6/7/2030 a  b "),
            ("the default as it stands", " 2027 ", None, ["Return"], 0, "answer\n 2027 "),
            ("an emptied field is an answer", "2027", None, ["BackSpace", "Return"], 0, "answer\n"),
            ("typing after the default", "2027", None, ["End", "space", "x", "Return"], 0, "answer\n2027 x"),
            ("Escape cancels", "2027", "2031", ["Escape"], 1, "cancelled"),
            ("Cancel cancels", "2027", None, ["Tab", "Tab", "Return"], 1, "cancelled"),
            ("OK confirms", "2027", None, ["Tab", "Return"], 0, "answer\n2027"),
        ]
        for what, default, typed, keys, status, written in cases:
            with self.subTest(what):
                probe, out = self.open_box("input", "请输入高考年份 & prompt", TITLE, default)
                try:
                    if typed is not None:
                        self.session.type_text(typed)
                    for key in keys:
                        self.session.key(key)
                    self.assertEqual(self.outcome(probe, out), (status, written))
                finally:
                    # A box left open would be found in the next one's place.
                    probe.kill()

    def test_the_message_box_closes_with_return(self):
        probe, out = self.open_box("message", "已设置开机自启动 & <b>done</b>", TITLE)
        self.session.key("Return")
        self.assertEqual(self.outcome(probe, out), (0, "closed"))


if __name__ == "__main__":
    unittest.main()
