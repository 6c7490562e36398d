#!/usr/bin/env python3
"""Start-up of the client against a minimal Qt Quick window of the same size.

Start-up time drifts by 15-25% within minutes on these machines, so the two programs are run
alternately and only the ratios of neighbouring runs are reported.

usage: bench/startup/run.py [--returning [--tap] | --logged-in [--screenshot FILE]] [--instructions]
                            [BUILD_DIR] [ROUNDS] [OTHER_CLIENT]

Both programs run offscreen. A fresh home directory opens on the tutorial; with --returning the
home holds a user who has seen it, and the client opens on the top page with the login form.
The bare window sets up its fonts as the client does (its own fontconfig configuration, no
shaping), so the ratios measure the client's views rather than the system's font set-up.

--tap (with --returning) adds a third run to each round: the client taps the login form's guest
control as soon as its first frame is out, and the time from the start to the frame that answers
the tap is reported (and from the first frame to it).

--instructions (offscreen) also runs each program once under callgrind and reports the
instructions from process start to the first frame (the first part of the dump), which unlike
times do not move with the machine's load. valgrind must be installed.

With --logged-in both run on a virtual X display (Xvfb, started for the run) where QtWebEngine
really draws, a GPU-less X server with Mesa's software OpenGL. The build's reference server runs
with its demo data in a temporary folder, on the port the client was built for, in a network
namespace of the run's own when `unshare` and `ip` allow it (so nothing else on the machine holds
that port); an account made on it over HTTP gives its session key to a stand-in wallet on a
private session bus, from which the client's keychain reads it as on a desktop. The client logs
in by itself and shows the top page with the information and ad strips. Reported beside the
first frame: the time to the first frame after the login's answer and both strips' loaded pages
(the line "top page complete", printed under ZAVONI_QUIT_AFTER_TOP_PAGE), the client's ru_maxrss,
the sum of the peaks of the client and its QtWebEngine processes, and the tree's Pss when the
top page is complete. The client keeps one home across the rounds (a returning user's web
profile). --screenshot FILE then also saves the display 8 s into one more start, as a PNG.
OTHER_CLIENT must know ZAVONI_QUIT_AFTER_TOP_PAGE in this mode.

With OTHER_CLIENT (an earlier build's src/app/zavoni, copied aside), that client runs in the same
rounds too, so a change is measured before and after in one run.
"""
import os, re, shutil, signal, statistics, struct, subprocess, sys, tempfile, threading, time, zlib
import json, socket, urllib.parse, urllib.request


ORIGINAL_ARGS = sys.argv[:]


def flag(name, takes_value=False):
    if name not in sys.argv:
        return None
    i = sys.argv.index(name)
    value = sys.argv[i + 1] if takes_value else True
    del sys.argv[i:i + (2 if takes_value else 1)]
    return value


returning = flag("--returning")
tap = flag("--tap")
instructions = flag("--instructions")
if tap and not returning:
    raise SystemExit("--tap goes with --returning (the login form)")
logged_in = flag("--logged-in")
screenshot = flag("--screenshot", True)
if screenshot and not logged_in:
    raise SystemExit("--screenshot goes with --logged-in")
build = sys.argv[1] if len(sys.argv) > 1 else "build"
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
client = os.path.join(build, "src/app/zavoni")
baseline = os.path.join(build, "bench/startup/startup-baseline")
other = sys.argv[3] if len(sys.argv) > 3 else None
STORES = ".local/share/vellworks/zavoni/stores"


def median_line(what, ratios):
    return (f"{what}: median {statistics.median(ratios):.2f} "
            f"(min {min(ratios):.2f}, max {max(ratios):.2f})")


# ---- offscreen: the first frame --------------------------------------------------------------

# The login form's guest control, in window coordinates (the stage is drawn at its own size).
GUEST_CONTROL = "240,568"


def fresh_home():
    home = tempfile.mkdtemp()
    if returning:
        stores = os.path.join(home, STORES)
        os.makedirs(stores)
        with open(os.path.join(stores, "vellworks_zavoni_tutorial_3.json"), "w") as f:
            f.write('{"tutorial_flg":"1"}')
    return home


def offscreen_env(home, **more):
    return dict(os.environ, QT_QPA_PLATFORM="offscreen", ZAVONI_QUIT_AFTER_FIRST_FRAME="1",
                HOME=home, XDG_RUNTIME_DIR=home, **more)


def once(exe, tap_at=None):
    home = fresh_home()
    env = offscreen_env(home, **({"ZAVONI_TAP_AFTER_FIRST_FRAME": tap_at} if tap_at else {}))
    t0 = time.perf_counter()
    p = subprocess.Popen([exe], stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env, text=True)
    first = answered = None
    for line in p.stderr:
        if "first frame shown" in line and first is None:
            first = time.perf_counter() - t0
        if "tap answered" in line and answered is None:
            answered = time.perf_counter() - t0
    _, status, usage = os.wait4(p.pid, 0)
    shutil.rmtree(home, ignore_errors=True)
    if first is None or status != 0:
        raise SystemExit(f"{exe} did not show a frame (status {status})")
    if tap_at:
        if answered is None:
            raise SystemExit(f"{exe} did not answer the tap")
        return first * 1000, answered * 1000
    return first * 1000, usage.ru_maxrss / 1024  # ms, MiB


def instructions_to_first_frame(exe):
    """Instructions from process start to the first frame, counted by callgrind."""
    home = fresh_home()
    out = tempfile.mkdtemp()
    try:
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}/cg",
                        "--dump-before=QQuickWindow::frameSwapped*", exe],
                       env=offscreen_env(home), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        # The first dump ends where the first frame is handed on; the process's start is in it.
        with open(os.path.join(out, "cg.1")) as f:
            return int(re.search(r"^summary: (\d+)", f.read(), re.M).group(1))
    finally:
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(out, ignore_errors=True)


def offscreen():
    for exe in (client, baseline) + ((other,) if other else ()):
        once(exe)  # warm the page cache
    times, mems, otimes, omems, bases, taps, tap_waits = [], [], [], [], [], [], []
    for _ in range(rounds):
        c, cm = once(client)
        b, bm = once(baseline)
        times.append(c / b)
        mems.append(cm / bm)
        bases.append(b)
        line = f"client {c:7.1f} ms {cm:6.1f} MiB   baseline {b:7.1f} ms {bm:6.1f} MiB   ratio {c / b:5.2f} / {cm / bm:5.2f}"
        if other:
            o, om = once(other)
            otimes.append(o / b)
            omems.append(om / bm)
            line += f"   other {o:7.1f} ms {om:6.1f} MiB   ratio {o / b:5.2f} / {om / bm:5.2f}"
        if tap:
            first, answered = once(client, GUEST_CONTROL)
            taps.append(answered)
            tap_waits.append(answered - first)
            line += f"   tap answered {answered:7.1f} ms (+{answered - first:5.1f})"
        print(line, flush=True)
    print(f"start-up to first frame, client / baseline: median {statistics.median(times):.2f} "
          f"(min {min(times):.2f}, max {max(times):.2f}) over {rounds} alternating pairs")
    print(f"peak memory, client / baseline: median {statistics.median(mems):.2f} "
          f"(min {min(mems):.2f}, max {max(mems):.2f})")
    if other:
        print(f"other client / baseline: first frame median {statistics.median(otimes):.2f} "
              f"(min {min(otimes):.2f}, max {max(otimes):.2f}), peak memory median {statistics.median(omems):.2f}")
    if tap:
        print(f"first tap on the login form answered: median {statistics.median(taps):.1f} ms after the start "
              f"(min {min(taps):.1f}, max {max(taps):.1f}), {statistics.median(tap_waits):.1f} ms after the "
              f"client's first frame (min {min(tap_waits):.1f}, max {max(tap_waits):.1f}); "
              f"the baseline's first frame: median {statistics.median(bases):.1f} ms")
    if instructions:
        base = instructions_to_first_frame(baseline)
        for what, exe in (("client", client),) + ((("other client", other),) if other else ()):
            n = instructions_to_first_frame(exe)
            print(f"instructions to the first frame: {what} {n / 1e6:.1f} M, baseline {base / 1e6:.1f} M, "
                  f"ratio {n / base:.2f}")


# ---- logged in, on a virtual display ---------------------------------------------------------

def start_xvfb(fbdir=None):
    """Xvfb on a display number it picks itself (-displayfd); returns (process, ":N")."""
    if not shutil.which("Xvfb"):
        raise SystemExit("Xvfb is missing: bash tools/setup.sh --bench")
    read, write = os.pipe()
    args = ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"]
    if fbdir:
        args += ["-fbdir", fbdir]
    xvfb = subprocess.Popen(args, pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        xvfb.kill()
        raise SystemExit("Xvfb did not start")
    return xvfb, ":" + number


def built_address():
    """The server address the client was built with (a build setting, like tools/run.sh reads it)."""
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        m = re.search(r"^ZAVONI_ADDRESS:STRING=(.*)$", f.read(), re.M)
    url = m.group(1) if m else ""
    m = re.match(r"^http://127\.0\.0\.1:(\d+)/$", url)
    if not m:
        raise SystemExit(f"the client is built for {url!r}; --logged-in needs http://127.0.0.1:PORT/")
    return url, int(m.group(1))


def start_server(folder, port):
    probe = socket.socket()
    probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)  # as the server binds: TIME_WAIT is no owner
    try:
        probe.bind(("127.0.0.1", port))
    except OSError:
        raise SystemExit(f"port {port}, which the client is built for, is taken: stop what listens there "
                         f"or configure the build with -DZAVONI_PORT=<a free port>")
    finally:
        probe.close()
    log = open(os.path.join(folder, "server.log"), "w")
    server = subprocess.Popen([os.path.join(build, "server/zavoni-server"), "--listen", f"127.0.0.1:{port}",
                               "--db", os.path.join(folder, "zavoni.db")],
                              stdout=subprocess.DEVNULL, stderr=log)
    for _ in range(200):
        with open(log.name) as f:
            if "serving http://" in f.read():
                return server
        if server.poll() is not None:
            break
        time.sleep(0.05)
    server.kill()
    raise SystemExit(f"the server did not start; see {log.name}")


def session_key(address):
    """Makes an account over HTTP as the login form would, and returns its session key."""
    form = urllib.parse.urlencode({"game_id": 3, "name": "startbench", "password": "startbench"}).encode()
    with urllib.request.urlopen(address + "logins/yesLogin", form, timeout=10) as r:
        answer = urllib.parse.parse_qs(r.read().decode())
    if "key" not in answer:
        raise SystemExit(f"no session key in the server's answer: {answer}")
    return answer["key"][0]


def logged_in_home(folder):
    home = os.path.join(folder, "client-home")
    stores = os.path.join(home, STORES)
    os.makedirs(stores)
    with open(os.path.join(stores, "vellworks_zavoni_tutorial_3.json"), "w") as f:
        json.dump({"tutorial_flg": "1"}, f)
    return home


def start_bus_and_wallet(folder, key):
    """A private session bus with a stand-in for the desktop's wallet holding the session key, as
    the client's keychain keeps it on a desktop (without a wallet the client never reads the key
    from its plain store: a keychain that fails may hold a guest's only key)."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                            "--address=unix:path=" + os.path.join(folder, "bus")],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    address = bus.stdout.readline().strip()
    if not address:
        raise SystemExit("dbus-daemon did not start")
    program = os.path.join(build, "bench/startup/startup-wallet")
    if not os.path.exists(program):
        raise SystemExit(f"{program} is missing: it is built where Qt's D-Bus module is found")
    wallet = subprocess.Popen([program,
                               "zavoni/vellworks_zavoni_session_key_3/sessionKey=" + key],
                              env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address),
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if "serving" not in wallet.stderr.readline():
        raise SystemExit("the stand-in wallet did not start")
    return bus, wallet, address


def display_env(display, home, bus):
    env = {k: v for k, v in os.environ.items()
           if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                        "XDG_CACHE_HOME", "DESKTOP_SESSION", "KDE_FULL_SESSION", "ZAVONI_QUIT_AFTER_FIRST_FRAME")}
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    # The desktop's name makes the keychain ask the wallet.
    env.update(DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=runtime, DBUS_SESSION_BUS_ADDRESS=bus,
               XDG_CURRENT_DESKTOP="KDE", KDE_SESSION_VERSION="5")
    return env


def descendants(root):
    parents = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                with open(f"/proc/{name}/stat") as f:
                    stat = f.read()
            except OSError:
                continue
            parents[int(name)] = int(stat[stat.rindex(")") + 2:].split()[1])
    below = []
    for pid in parents:
        p, steps = pid, 0
        while p in parents and p != root and steps < 64:
            p, steps = parents[p], steps + 1
        if p == root and pid != root:
            below.append(pid)
    return below


def record_peaks(pids, peaks):
    """The peak resident size (VmHWM, KiB) of each process, the highest seen so far."""
    for pid in pids:
        try:
            with open(f"/proc/{pid}/status") as f:
                m = re.search(r"^VmHWM:\s+(\d+) kB", f.read(), re.M)
        except OSError:
            continue
        if m:
            peaks[pid] = max(peaks.get(pid, 0), int(m.group(1)))


def frozen_peaks(root, peaks):
    """Stops the tree (nothing in it can exit meanwhile), reads every descendant's peak and the
    proportional set size (Pss: shared pages split between the processes that map them) of
    the whole tree, and lets it go on. Returns the Pss in KiB."""
    stopped, pss = [], 0
    try:
        os.kill(root, signal.SIGSTOP)
        stopped.append(root)
        for pid in descendants(root):
            try:
                os.kill(pid, signal.SIGSTOP)
                stopped.append(pid)
            except ProcessLookupError:
                pass
        record_peaks(stopped[1:], peaks)
        for pid in stopped:
            try:
                with open(f"/proc/{pid}/smaps_rollup") as f:
                    pss += int(re.search(r"^Pss:\s+(\d+) kB", f.read(), re.M).group(1))
            except (OSError, AttributeError):
                pass
    except ProcessLookupError:
        pass
    finally:
        for pid in stopped:
            try:
                os.kill(pid, signal.SIGCONT)
            except ProcessLookupError:
                pass
    return pss


def run_on_display(exe, env, lines, timeout=120):
    """Runs exe until it quits; returns {line: seconds from the start}, its ru_maxrss, the sum of
    its descendants' peaks (read while the tree is stopped just after the last line, and every
    20 ms before for processes that end sooner) and the tree's Pss at the last line, in MiB."""
    seen, peaks, stop, pss = {}, {}, threading.Event(), [0]
    t0 = time.perf_counter()
    p = subprocess.Popen([exe], stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env, text=True,
                         start_new_session=True)

    def read():
        for line in p.stderr:
            for wanted in lines:
                if wanted in line and wanted not in seen:
                    seen[wanted] = time.perf_counter() - t0
                    if len(seen) == len(lines):
                        stop.set()
                        pss[0] = frozen_peaks(p.pid, peaks)

    def sample():
        while not stop.wait(0.02):
            record_peaks(descendants(p.pid), peaks)

    reader = threading.Thread(target=read)
    sampler = threading.Thread(target=sample)
    reader.start()
    sampler.start()
    watchdog = threading.Timer(timeout, lambda: os.killpg(p.pid, signal.SIGKILL))
    watchdog.start()
    _, status, usage = os.wait4(p.pid, 0)
    watchdog.cancel()
    stop.set()
    sampler.join()
    try:  # whatever of its tree is left behind
        os.killpg(p.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    reader.join()
    missing = [w for w in lines if w not in seen]
    if missing or status != 0:
        raise SystemExit(f"{exe} ended with status {status} before {missing}")
    return seen, usage.ru_maxrss / 1024, sum(peaks.values()) / 1024, pss[0] / 1024


def save_xwd_as_png(xwd, png):
    """Xvfb's -fbdir screen (an XWD file, 24-bit TrueColor in 32-bit pixels) as a PNG."""
    with open(xwd, "rb") as f:
        data = f.read()
    order = ">" if struct.unpack(">I", data[:4])[0] < 0x10000 else "<"
    h = struct.unpack(order + "25I", data[:100])
    header_size, width, height, byte_order, bpp, line, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
    if bpp != 32:
        raise SystemExit(f"unexpected XWD pixels: {bpp} bits")
    start = header_size + 12 * ncolors
    rows = []
    for y in range(height):
        row = data[start + y * line:start + y * line + 4 * width]
        # LSBFirst: each pixel's bytes are B, G, R, pad.
        b, g, r = (row[0::4], row[1::4], row[2::4]) if byte_order == 0 else (row[3::4], row[2::4], row[1::4])
        rgb = bytearray(3 * width)
        rgb[0::3], rgb[1::3], rgb[2::3] = r, g, b
        rows.append(b"\0" + bytes(rgb))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(png, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


def take_screenshot(env, file, wait=8):
    """One more start of the client on a display of its own, saved as it stands after `wait` s."""
    fbdir = tempfile.mkdtemp()
    xvfb, display = start_xvfb(fbdir)
    try:
        env = dict(env, DISPLAY=display)
        p = subprocess.Popen([client], stderr=subprocess.DEVNULL, stdout=subprocess.DEVNULL, env=env,
                             start_new_session=True)
        time.sleep(wait)
        save_xwd_as_png(os.path.join(fbdir, "Xvfb_screen0"), file)
        os.killpg(p.pid, signal.SIGTERM)
        p.wait()
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(fbdir, ignore_errors=True)
    print(f"screenshot of the display {wait} s into a start: {file}")


def own_loopback():
    """Runs this script again in a network namespace of its own, whose loopback nothing else uses:
    the client talks to the port it was built with, which other programs on the machine may hold."""
    if os.environ.get("ZAVONI_BENCH_OWN_LOOPBACK") or not (shutil.which("unshare") and shutil.which("ip")):
        return
    if subprocess.run(["unshare", "--net", "--map-root-user", "true"], stderr=subprocess.DEVNULL).returncode:
        return
    os.environ["ZAVONI_BENCH_OWN_LOOPBACK"] = "1"
    script = 'ip link set lo up && exec "$0" "$@"'
    os.execvp("unshare", ["unshare", "--net", "--map-root-user", "sh", "-c", script, sys.executable] + ORIGINAL_ARGS)


def on_display():
    own_loopback()
    folder = tempfile.mkdtemp(prefix="zavoni-startup-")
    address, port = built_address()
    server = start_server(folder, port)
    helpers = []
    try:
        bus, wallet, bus_address = start_bus_and_wallet(folder, session_key(address))
        helpers += [wallet, bus]
        xvfb, display = start_xvfb()
        helpers.insert(0, xvfb)
        home = logged_in_home(folder)
        client_env = dict(display_env(display, home, bus_address), ZAVONI_QUIT_AFTER_TOP_PAGE="1")
        # The bare window has a home of its own; the client keeps one across the rounds, as a
        # returning user's QtWebEngine profile and caches stay between starts.
        base_env = dict(display_env(display, os.path.join(folder, "baseline-home"), bus_address),
                        QT_QPA_PLATFORM="xcb")
        first, complete = "first frame shown", "top page complete"

        def run_client(exe):
            seen, rss, children, pss = run_on_display(exe, client_env, (first, complete))
            return seen[first] * 1000, seen[complete] * 1000, rss, rss + children, pss

        def run_baseline():
            seen, rss, _, pss = run_on_display(baseline, base_env, (first,))
            return seen[first] * 1000, rss, pss

        # The first start warms the page cache and takes the day's login bonus, whose notice
        # the later starts do not play.
        run_client(client)
        run_baseline()
        if other:
            run_client(other)
        names = ("first", "complete", "rss", "tree", "pss")
        ratios = {k: [] for k in names + tuple("o" + n for n in names)}
        for _ in range(rounds):
            c = run_client(client)
            b, bm, bp = run_baseline()
            for k, v, base in zip(names, c, (b, b, bm, bm, bp)):
                ratios[k].append(v / base)
            line = (f"client {c[0]:4.0f} / {c[1]:4.0f} ms  {c[2]:5.1f} / {c[3]:5.1f} / {c[4]:5.1f} MiB"
                    f"   baseline {b:4.0f} ms {bm:5.1f} / {bp:5.1f} MiB   ratios {c[0] / b:4.2f} {c[1] / b:4.2f}"
                    f" / {c[2] / bm:4.2f} {c[3] / bm:4.2f} {c[4] / bp:4.2f}")
            if other:
                o = run_client(other)
                for k, v, base in zip(names, o, (b, b, bm, bm, bp)):
                    ratios["o" + k].append(v / base)
                line += f"   other {o[0]:4.0f} / {o[1]:4.0f} ms {o[2]:5.1f} / {o[3]:5.1f} / {o[4]:5.1f} MiB"
            print(line, flush=True)
        print(f"logged-in top page on a virtual display (Xvfb), client / baseline over {rounds} alternating pairs:")
        whats = ("first frame", "top page complete (login answered, both strips loaded)",
                 "peak memory, client process (ru_maxrss)",
                 "peak memory, client and its QtWebEngine processes (sum of each one's peak)",
                 "memory at the complete top page, the whole tree (Pss; the bare window's at its frame)")
        for what, k in zip(whats, names):
            print("  " + median_line(what, ratios[k]))
        if other:
            for what, k in zip(whats, names):
                print("  other client, " + median_line(what, ratios["o" + k]))
        if screenshot:
            take_screenshot(display_env(None, home, bus_address), screenshot)
    finally:
        for helper in helpers:
            helper.terminate()
            helper.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(folder, ignore_errors=True)


if logged_in:
    on_display()
else:
    offscreen()
