#!/usr/bin/env bash
# Checks that the game's folders stay floors: no file includes one of a floor
# above its own, and no files include each other round in a circle (a file is
# its header and its source together, so A.cpp including B.h while B.cpp
# includes A.h is a circle).
# Usage: scripts/check-floors.sh FLOOR... (the folders of game/, ground first;
# the build passes the list that game/CMakeLists.txt builds the floors from).
# Prints one line per fault and fails when there is any.
set -euo pipefail
cd "$(dirname "$0")/../game"

if [ $# -eq 0 ]; then
  echo "voltaris: check-floors: name the floors of game/, ground first" >&2
  exit 2
fi
declare -A level
n=0
for floor in "$@"; do
  level[$floor]=$n
  n=$((n + 1))
done

faults=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
for floor in "$@"; do
  for file in "$floor"/*.h "$floor"/*.cpp; do
    [ -e "$file" ] || continue
    room=${file%.*}
    echo "$room $room" >>"$edges"
    while IFS=: read -r line target; do
      folder=${target%%/*}
      [ -n "${level[$folder]+set}" ] || continue  # the engine, the generated config, the system
      if [ "${level[$folder]}" -gt "${level[$floor]}" ]; then
        echo "voltaris: game/$file:$line: includes $target, a floor above $floor/"
        faults=$((faults + 1))
      fi
      [ "${target%.*}" = "$room" ] || echo "$room ${target%.*}" >>"$edges"
    done < <(grep -n '^#include "' "$file" | sed 's/^\([0-9]*\):#include "\([^"]*\)".*/\1:\2/' || true)
  done
done

# tsort names every circle it meets on standard error.
if ! tsort "$edges" >/dev/null 2>"$edges.loops"; then
  awk '/input contains a loop/ { if (c) print c; c = "voltaris: game/: files include each other round in a circle:"; next }
       { sub(/^tsort: /, ""); c = c " " $0 } END { if (c) print c }' "$edges.loops"
  faults=$((faults + 1))
fi
rm -f "$edges.loops"

[ "$faults" -eq 0 ]
