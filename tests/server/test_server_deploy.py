#!/usr/bin/env python3
"""The community as server/deploy runs it: nginx in front of two server processes on one
PostgreSQL database. Clients from different loopback addresses log in, vote and comment
through nginx; the servers must count each client by its own address (a guesser's misses
hold back the guesser only, and a forged X-Forwarded-For changes nothing), and the two
servers share every write.

  test_server_deploy.py SERVER_BINARY COMMUNITY_SH   (ZAVONI_TEST_POSTGRES names the cluster's URI file)
"""
import http.client
import os
import socket
import subprocess
import sys
import tempfile
import urllib.parse

server_bin, community = sys.argv[1], sys.argv[2]
uri = open(os.environ["ZAVONI_TEST_POSTGRES"]).read().strip()
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def psql(database, sql):
    subprocess.run(["psql", "-q", "-v", "ON_ERROR_STOP=1", f"{uri}/{database}", "-c", sql], check=True,
                   stdout=subprocess.DEVNULL)


class Client:
    """One client machine: every request leaves from its own loopback address."""

    def __init__(self, port, address):
        self.port, self.address = port, address

    def post(self, path, fields, headers=None):
        body = urllib.parse.urlencode(list(fields.items()) + [("game_id", "3")])
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=60, source_address=(self.address, 0))
        c.request("POST", "/" + path, body, {"Content-Type": "application/x-www-form-urlencoded", **(headers or {})})
        r = c.getresponse()
        text = r.read().decode()
        c.close()
        answer = dict(urllib.parse.parse_qsl(text, keep_blank_values=True))
        answer["_status"] = r.status
        answer["_cache"] = r.getheader("Cache-Control")
        return answer


def once(text):
    # Names, passwords and comments are encoded once before the form encoding.
    return urllib.parse.quote(text, safe="")


def main():
    database = f"deploy_{os.getpid()}"
    psql("postgres", f"CREATE DATABASE {database}")
    folder = tempfile.mkdtemp(prefix="zavoni-deploy-")
    os.chmod(folder, 0o755)
    run = os.path.join(folder, "run")
    try:
        port = None
        for _ in range(5):
            port = free_port()
            started = subprocess.run(["bash", community, "start", run, "--db", f"{uri}/{database}", "--servers", "2",
                                      "--listen", f"127.0.0.1:{port}", "--server", server_bin])
            if started.returncode == 0:
                break
            port = None
        check(port is not None, "the community started")
        if port is None:
            return
        owner, guesser, player = Client(port, "127.0.0.2"), Client(port, "127.0.0.3"), Client(port, "127.0.0.4")

        made = owner.post("logins/yesLogin", {"name": once("owner"), "password": once("right")})
        check(made.get("lc") == "2" and made.get("key"), f"an account made through nginx: {made}")
        check(made.get("_cache") == "no-store", "the answer with a session key is not cached")

        # Five misses from the guesser (the last one starts a delay), who also forges the
        # owner's address in front of the one nginx writes. Both servers count them as the
        # guesser's, in the one database.
        for i in range(5):
            miss = guesser.post("logins/newLogin", {"name": once("owner"), "password": once(f"wrong{i}")},
                                {"X-Forwarded-For": "127.0.0.2"})
            check(miss.get("lc") == "3", f"miss {i}: {miss}")
        counted = subprocess.run(["psql", "-At", f"{uri}/{database}", "-c",
                                  "SELECT subject, count FROM login_misses WHERE kind = 1 ORDER BY subject"],
                                 check=True, capture_output=True, text=True).stdout.splitlines()
        check(counted == ["127.0.0.3 owner|5"], f"the misses are the guesser's: {counted}")
        back = owner.post("logins/newLogin", {"name": once("owner"), "password": once("right")})
        check(back.get("lc") == "1" and back.get("key"), f"the owner logs in from home: {back}")

        # Votes and comments, each request to the next server in turn.
        guest = player.post("logins/guestLogin", {"session_key": ""})
        key = guest.get("key", "")
        check(bool(key), f"a guest through nginx: {guest}")
        joined = player.post("games/participant", {"session_key": key, "game_type_id": "1", "turn_code": "1"})
        check("error" not in joined, f"joined the demo game: {joined}")
        before = player.post("games/gameDetail", {"session_key": key, "game_type_id": "1"})
        vote = player.post("games/vote", {"session_key": key, "game_type_id": "1", "xyxyn": "77760"})
        check("error" not in vote and vote.get("vt"), f"voted: {vote}")
        after = player.post("games/gameDetail", {"session_key": key, "game_type_id": "1"})
        check(int(after.get("vc", -1)) == int(before.get("vc", -9)) + 1,
              f"the vote is counted once, seen from the other server: {before.get('vc')} then {after.get('vc')}")
        wrote = player.post("comments/commentWrite", {"session_key": key, "game_type_id": "1",
                                                      "comment": once("よろしくお願いします")})
        check("error" not in wrote, f"commented: {wrote}")
        listed = player.post("comments/commentList", {"session_key": key, "game_type_id": "1", "turn_code": "1",
                                                      "page": "1"})
        check(urllib.parse.unquote(listed.get("cm1", "")) == "よろしくお願いします",
              f"the comment is listed by the other server: {listed.get('cm1')}")

        logs = [open(os.path.join(run, f"server-{i}.log"), encoding="utf-8").read() for i in (1, 2)]
        check(all(" POST /" in log for log in logs), "both servers answered messages")
    finally:
        subprocess.run(["bash", community, "stop", run])
        subprocess.run(["rm", "-rf", folder])
        psql("postgres", f"DROP DATABASE IF EXISTS {database} WITH (FORCE)")


main()
print("deploy:", "ok" if not failures else f"{len(failures)} failed")
sys.exit(1 if failures else 0)
