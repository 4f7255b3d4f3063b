#!/usr/bin/env bash
# Installs what is missing, checks the code's format, builds, and runs every
# test headless (the server back end's on a throwaway PostgreSQL cluster,
# tools/pg-cluster.sh); then builds again with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the tests once more (skip that pass with
# QUINTARA_NO_SANITIZE=1); last, fuzzes the SQL front end for half a minute
# with clang's libFuzzer (skip: QUINTARA_NO_FUZZ=1).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/tools/deps.sh"
# One style for the whole tree: a file that differs from .clang-format fails the run.
"$ROOT/tools/check-format.sh"
export QT_QPA_PLATFORM=offscreen
JOBS="$(nproc)"

BUILD_DIR="$ROOT/build" "$ROOT/tools/build.sh" -DQUINTARA_BENCH=OFF
# A throwaway PostgreSQL cluster for the server back end's tests, stopped
# however the tests end.
PG_DIR="$(mktemp -d "${TMPDIR:-/tmp}/quintara-pg.XXXXXX")"
trap '"$ROOT/tools/pg-cluster.sh" stop "$PG_DIR"' EXIT
QUINTARA_TEST_PG="$("$ROOT/tools/pg-cluster.sh" start "$PG_DIR")"
export QUINTARA_TEST_PG
ctest --test-dir "$ROOT/build" --output-on-failure -j "$JOBS" --timeout 600
unset QUINTARA_TEST_PG
"$ROOT/tools/pg-cluster.sh" stop "$PG_DIR"
trap - EXIT

if [[ "${QUINTARA_NO_SANITIZE:-0}" != 1 ]]; then
  BUILD_DIR="$ROOT/build-asan" BUILD_TYPE=Debug "$ROOT/tools/build.sh" -DQUINTARA_SANITIZE=ON -DQUINTARA_BENCH=OFF
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir "$ROOT/build-asan" --output-on-failure -j "$JOBS" --timeout 900 -LE no_sanitize
fi

if [[ "${QUINTARA_NO_FUZZ:-0}" != 1 ]]; then
  # The whole tree configured with clang; only the fuzz target and what it
  # links are built.
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$ROOT/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUINTARA_BENCH=OFF >/dev/null
  cmake --build "$ROOT/build-fuzz" --parallel "$JOBS" --target quintara_sql_fuzz
  ctest --test-dir "$ROOT/build-fuzz" --output-on-failure -R sql_front_end_fuzz --timeout 300
fi
