#!/usr/bin/env bash
# Soak: runs the program headless for many frames and samples its resident
# memory once a second, to catch memory that grows with every frame, battle
# or menu.
# Usage: scripts/soak.sh [--title] [FRAMES]
#   default     the autoplayer plays from the logo on a fresh save folder: the
#               menus, the movies and every battle of the story, then the
#               endless survival battle (default 2000000 frames, so that the
#               start-up rise, over by about 600000, lies well inside the
#               warm-up whatever the machine's speed)
#   --title     the game rests on the title after its logo instead (default
#               100000000 frames: title frames are so quick that a million
#               pass in about a second)
#   BUILD_DIR   build folder holding program/voltaris (default: build)
#   WARMUP_S    seconds of start-up left out of the growth (default: the first
#               two thirds of the run). Memory rises while new pictures come into
#               use: through the story (about a quarter of a million frames) and
#               then the survival battle the autoplayer goes on to, until every
#               kind of monster has come (near 600000 frames with seed 1); after
#               that it should stay flat. With a million frames that rise took
#               up most of the two thirds, and a quick machine ended the warm-up
#               before it, counting the last of the rise as growth
# Prints every sample, then the growth: the largest sample after the warm-up
# less the largest during it (a battle needs more than a menu, so the warm-up's
# peak, not its last sample, is what later samples are held to). Exits 1 when
# that is 1 MB or more, 2 when the program fails or ends before there is
# anything to compare.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=autoplay
if [ "${1:-}" = "--title" ]; then
  mode=title
  shift
fi
if [ "$mode" = autoplay ]; then
  frames=${1:-2000000}
  play=(--autoplay --seed 1)
else
  frames=${1:-100000000}
  play=()
fi
program="${BUILD_DIR:-build}/program/voltaris"
limit_kb=1024
if [ ! -x "$program" ]; then
  echo "soak: no $program (build it first, or set BUILD_DIR)" >&2
  exit 2
fi

# A throwaway save folder: a soak must not touch a player's profile.
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT

"$program" --headless --frames "$frames" --save-dir "$saves" "${play[@]}" >/dev/null &
pid=$!
echo "soak: $program --headless --frames $frames ${play[*]} (pid $pid), VmRSS every second"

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
warmup_s=${WARMUP_S:-$((${#samples[@]} * 2 / 3))}
if [ "$warmup_s" -lt 1 ] || [ "${#samples[@]}" -le $((warmup_s + 1)) ]; then
  echo "soak: the run ended after ${#samples[@]} samples, not enough around a ${warmup_s}s warm-up;" \
       "give more frames" >&2
  exit 2
fi

base_kb=0
for kb in "${samples[@]:0:$warmup_s}"; do
  if [ "$kb" -gt "$base_kb" ]; then base_kb=$kb; fi
done
peak_kb=0
for kb in "${samples[@]:$warmup_s}"; do
  if [ "$kb" -gt "$peak_kb" ]; then peak_kb=$kb; fi
done
growth_kb=$((peak_kb - base_kb))
if [ "$growth_kb" -lt 0 ]; then growth_kb=0; fi
echo "soak: ${#samples[@]} samples; at most ${base_kb} kB in the ${warmup_s}s warm-up, at most ${peak_kb} kB" \
     "after it: growth ${growth_kb} kB (limit under ${limit_kb} kB)"
if [ "$growth_kb" -ge "$limit_kb" ]; then
  echo "soak: memory grew by ${growth_kb} kB over the run" >&2
  exit 1
fi
