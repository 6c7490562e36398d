#!/usr/bin/env bash
# Counts where the client's state lives and how its views reach it, so that a change to either
# can be measured before and after:
#   public mutable members   non-static, non-const data members that are public, declared in
#                            src/ (read from the compiler's own parse of every src/ unit),
#                            and how many of them are reachable on the application object
#   Zavoni's public methods  declared by Zavoni itself (constructors and destructor left out)
#   caches in core           the members of ClientData that hold records (not flags or counts)
#   child("  in QML          lookups of a clip's child by its name
#   texts reads in QML       reads of a clip's untyped `texts` map, directly or through a
#                            property that holds it
#   largest file             the longest C++ or QML file under src/
#   two-way includes         per room, the screens whose files reach the room's messages
#                            through includes while the messages reach them back
# Usage: bash tools/state-figures.sh [build]   (a configured build with compile_commands.json)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cd "$root"
[ -f "$build/compile_commands.json" ] || { echo "state-figures: no $build/compile_commands.json" >&2; exit 1; }
jobs=${ZAVONI_JOBS:-4}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Matches `$1` over every unit under src/ and prints each bound declaration's place once.
# Each batch writes a file of its own, so that the parallel outputs never interleave.
matches() {
  local out
  out=$(mktemp -d "$tmp/match.XXXX")
  git ls-files 'src/*.cpp' | xargs -P"$jobs" -n8 sh -c \
    'b=$0 q=$1 o=$2; shift 2; clang-query -p "$b" -c "set output diag" -c "match $q" "$@" >"$(mktemp "$o/out.XXXX")" 2>/dev/null || true' \
    "$build" "$1" "$out"
  cat "$out"/out.* | sed -n 's/^\(.*\): note: "root" binds here$/\1/p' | grep "^$root/src/" | sort -u || true
}

in_src='isExpansionInFileMatching("/src/")'
mutable_field="fieldDecl(isPublic(), $in_src, unless(hasType(isConstQualified())))"
matches "$mutable_field" >"$tmp/fields"
on_class() {
  matches "fieldDecl(isPublic(), unless(hasType(isConstQualified())), hasParent(cxxRecordDecl(hasName(\"$1\"))))" | wc -l
}
zavoni_own=$(on_class Zavoni)
client_data=$(on_class ClientData)
application=$(on_class Application)
methods=$(matches 'cxxMethodDecl(isPublic(), ofClass(hasName("Zavoni")), unless(isImplicit()), unless(cxxConstructorDecl()), unless(cxxDestructorDecl()))' | grep -c "/src/shell/Zavoni.h:" || true)
caches=$(matches 'fieldDecl(hasParent(cxxRecordDecl(hasName("ClientData"))), hasType(hasUnqualifiedDesugaredType(recordType())))' | wc -l)

qml=$(git ls-files 'src/*.qml')
child_lookups=$(cat $qml | { grep -o 'child("' || true; } | wc -l)
child_files=$({ grep -l 'child("' $qml || true; } | wc -l)
# Reads of a clip's texts map: `mc.texts.titleTxt`, `texts["…"]`, and reads through a property
# that holds the map (`readonly property var t: mc.texts` … `t.titleTxt`).
texts_reads=0
for f in $qml; do
  n=$({ grep -oE '\btexts(\.[A-Za-z_]|\[)' "$f" || true; } | wc -l)
  for alias in $(sed -nE 's/.*property var ([A-Za-z_]+):.*\btexts\b.*/\1/p' "$f"); do
    n=$((n + $({ grep -oE "\b$alias(\.[A-Za-z_]|\[)" "$f" || true; } | wc -l)))
  done
  texts_reads=$((texts_reads + n))
done
largest=$(git ls-files 'src/*.cpp' 'src/*.h' 'src/*.qml' | xargs wc -l | grep -v ' total$' | sort -n | tail -1 | awk '{print $2 " (" $1 " lines)"}')

# The files a file reaches through quoted includes inside its own room.
reach() {
  local room=$1 start=$2 seen="" queue=$2 f inc
  while [ -n "$queue" ]; do
    f=${queue%% *}
    queue=${queue#"$f"}
    queue=${queue# }
    case " $seen " in *" $f "*) continue ;; esac
    seen="$seen $f"
    for inc in $(sed -n 's/^#include "\([^/"]*\)"$/\1/p' "src/$room/$f" 2>/dev/null); do
      [ -f "src/$room/$inc" ] && queue="$queue $inc"
      queue=${queue# }
    done
  done
  echo "$seen"
}
two_way() {
  local room=$1 messages unit n=0 from_messages=""
  for messages in src/$room/*Messages.cpp; do
    [ -f "$messages" ] || continue
    local m
    m=$(basename "$messages" .cpp)
    from_messages="$(reach "$room" "$m.cpp") $(reach "$room" "$m.h")"
    for unit in src/$room/*.cpp; do
      unit=$(basename "$unit" .cpp)
      case $unit in *Messages | *Room) continue ;; esac
      case " $from_messages " in *" $unit.h "*) ;; *) continue ;; esac
      case " $(reach "$room" "$unit.cpp") $(reach "$room" "$unit.h") " in *" $m.h "*) n=$((n + 1)) ;; esac
    done
  done
  echo $n
}

echo "public mutable members in src/: $(wc -l <"$tmp/fields") (on Zavoni: $zavoni_own own, $client_data on ClientData, $application on Application)"
echo "Zavoni's public methods: $methods"
echo "caches in core (ClientData): $caches"
echo "child(\" in QML: $child_lookups in $child_files of $(echo "$qml" | wc -l) files"
echo "texts reads in QML: $texts_reads"
echo "largest file: $largest"
for room in vote comment standard kifu shell; do
  echo "two-way includes between screens and messages in src/$room: $(two_way "$room")"
done
