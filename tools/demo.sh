#!/usr/bin/env bash
# Installs what is missing, builds the host and the module (nothing else), and
# runs the demo on them (tools/quintara-demo): the demo database, the loading
# manifests of today previewed and printed on the dot-matrix printer, and a
# Corvel mirror invoice of the day's notes, all under demo-out/ (or $OUT).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/tools/deps.sh"
BUILD_DIR="$ROOT/build" TARGETS="quintara-host Z90540_ED19420" "$ROOT/tools/build.sh" -DQUINTARA_BENCH=OFF
QUINTARA_HOST="$ROOT/build/host/quintara-host" "$ROOT/tools/quintara-demo" "${OUT:-$ROOT/demo-out}"
ls "${OUT:-$ROOT/demo-out}"/*/
