#!/usr/bin/python3
"""The network-fault rehearsal's account of commands and connections: a command counts as lost,
duplicated, unconfirmed or signed only where it was, only a duplicate or one lost or unanswered
without the client's sign fails the run, and failed reconnection attempts are not drops.

Usage: netfault_tally_test.py PATH_TO_TOOLS_NETFAULT
"""

import importlib.machinery
import importlib.util
import sys
import unittest


def load_netfault(path):
    loader = importlib.machinery.SourceFileLoader("netfault", path)
    spec = importlib.util.spec_from_loader("netfault", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


class Tally(unittest.TestCase):
    def test_commands(self):
        cases = [
            # (what happened, not sent, receptions at the server, answers, signed, counts, fault)
            ("received and answered", set(), {"a": 1}, {"a": 1}, set(),
             dict(refused=0, lost=0, dup=0, unconfirmed=0, signed=0), False),
            ("sent into a dead link", set(), {}, {}, set(),
             dict(refused=0, lost=1, dup=0, unconfirmed=1, signed=0), True),
            ("sent into a dead link, the client said so", set(), {}, {}, {"a"},
             dict(refused=0, lost=1, dup=0, unconfirmed=1, signed=1), False),
            ("received, its answer lost", set(), {"a": 1}, {}, set(),
             dict(refused=0, lost=0, dup=0, unconfirmed=1, signed=0), True),
            ("received, its answer lost, the client said so", set(), {"a": 1}, {}, {"a"},
             dict(refused=0, lost=0, dup=0, unconfirmed=1, signed=1), False),
            ("answered after the client said it was not", set(), {"a": 1}, {"a": 1}, {"a"},
             dict(refused=0, lost=0, dup=0, unconfirmed=0, signed=0), False),
            ("refused by the client that knew it was down", {"a"}, {}, {}, set(),
             dict(refused=1, lost=0, dup=0, unconfirmed=0, signed=0), False),
            ("received twice", set(), {"a": 2}, {"a": 1}, set(),
             dict(refused=0, lost=0, dup=1, unconfirmed=0, signed=0), True),
            ("answered twice", set(), {"a": 1}, {"a": 2}, {"a"},
             dict(refused=0, lost=0, dup=1, unconfirmed=0, signed=0), True),
            ("another command's answer confirms nothing", set(), {"b": 1}, {"b": 1}, set(),
             dict(refused=0, lost=1, dup=0, unconfirmed=1, signed=0), True),
            ("another command's sign signs nothing", set(), {}, {}, {"b"},
             dict(refused=0, lost=1, dup=0, unconfirmed=1, signed=0), True),
        ]
        for name, not_sent, received, answers, signed, expected, fault in cases:
            with self.subTest(name):
                counts = netfault.classify(["a"], not_sent, received, answers, signed)
                self.assertEqual(counts["pressed"], 1)
                self.assertEqual({k: counts[k] for k in expected}, expected)
                self.assertEqual(netfault.failed_commands(counts), fault)

    def test_drops(self):
        def history(*kinds):
            return [(float(t), {"event": kind}) for t, kind in enumerate(kinds)]

        cases = [
            # (what happened, events at 0, 1, 2 ..., window, drops)
            ("one drop and its attempts",
             history("open", "close", "reconnect-attempt", "close", "close", "open"), (0, 9), 1),
            ("a drop before the window", history("open", "close", "open"), (2, 9), 0),
            ("two drops, each after an open",
             history("open", "close", "open", "close", "open"), (0, 9), 2),
            ("attempts that never connected", history("close", "close", "close"), (0, 9), 0),
        ]
        for name, events, (start, end), drops in cases:
            with self.subTest(name):
                self.assertEqual(netfault.count_drops(events, start, end), drops)


if __name__ == "__main__":
    netfault = load_netfault(sys.argv.pop(1))
    unittest.main()
