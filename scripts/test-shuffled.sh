#!/usr/bin/env bash
# Runs every GoogleTest program CTest runs once as a whole, its tests in a shuffled
# order, to find tests that pass only after (or only before) another one.
# CTest starts each test in a fresh process, which hides such faults.
# Usage: scripts/test-shuffled.sh [BUILD_DIR]   (default: the build/ folder, already built)
#   TIMEOUT_S   seconds one program may run (default: 1200)
# Each program gets a fresh random seed, printed with the command that runs the
# same order again. The programs get what CTest gives them: the working
# directory, the environment and the arguments are read from CTest's own list
# of tests, so they follow tests/CMakeLists.txt. Exits 1 when any program fails.
set -euo pipefail

build_dir=${1:-$(dirname "$0")/../build}
timeout_s=${TIMEOUT_S:-1200}
if [ ! -f "$build_dir/CTestTestfile.cmake" ]; then
  echo "test-shuffled: $build_dir is not a configured build folder (run scripts/test.sh first)" >&2
  exit 2
fi
build_dir=$(cd "$build_dir" && pwd)

# CTest's list of tests, with each test's command, working directory and
# environment, folded into one block per program:
#   P program / W working directory / A argument / E NAME=value / M NAME=op:value / end
# Every test of one program must be run the same way but for its filter.
listing=$(cd "$build_dir" && ctest -N -V)
blocks=$(awk '
  function flush() {
    if (prog == "") return
    sig = "W " wd "\n" args env
    if (prog in seen) {
      if (seen[prog] != sig) { print "the tests of " prog " are not all run alike" > "/dev/stderr"; bad = 1 }
    } else {
      seen[prog] = sig; order[++n] = prog
    }
    prog = ""
  }
  /^[0-9]+: Test command: / {
    flush()
    line = $0; sub(/^[0-9]+: Test command: /, "", line)
    # The program, then each argument in double quotes.
    prog = line; sub(/ ".*$/, "", prog)
    args = ""; wd = ""; env = ""; kind = ""
    rest = substr(line, length(prog) + 1)
    while (match(rest, /"[^"]*"/)) {
      arg = substr(rest, RSTART + 1, RLENGTH - 2)
      rest = substr(rest, RSTART + RLENGTH)
      if (arg !~ /^--gtest_filter=/) args = args "A " arg "\n"
    }
    # Only test programs (one filter a test); scripts CTest runs have no order to shuffle.
    if (line !~ /"--gtest_filter=/) prog = ""
    next
  }
  /^[0-9]+: Working Directory: / { wd = $0; sub(/^[0-9]+: Working Directory: /, "", wd); next }
  /^[0-9]+: Environment variables: / { kind = "E"; next }
  /^[0-9]+: Environment variable modifications: / { kind = "M"; next }
  /^[0-9]+:  / { v = $0; sub(/^[0-9]+:  /, "", v); if (kind != "") env = env kind " " v "\n"; next }
  /^ *Test +#[0-9]+:/ { flush(); next }
  END {
    flush()
    for (i = 1; i <= n; ++i) printf "P %s\n%send\n", order[i], seen[order[i]]
    exit bad
  }
' <<<"$listing") || {
  echo "test-shuffled: CTest runs the tests of one program in different ways; run them as it does" >&2
  exit 2
}

if [ -z "$blocks" ]; then
  echo "test-shuffled: CTest lists no tests in $build_dir" >&2
  exit 2
fi

failed=()
total_start=$SECONDS
prog="" workdir="" args=() envs=()
while IFS= read -r line; do
  case "$line" in
    "P "*) prog=${line#P }; workdir="" args=() envs=() ;;
    "W "*) workdir=${line#W } ;;
    "A "*) args+=("${line#A }") ;;
    "E "*) envs+=("${line#E }") ;;
    "M "*)
      modification=${line#M }
      name=${modification%%=*} op=${modification#*=}
      case "$op" in
        set:*) envs+=("$name=${op#set:}") ;;
        unset:*) envs+=("-u" "$name") ;;
        *)
          echo "test-shuffled: $prog: the environment change $modification is not one this script can make" >&2
          exit 2
          ;;
      esac
      ;;
    end)
      name=$(basename "$prog")
      if [ ! -x "$prog" ]; then
        echo "-- $name: not built ($prog)"
        failed+=("$name")
        continue
      fi
      # Seeds of the shuffle run from 1 to 99999 (0 would take the clock's).
      seed=$(((RANDOM * 32768 + RANDOM) % 99999 + 1))
      [ -n "$workdir" ] || workdir=$(dirname "$prog")
      log=$(mktemp)
      start=$SECONDS
      status=0
      (cd "$workdir" && exec timeout "$timeout_s" env "${envs[@]}" "$prog" "${args[@]}" \
        --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1) >"$log" 2>&1 || status=$?
      if [ "$status" -eq 0 ]; then
        ran=$(grep -m 1 '^\[==========\] .* ran\.' "$log" | sed 's/^\[==========\] //; s/ ran\..*//')
        echo "-- $name: $ran passed, seed $seed ($((SECONDS - start)) s)"
      else
        cat "$log"
        [ "$status" -eq 124 ] && echo "$name did not end within $timeout_s s"
        echo "-- $name FAILED with seed $seed; the same order again:"
        printf '   (cd %q && env' "$workdir"
        printf ' %q' "${envs[@]}" "$prog" "${args[@]}" --gtest_shuffle --gtest_random_seed="$seed"
        printf ')\n'
        failed+=("$name")
      fi
      rm -f "$log"
      ;;
  esac
done <<<"$blocks"

echo "shuffled runs took $((SECONDS - total_start)) s"
if [ ${#failed[@]} -ne 0 ]; then
  echo "test-shuffled: failed: ${failed[*]}"
  exit 1
fi
