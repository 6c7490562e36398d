#!/usr/bin/env python3
"""How many of the QML views' bindings and functions the QML compiler turns into C++.

usage: bench/startup/compiled.py BUILD_DIR [--why]

Runs every qmlcachegen command of the build again (into a temporary folder, the build is left
as it is) with the compiler's own log on, and counts per view the bindings and functions it
tried and the ones it generated code for. --why lists the reasons it gave for the rest, the
most frequent first.
"""
import collections, os, re, shlex, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

build = sys.argv[1] if len(sys.argv) > 1 else "build"
why = "--why" in sys.argv


def commands():
    with open(os.path.join(build, "build.ninja")) as f:
        for line in f:
            line = line.strip()
            if not line.upper().startswith("COMMAND =") or "qmlcachegen" not in line or "--resource-path" not in line:
                continue
            for part in line[len("COMMAND ="):].split("&&"):
                if "qmlcachegen" in part and "--resource-path" in part:
                    yield shlex.split(part.strip())


def run(args, out):
    args = list(args)
    args[args.index("-o") + 1] = out
    env = dict(os.environ, QT_LOGGING_RULES="qt.qml.compiler.aot=true")
    p = subprocess.run(args, env=env, capture_output=True, text=True)
    tried = compiled = 0
    reasons = []
    for line in p.stderr.splitlines():
        if re.match(r"qt\.qml\.compiler\.aot: Compiling (binding|function)", line):
            tried += 1
        elif line.startswith("qt.qml.compiler.aot: Generated code:"):
            compiled += 1
        else:
            m = re.match(r"(?:Error|Warning|Info): \S+?:\d+:\d+: (.*)", line)
            if m:
                reasons.append(m.group(1))
    return args[-1], tried, compiled, reasons


with tempfile.TemporaryDirectory() as tmp:
    cmds = list(commands())
    with ThreadPoolExecutor(max_workers=int(os.environ.get("ZAVONI_JOBS", "4"))) as pool:
        results = list(pool.map(lambda ia: run(ia[1], os.path.join(tmp, f"{ia[0]}.cpp")), enumerate(cmds)))

total_tried = total_compiled = 0
why_count = collections.Counter()
for path, tried, compiled, reasons in sorted(results):
    total_tried += tried
    total_compiled += compiled
    why_count.update(re.sub(r"of \(component in [^)]*\)::\w+ ", "", r) for r in reasons)
    print(f"{compiled:5d} / {tried:5d}  {os.path.relpath(path)}")
print(f"compiled to C++: {total_compiled} of {total_tried} bindings and functions in {len(results)} documents")
if why:
    for reason, n in why_count.most_common(None if "--all" in sys.argv else 40):
        print(f"{n:5d}  {reason}")
