#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database and runs the main job on it.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/tools/deps.sh"
BUILD_DIR="$ROOT/build" "$ROOT/tools/build.sh"
OUT="${OUT:-$ROOT/demo-out}"
mkdir -p "$OUT"
HOST="$ROOT/build/host/quintara-host"
"$HOST" init-db "$OUT/demo.db" --demo --force
echo "demo database: $OUT/demo.db"
