"""The pointer watch on a real X server, where the order of its question and the server's events
decides what it believes."""

import unittest

from harness import E2ETestCase, env_path


class PointerWatchTest(E2ETestCase):
    session_name = "pointer_watch"

    def test_a_crossing_read_together_with_the_answer_counts_over_the_answer(self):
        probe = self.session.start([env_path("QUILLOMET_E2E_POINTER_WATCH_RACE")])
        status = probe.wait(60)
        report = probe.stdout()
        self.assertNotIn("FAIL", report, report + probe.stderr())
        self.assertEqual(status, 0, report + probe.stderr())
        self.assertIn("ok the answer and the crossing came in one write", report)


if __name__ == "__main__":
    unittest.main()
