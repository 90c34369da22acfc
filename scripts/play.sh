#!/usr/bin/env bash
# Installs what is missing, builds VOLTARIS (in build/, the build scripts/test.sh uses) and starts it.
# Arguments go to the program (try --help); without any it opens on the logo. Without a display it runs headless
# for a few seconds and writes a screenshot instead of opening a window, unless
# the arguments name their own screenshot or ask for something else (--help,
# --check-assets); a replay then runs to its end.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$root/build" --target voltaris
program="$root/build/program/voltaris"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "$@"
fi

# No display: what the arguments leave for this script to choose.
own_shot=yes
own_frames=yes
for arg in "$@"; do
  case "$arg" in
    --help | -h | --check-assets | --screenshot | --screenshot=*) own_shot=no ;;
    --frames | --frames=* | --replay | --replay=*) own_frames=no ;;
  esac
done
if [ "$own_shot" = no ]; then
  exec "$program" --headless "$@"
fi
extra=()
[ "$own_frames" = yes ] && extra=(--frames 300)
shot="$root/build/voltaris-screenshot.png"
rm -f "$shot"
echo "play: no display found (DISPLAY and WAYLAND_DISPLAY are unset); running headless"
status=0
"$program" --headless "${extra[@]}" --screenshot "$shot" "$@" || status=$?
# Named only once it is there: a run that stopped early wrote none.
if [ -f "$shot" ]; then
  echo "play: screenshot in $shot"
fi
exit "$status"
