#!/usr/bin/env bash
# Builds everything (game, tools, assets, tests) and runs all tests.
# Usage: scripts/test.sh [extra ctest arguments]
#   BUILD_DIR      build folder (default: build)
#   BUILD_TYPE     CMake build type (default: RelWithDebInfo)
#   CMAKE_ARGS     extra configure arguments (e.g. -DVOLTARIS_SANITIZE=ON)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build_dir=${BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j "$jobs"
cd "$build_dir"
ctest --output-on-failure -j "$jobs" --timeout 600 "$@"
