#!/usr/bin/env python3
"""A walk through the client in a real X window with real mouse events.

usage: tools/walk/walk.py [--build DIR] [--out DIR] [--logged-in] STEPS_FILE

The client runs on a virtual X display (Xvfb, a display number it picks itself) against the
build's reference server with its demo data in a temporary folder, in a network namespace of the
walk's own when `unshare` and `ip` allow it (the client talks to the port it was built with).
With --logged-in an account is made on that server and its session key handed to the client's
keychain through a stand-in wallet on a private session bus, so the client logs in by itself;
otherwise the device is fresh but past the tutorial.

Each line of STEPS_FILE is one step (blank lines and lines starting with # are skipped):
  click X Y        a real mouse click (xdotool) at stage point X, Y (480 x 820 stage units)
  move X Y         the pointer moves there
  type TEXT        keys typed into the focused field
  key NAME         one key pressed and released where the keyboard is (xdotool's names: Left,
                   Right, Escape, Return)
  focus            the keyboard goes back to the client's window
  focus dialog     the keyboard goes to the file dialog the client opened (a program of its own)
  wait SECONDS     real time passes
  shot NAME        the window as a PNG, OUT/NAME.png
  screen NAME      the whole display as a PNG (a dialog the client opened shows there too)
  kill-server      the reference server stops (later requests are refused)
  cpu SECONDS      the CPU time of the client process, and of it with its web engine's
                   processes, over that many seconds of real time, as shares of one core
Needs Xvfb, xdotool and ImageMagick's `import` (bash tools/setup.sh --tests installs them).
"""
import json, os, shutil, socket, subprocess, sys, tempfile, time, urllib.parse, urllib.request

STORES = ".local/share/vellworks/zavoni/stores"
STAGE_W, STAGE_H = 480, 820


def args():
    a = sys.argv[1:]
    opts = {"build": "build", "out": "out/walk", "logged_in": False}
    while a and a[0].startswith("--"):
        k = a.pop(0)
        if k == "--logged-in":
            opts["logged_in"] = True
        elif k in ("--build", "--out") and a:
            opts[k[2:]] = a.pop(0)
        else:
            raise SystemExit(__doc__)
    if len(a) != 1:
        raise SystemExit(__doc__)
    opts["steps"] = a[0]
    return opts


def own_loopback():
    if os.environ.get("ZAVONI_WALK_OWN_LOOPBACK") or not (shutil.which("unshare") and shutil.which("ip")):
        return
    if subprocess.run(["unshare", "--net", "--map-root-user", "true"], stderr=subprocess.DEVNULL).returncode:
        return
    os.environ["ZAVONI_WALK_OWN_LOOPBACK"] = "1"
    script = 'ip link set lo up && exec "$0" "$@"'
    os.execvp("unshare", ["unshare", "--net", "--map-root-user", "sh", "-c", script, sys.executable] + sys.argv)


def built_port(build):
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        for line in f:
            if line.startswith("ZAVONI_ADDRESS:STRING=http://127.0.0.1:"):
                return int(line.rsplit(":", 1)[1].strip().strip("/"))
    raise SystemExit("the client is not built for http://127.0.0.1:PORT/")


def start_server(build, folder, port):
    log = open(os.path.join(folder, "server.log"), "w")
    server = subprocess.Popen([os.path.join(build, "server/zavoni-server"), "--listen", f"127.0.0.1:{port}",
                               "--db", os.path.join(folder, "zavoni.db")], stdout=subprocess.DEVNULL, stderr=log)
    for _ in range(200):
        with open(log.name) as f:
            if "serving http://" in f.read():
                return server
        if server.poll() is not None:
            break
        time.sleep(0.05)
    server.kill()
    raise SystemExit(f"the server did not start; see {log.name}")


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x900x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        xvfb.kill()
        raise SystemExit("Xvfb did not start")
    return xvfb, ":" + number


def logged_in_bus(build, folder, port):
    form = urllib.parse.urlencode({"game_id": 3, "name": "walker", "password": "walker"}).encode()
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/logins/yesLogin", form, timeout=10) as r:
        key = urllib.parse.parse_qs(r.read().decode())["key"][0]
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                            "--address=unix:path=" + os.path.join(folder, "bus")],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    address = bus.stdout.readline().strip()
    wallet = subprocess.Popen([os.path.join(build, "bench/startup/startup-wallet"),
                               "zavoni/vellworks_zavoni_session_key_3/sessionKey=" + key],
                              env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address),
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if "serving" not in wallet.stderr.readline():
        raise SystemExit("the stand-in wallet did not start")
    return [wallet, bus], address


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return 0.0
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def descendants(root):
    parent = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                with open(f"/proc/{name}/stat") as f:
                    parent[int(name)] = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                pass
    out, todo = [], [root]
    while todo:
        p = todo.pop()
        kids = [c for c, pp in parent.items() if pp == p]
        out += kids
        todo += kids
    return out


class Window:
    def __init__(self, env):
        self.env = env
        for _ in range(300):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zavoni$"], env=env,
                                   capture_output=True, text=True).stdout.split()
            if found:
                self.id = found[0]
                break
            time.sleep(0.1)
        else:
            raise SystemExit("the client's window did not show")
        # No window manager runs on the display: the window is given the keyboard directly.
        subprocess.run(["xdotool", "windowfocus", "--sync", self.id], env=env, capture_output=True)

    def x(self, *a):
        return subprocess.run(["xdotool", *a], env=self.env, check=True, capture_output=True, text=True).stdout

    def at(self, sx, sy):
        """A stage point in screen coordinates: the stage is scaled into the window, aspect kept, centred."""
        geo = dict(line.split("=") for line in self.x("getwindowgeometry", "--shell", self.id).split())
        w, h, wx, wy = int(geo["WIDTH"]), int(geo["HEIGHT"]), int(geo["X"]), int(geo["Y"])
        k = min(w / STAGE_W, h / STAGE_H)
        return (round(wx + (w - STAGE_W * k) / 2 + sx * k), round(wy + (h - STAGE_H * k) / 2 + sy * k))

    def click(self, sx, sy):
        x, y = self.at(sx, sy)
        self.x("mousemove", "--sync", str(x), str(y), "click", "1")

    def move(self, sx, sy):
        x, y = self.at(sx, sy)
        self.x("mousemove", "--sync", str(x), str(y))

    def shot(self, file):
        # `import` now and then fails while the window is being redrawn; a second try takes it.
        for attempt in range(3):
            if subprocess.run(["import", "-window", self.id, file], env=self.env).returncode == 0:
                return
            time.sleep(0.5)
        raise SystemExit(f"no screenshot of the window: {file}")


def main():
    o = args()
    for tool in ("Xvfb", "xdotool", "import"):
        if not shutil.which(tool):
            raise SystemExit(f"{tool} is missing: bash tools/setup.sh --tests")
    own_loopback()
    build, out = o["build"], o["out"]
    os.makedirs(out, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="zavoni-walk-")
    helpers = []
    server = start_server(build, folder, built_port(build))
    try:
        home = os.path.join(folder, "home")
        os.makedirs(os.path.join(home, STORES))
        with open(os.path.join(home, STORES, "vellworks_zavoni_tutorial_3.json"), "w") as f:
            json.dump({"tutorial_flg": "1"}, f)
        runtime = os.path.join(home, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime)
        if o["logged_in"]:
            more, bus = logged_in_bus(build, folder, built_port(build))
            helpers += more
            env.update(DBUS_SESSION_BUS_ADDRESS=bus, XDG_CURRENT_DESKTOP="KDE", KDE_SESSION_VERSION="5")
        xvfb, display = start_xvfb()
        helpers.insert(0, xvfb)
        env["DISPLAY"] = display
        log = open(os.path.join(out, "client.log"), "w")
        client = subprocess.Popen([os.path.join(build, "src/app/zavoni")], env=env, stdout=log, stderr=log,
                                  start_new_session=True)
        helpers.insert(0, client)
        win = Window(env)
        time.sleep(2)
        with open(o["steps"]) as f:
            for n, line in enumerate(f, 1):
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                what, *rest = line.split(maxsplit=1)
                rest = rest[0] if rest else ""
                if what == "click":
                    win.click(*map(float, rest.split()))
                elif what == "move":
                    win.move(*map(float, rest.split()))
                elif what == "type":
                    win.x("type", "--delay", "40", rest)
                elif what == "key":
                    win.x("key", rest)
                elif what == "focus" and rest == "dialog":
                    # A window manager gives a new window the keyboard; Xvfb has none.
                    found = ""
                    for _ in range(100):
                        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "zavoni-file-dialog"],
                                               env=env, capture_output=True, text=True).stdout.split()
                        if found:
                            break
                        time.sleep(0.1)
                    if not found:
                        raise SystemExit("walk: no file dialog showed")
                    win.x("windowfocus", "--sync", found[0])
                elif what == "focus":
                    # The keyboard back to the client's window, as a user clicks back into it
                    # after a dialog (Xvfb has no window manager to hand it back).
                    win.x("windowfocus", "--sync", win.id)
                elif what == "wait":
                    time.sleep(float(rest))
                elif what == "screen":
                    # The whole display, windows the client opened beside its own included.
                    subprocess.run(["import", "-window", "root", os.path.join(out, rest + ".png")], env=env, check=True)
                    print(f"walk: {out}/{rest}.png")
                elif what == "shot":
                    win.shot(os.path.join(out, rest + ".png"))
                    print(f"walk: {out}/{rest}.png")
                elif what == "cpu":
                    seconds = float(rest)
                    tree = [client.pid] + descendants(client.pid)
                    before = [cpu_seconds(p) for p in tree]
                    t0 = time.monotonic()
                    time.sleep(seconds)
                    after = [cpu_seconds(p) for p in tree]
                    wall = time.monotonic() - t0
                    own = after[0] - before[0]
                    alls = sum(a - b for a, b in zip(after, before))
                    print(f"walk: CPU over {wall:.1f} s, share of one core: client {100 * own / wall:.1f}%, "
                          f"with its {len(tree) - 1} web engine processes {100 * alls / wall:.1f}%")
                elif what == "kill-server":
                    server.terminate()
                    server.wait()
                else:
                    raise SystemExit(f"{o['steps']}:{n}: unknown step {what}")
                time.sleep(0.3)
    finally:
        for p in helpers + [server]:
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
