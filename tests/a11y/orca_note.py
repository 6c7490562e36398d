"""What Orca says as a blind player meets the client: the bus walk of test_bus.py (first start,
a login error, a vote, a record's moves) with Orca running on the same buses, at a person's
pace, and every line Orca would speak printed from its debug log. Run by hand (Debian's orca):

    /usr/bin/python3 tests/a11y/orca_note.py BUILD/tests/a11y/a11y-host BUILD/server/zavoni-server
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bus  # noqa: E402
import test_bus  # noqa: E402


class OrcaSession(bus.Session):
    def _server(self, server):
        # Orca first, so that it sees the client come onto the bus.
        self.orca_log = os.path.join(self.folder, "orca.log")
        self.procs.append(subprocess.Popen(["orca", "--replace", "--debug-file=" + self.orca_log], env=self.env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(5)
        super()._server(server)


class PacedWalk(test_bus.Walk):
    """Pauses as a person does after each press and each notice, so that Orca keeps up."""
    paced = False

    def press(self, *a, **k):
        if self.paced:
            time.sleep(0.7)
        return super().press(*a, **k)

    def spoken(self, *a):
        found = super().spoken(*a)
        time.sleep(4)
        return found


def main():
    s = OrcaSession(sys.argv[1], sys.argv[2])
    w = PacedWalk(s)
    try:
        test_bus.first_start(w)
        w.paced = True
        test_bus.login(w)
        test_bus.vote(w)
        test_bus.record(w)
        time.sleep(5)
        with open(s.orca_log, encoding="utf-8", errors="replace") as f:
            for line in f:
                if "SPEECH OUTPUT:" in line:
                    print(line.rstrip())
    finally:
        s.close()


if __name__ == "__main__":
    main()
