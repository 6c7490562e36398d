"""The client as a screen reader meets it: a private session bus with the accessibility bus
and its registry on it, a virtual X display, the reference server on a port of its own, and
the client's real window, read over AT-SPI (Atspi through GObject introspection).

Everything started here is ended here, by its process id."""
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# How long a state of the client may take to show on the bus (the client answers in well under
# a second; a loaded machine and the sanitizers make it slower).
WAIT_S = 30.0


class Failure(AssertionError):
    pass


def _start(args, env, **kw):
    return subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, **kw)


class Session:
    def __init__(self, host, server, strips=True):
        self.folder = tempfile.mkdtemp(prefix="zavoni-a11y-")
        self.procs = []
        self.events = []
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("QT_QPA_PLATFORM", "QT_QUICK_BACKEND", "WAYLAND_DISPLAY", "DISPLAY",
                                 "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
        runtime = os.path.join(self.folder, "runtime")
        os.makedirs(runtime, mode=0o700)
        home = os.path.join(self.folder, "home")
        os.makedirs(home)
        self.env.update(XDG_RUNTIME_DIR=runtime, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local/share"), NO_AT_BRIDGE="0")
        try:
            self._bus()
            self._display()
            self._server(server)
            self._client(host, strips)
        except BaseException:
            self.close()
            raise

    # ---- the processes ---------------------------------------------------------------------

    def _bus(self):
        bus = _start(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                      "--address=unix:path=" + os.path.join(self.folder, "bus")],
                     self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.procs.append(bus)
        address = bus.stdout.readline().strip()
        if not address:
            raise Failure("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        launcher = "/usr/libexec/at-spi-bus-launcher"
        self.procs.append(_start([launcher, "--launch-immediately"], self.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        for _ in range(200):
            r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True)
            if r.returncode == 0 and "unix:" in r.stdout:
                return
            time.sleep(0.05)
        raise Failure("the accessibility bus did not answer")

    def _display(self):
        read, write = os.pipe()
        xvfb = _start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x900x24", "-nolisten", "tcp"],
                      self.env, pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        self.procs.append(xvfb)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number

    def _server(self, server):
        log = open(os.path.join(self.folder, "server.log"), "w")
        proc = _start([server, "--listen", "127.0.0.1:0", "--db", os.path.join(self.folder, "zavoni.db"),
                       "--quiet"], self.env, stdout=subprocess.DEVNULL, stderr=log)
        self.procs.append(proc)
        for _ in range(600):
            with open(log.name) as f:
                m = re.search(r"serving (http://127\.0\.0\.1:\d+/)", f.read())
            if m:
                self.address = m.group(1)
                return
            if proc.poll() is not None:
                break
            time.sleep(0.05)
        raise Failure("the server did not start")

    def _client(self, host, strips):
        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.client_log = os.path.join(self.folder, "client.log")
        args = [host, self.address] + ([] if strips else ["--no-strips"])
        self.client = _start(args, env, stdout=subprocess.DEVNULL, stderr=open(self.client_log, "w"))
        self.procs.append(self.client)
        self.listener = Atspi.EventListener.new(self._event)
        for kind in ("object:state-changed", "object:property-change:accessible-name", "object:children-changed",
                     "focus:", "object:text-changed"):
            self.listener.register(kind)
        self.app = self.wait(self._find_app, "the client on the bus")

    def _event(self, ev):
        try:
            src = ev.source
            self.events.append((ev.type, src.get_role_name() if src else "", src.get_name() if src else "",
                                ev.detail1, ev.any_data))
        except GLib.Error:
            pass

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        if os.environ.get("ZAVONI_A11Y_KEEP"):
            print("kept", self.folder)
        else:
            shutil.rmtree(self.folder, ignore_errors=True)

    def client_log_text(self):
        with open(self.client_log) as f:
            return f.read()

    # ---- reading the bus --------------------------------------------------------------------

    def pump(self):
        ctx = GLib.MainContext.default()
        while ctx.iteration(False):
            pass

    def wait(self, probe, what, timeout=WAIT_S):
        end = time.monotonic() + timeout
        while True:
            self.pump()
            try:
                got = probe()
            except GLib.Error:
                got = None
            if got:
                return got
            if self.client.poll() is not None:
                raise Failure(f"the client ended while waiting for {what}:\n{self.client_log_text()[-3000:]}")
            if time.monotonic() > end:
                raise Failure(f"not seen on the bus within {timeout:.0f} s: {what}")
            time.sleep(0.05)

    def _find_app(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            a = desktop.get_child_at_index(i)
            if a and a.get_name() == "zavoni":
                return a
        return None


def states(node):
    s = node.get_state_set()
    return {Atspi.StateType(k).value_nick for k in range(Atspi.StateType.LAST_DEFINED) if s.contains(Atspi.StateType(k))}


def showing(node):
    s = node.get_state_set()
    return s.contains(Atspi.StateType.SHOWING) and s.contains(Atspi.StateType.VISIBLE)


def nodes(root):
    """Every node shown below root, in the order of the tree (what a reader reads in turn)."""
    out = []

    def go(n, depth):
        if depth > 60:
            return
        for i in range(n.get_child_count()):
            c = n.get_child_at_index(i)
            if c is None or not showing(c):
                continue
            out.append(c)
            go(c, depth + 1)

    go(root, 0)
    return out


def line(n):
    acts = n.get_action_iface()
    names = [acts.get_action_name(i) for i in range(acts.get_n_actions())] if acts else []
    return f"[{n.get_role_name()}] {n.get_name()!r} {sorted(states(n) - {'showing', 'visible'})} {names}"


def actions(n):
    a = n.get_action_iface()
    return [a.get_action_name(i) for i in range(a.get_n_actions())] if a else []


def text_of(n):
    t = n.get_text_iface()
    return t.get_text(0, t.get_character_count()) if t else None
