#!/usr/bin/env bash
# Installs what is missing, builds VOLTARIS (in build/, the build scripts/test.sh uses) and starts it.
# Arguments go to the program (try --help). Without a display it runs headless
# for a few seconds and writes a screenshot instead of opening a window.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$root/build" --target voltaris
program="$root/build/program/voltaris"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot="$root/build/voltaris-screenshot.png"
  echo "play: no display found (DISPLAY and WAYLAND_DISPLAY are unset); running headless," \
       "screenshot in $shot"
  exec "$program" --headless --frames 300 --screenshot "$shot" "$@"
fi
exec "$program" "$@"
