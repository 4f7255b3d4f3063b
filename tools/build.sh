#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default build/). Extra arguments go to
# cmake; TARGETS (space-separated) limits the build to those targets.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
read -r -a targets <<<"${TARGETS:-}"
if ((${#targets[@]})); then
  cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target "${targets[@]}"
else
  cmake --build "$BUILD_DIR" --parallel "$(nproc)"
fi
