#!/usr/bin/env bash
# Rewrites the goldens on purpose: the screenshots from the current renderer,
# and the stored hash of a fixed autoplayed battle's trace (a change of the
# game's behaviour changes it). Look at the new PNGs under tests/data/golden/,
# and at what changed in the game, before committing them.
# Usage: scripts/update-goldens.sh [build dir, default build]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target desktop_tests
cd "$build/tests/desktop"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VOLTARIS_UPDATE_GOLDENS=1 ./desktop_tests --gtest_filter='*Golden*'
echo "update-goldens: written; review with: git diff --stat -- tests/data/golden"
