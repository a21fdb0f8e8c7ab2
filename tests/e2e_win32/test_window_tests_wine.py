"""The Win32 backend's window tests under wine64 on a private Xvfb: the label windows'
(tests/win32_forms/LabelWindowTest.cpp), the control host's (tests/win32_host) and the forms of
windowed controls' (tests/win32_widgets). Wine makes no
top-level window without a display, so those Google Test programs run here, in the Wine end-to-end
tests' prefix, and not with the unit tests."""

import unittest

from test_overlay_wine import WineTestCase, required


class WindowTestProgram(WineTestCase):
    def run_tests(self, program):
        """Runs a Google Test program of the Win32 backend; every test of it must pass."""
        tests = self.session.start([self.wine, required(program)])
        status = tests.wait(150)
        output = tests.stdout()
        self.assertEqual(status, 0, output[-6000:] + tests.stderr()[-2000:])
        self.assertIn("[  PASSED  ]", output, "the program ran no test")
        self.assertNotIn("[  FAILED  ]", output)


class Win32WindowTests(WindowTestProgram):
    def test_the_label_window_tests_pass_on_a_display(self):
        self.run_tests("QUILLOMET_WIN32_WINDOW_TESTS")


class Win32HostTests(WindowTestProgram):
    def test_the_control_host_tests_pass_on_a_display(self):
        self.run_tests("QUILLOMET_WIN32_HOST_TESTS")


class Win32FormTests(WindowTestProgram):
    def test_the_form_tests_pass_on_a_display(self):
        self.run_tests("QUILLOMET_WIN32_WIDGETS_TESTS")


if __name__ == "__main__":
    unittest.main()
