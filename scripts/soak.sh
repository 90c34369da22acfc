#!/usr/bin/env bash
# Soak: runs the program headless for many frames and samples its resident
# memory once a second, to catch memory that grows with every frame.
# Usage: scripts/soak.sh [FRAMES]      (default 100000000 frames: headless
#   frames of the title scene, where the game rests after its logo, are so
#   quick that a million pass in about a second; a hundred million give a
#   minute or two of samples)
#   BUILD_DIR   build folder holding program/voltaris (default: build)
#   WARMUP_S    seconds of start-up left out of the growth (default: 5)
# Prints every sample, then the growth from the end of the warm-up to the
# largest later sample; exits 1 when that is 1 MB or more, 2 when the program
# fails or ends before there is anything to compare.
set -euo pipefail
cd "$(dirname "$0")/.."

frames=${1:-100000000}
program="${BUILD_DIR:-build}/program/voltaris"
warmup_s=${WARMUP_S:-5}
limit_kb=1024
if [ ! -x "$program" ]; then
  echo "soak: no $program (build it first, or set BUILD_DIR)" >&2
  exit 2
fi

# A throwaway save folder: a soak must not touch a player's profile.
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT

"$program" --headless --frames "$frames" --save-dir "$saves" &
pid=$!
echo "soak: $program --headless --frames $frames (pid $pid), VmRSS every second"

samples=()
seconds=0
while kill -0 "$pid" 2>/dev/null; do
  rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  if [ -n "$rss_kb" ]; then
    samples+=("$rss_kb")
    echo "  ${seconds}s ${rss_kb} kB"
  fi
  sleep 1
  seconds=$((seconds + 1))
done
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "soak: the program exited with status $status" >&2
  exit 2
fi
if [ "${#samples[@]}" -le $((warmup_s + 1)) ]; then
  echo "soak: the run ended after ${#samples[@]} samples, not enough after a ${warmup_s}s warm-up;" \
       "give more frames" >&2
  exit 2
fi

base_kb=${samples[$warmup_s]}
peak_kb=$base_kb
for kb in "${samples[@]:$warmup_s}"; do
  if [ "$kb" -gt "$peak_kb" ]; then peak_kb=$kb; fi
done
growth_kb=$((peak_kb - base_kb))
echo "soak: ${#samples[@]} samples; after the ${warmup_s}s warm-up ${base_kb} kB, at most ${peak_kb} kB:" \
     "growth ${growth_kb} kB (limit under ${limit_kb} kB)"
if [ "$growth_kb" -ge "$limit_kb" ]; then
  echo "soak: memory grew by ${growth_kb} kB over the run" >&2
  exit 1
fi
