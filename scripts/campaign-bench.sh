#!/usr/bin/env bash
# Campaign benchmark: how long the whole story takes autoplayed headless on one
# core, from the logo on a fresh save folder to the title after the ending.
# Usage: scripts/campaign-bench.sh [RUNS]     (default 3 timed runs)
#   BUILD_DIR   a Release build folder holding program/voltaris (default: build-rel)
#   CORE        the core the runs are pinned to with taskset (default: 0)
#   SEED        the autoplay seed (default: 1)
#   MOST_FRAMES the longest a campaign may take (default: 300000)
# First a traced run finds the frame on which the game is back on the title
# after the ending movie; then each timed run steps exactly that many frames
# without a trace, each from a fresh save folder. Prints frames, the wall time
# of every run and the best, and frames per second of the best. Exits 2 when
# the program fails or the campaign does not end within MOST_FRAMES.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-3}
program="${BUILD_DIR:-build-rel}/program/voltaris"
core=${CORE:-0}
seed=${SEED:-1}
most_frames=${MOST_FRAMES:-300000}
if [ ! -x "$program" ]; then
  echo "campaign-bench: no $program (build it first, or set BUILD_DIR)" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play() {  # play FRAMES SAVE_DIR [more options]
  local frames=$1 saves=$2
  shift 2
  mkdir -p "$saves"
  taskset -c "$core" "$program" --headless --autoplay --seed "$seed" --frames "$frames" \
    --save-dir "$saves" "$@" >/dev/null 2>"$work/stderr" || {
    echo "campaign-bench: the program failed:" >&2
    cat "$work/stderr" >&2
    exit 2
  }
}

# The last scene change to the title that follows the last movie (the ending).
play "$most_frames" "$work/traced" --trace "$work/trace.jsonl"
frames=$(awk '
  /"e":"scene"/ && /"name":"Scene_MoviePlayer"/ { movie = 1; title = "" }
  /"e":"scene"/ && /"name":"Scene_Title"/ && movie && title == "" {
    match($0, /"f":[0-9]+/); title = substr($0, RSTART + 4, RLENGTH - 4)
  }
  END { print title }' "$work/trace.jsonl")
if [ -z "$frames" ]; then
  echo "campaign-bench: the campaign did not end on the title within $most_frames frames" >&2
  exit 2
fi
echo "campaign-bench: $program, seed $seed, core $core: the campaign is back on the title at frame $frames"

best_ns=
for run in $(seq 1 "$runs"); do
  start_ns=$(date +%s%N)
  play "$frames" "$work/run$run"
  wall_ns=$(($(date +%s%N) - start_ns))
  if [ -z "$best_ns" ] || [ "$wall_ns" -lt "$best_ns" ]; then best_ns=$wall_ns; fi
  echo "  run $run: $(awk -v ns="$wall_ns" 'BEGIN { printf "%.2f", ns / 1e9 }') s"
done
awk -v ns="$best_ns" -v frames="$frames" 'BEGIN {
  printf "campaign-bench: %d frames in %.2f s wall at best: %.0f frames per second\n", frames, ns / 1e9,
         frames / (ns / 1e9)
}'
