#!/usr/bin/env bash
# Installs every Debian package VOLTARIS needs to build, test and play.
# Idempotent and non-interactive: packages already present are skipped, and
# the package lists are refreshed once, only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev libcairo2-dev libvorbis-dev libogg-dev libpng-dev libfreetype-dev
  clang libclang-rt-14-dev rapidjson-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-nanum fonts-dejavu-core fonts-dotgothic16 fonttools python3 valgrind xvfb xauth
  default-jdk-headless
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
