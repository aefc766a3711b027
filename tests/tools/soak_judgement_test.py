#!/usr/bin/python3
"""The soak's verdict on one outage (server killed at 100 s, seen listening at 103 s), for the
histories a client can have: it must fail only where the client is at fault.

Usage: soak_judgement_test.py PATH_TO_TOOLS_SOAK
"""

import importlib.machinery
import importlib.util
import sys
import unittest

KILLED, BACK = 100.0, 103.0


def load_soak(path):
    loader = importlib.machinery.SourceFileLoader("soak", path)
    spec = importlib.util.spec_from_loader("soak", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


class Judgement(unittest.TestCase):
    def test_histories(self):
        cases = [
            # (what happened, opens, give-ups, now, verdict)
            ("reconnected after the server was seen back", [50.0, 104.0], [], 120.0,
             "reconnected"),
            # The server listens a moment before the soak reads that it does.
            ("reconnected before the soak read 'listening'", [50.0, 102.9], [], 120.0,
             "reconnected"),
            ("an open from before the kill does not count", [50.0], [], 113.5, "fault"),
            ("still within the limit", [50.0], [], 112.9, "waiting"),
            ("gave up while the server was away", [50.0], [102.0], 120.0, "gave up"),
            ("gave up as the server came back", [50.0], [103.8], 120.0, "gave up"),
            ("gave up against a listening server", [50.0], [106.0], 120.0, "fault"),
            ("a give-up of an earlier outage", [50.0], [60.0], 114.0, "fault"),
        ]
        for name, opens, gave_up, now, verdict in cases:
            with self.subTest(name):
                self.assertEqual(SOAK.judge_outage(KILLED, BACK, opens, gave_up, now), verdict)


if __name__ == "__main__":
    SOAK = load_soak(sys.argv.pop(1))
    unittest.main()
