#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the client's and the server's sources
# (src/, server/), in parallel, from the build's compile_commands.json. Fails on any bugprone
# finding, and on a public data member in a screen room (src/vote, src/comment, src/standard,
# src/kifu, src/shell) beyond the count that tools/tidy-baseline.txt records for its file; it
# prints those members' counts per room. `--baseline` writes the baseline from today's tree.
# Usage: check-tidy.sh ROOT BUILD [--baseline]
set -euo pipefail
root=$1
build=$2
mode=${3:-check}
jobs=${ZAVONI_JOBS:-$(nproc)}
cd "$root"
command -v run-clang-tidy >/dev/null || { echo "tidy: clang-tidy is missing (bash tools/setup.sh --tests installs it)"; exit 1; }
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json"; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# The files are given as patterns over the database's absolute paths; generated sources (moc,
# resources, in the build folder) are not ours.
run-clang-tidy -quiet -p "$build" -j "$jobs" "^$root/(src|server)/.*\.cpp$" >"$out" 2>/dev/null || true
python3 - "$root" "$out" "$mode" <<'PY'
import collections, re, sys
root, out, mode = sys.argv[1], sys.argv[2], sys.argv[3]
baseline_path = root + "/tools/tidy-baseline.txt"
screens = ("src/vote/", "src/comment/", "src/standard/", "src/kifu/", "src/shell/")
finding = re.compile(r"^(/[^:]+):(\d+):\d+: (?:warning|error): (.*) \[([\w.-]+)(?:,[^\]]*)?\]$")
seen, bugs, members = set(), [], collections.Counter()
ansi = re.compile(r"\x1b\[[0-9;]*m")  # run-clang-tidy asks for colours
for line in open(out, encoding="utf-8", errors="replace"):
    m = finding.match(ansi.sub("", line.rstrip("\n")))
    if not m:
        continue
    path, row, text, check = m.groups()
    if not path.startswith(root + "/"):
        continue
    rel = path[len(root) + 1:]
    if (rel, row, check) in seen:  # a header's finding comes once from every file including it
        continue
    seen.add((rel, row, check))
    if check == "misc-non-private-member-variables-in-classes":
        if rel.startswith(screens):
            members[rel] += 1
    elif check == "clang-diagnostic-error":
        bugs.append(f"{rel}:{row}: {text} (clang could not read the file: its findings are missing)")
    elif check.startswith("clang-diagnostic"):
        continue  # the compiler's own warnings are the build's business
    else:
        bugs.append(f"{rel}:{row}: {text} [{check}]")
if mode == "--baseline":
    with open(baseline_path, "w") as f:
        f.write("# Public data members of the screen rooms' classes, per file, when the tidy check came in.\n")
        f.write("# A file may go below its count, never above it; lower it here as members go private.\n")
        for rel in sorted(members):
            f.write(f"{members[rel]} {rel}\n")
baseline = {}
for line in open(baseline_path):
    if line.strip() and not line.startswith("#"):
        count, rel = line.split()
        baseline[rel] = int(count)
rooms = collections.Counter()
for rel, n in members.items():
    rooms[rel.split("/")[1]] += n
print("tidy: public data members in the screen rooms: " +
      ", ".join(f"{room} {rooms[room]}" for room in sorted(rooms)) + f"; total {sum(rooms.values())}"
      f" (baseline {sum(baseline.values())})")
new = [f"{rel}: {n} public data members, baseline {baseline.get(rel, 0)}"
       for rel, n in sorted(members.items()) if n > baseline.get(rel, 0)]
for b in bugs:
    print("tidy: " + b)
for n in new:
    print("tidy: " + n)
print(f"tidy: {len(bugs)} bugprone findings, {len(new)} files with new public data members")
sys.exit(1 if bugs or new else 0)
PY
