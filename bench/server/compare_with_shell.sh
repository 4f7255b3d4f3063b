#!/usr/bin/env bash
# The manifest report on a demo database: "quintara-host sql" (front end, engine,
# text output) against its translated SQLite text in the sqlite3 shell with the
# engine's functions loaded. Prints the best of three runs of each (CPU time)
# and the engine's overhead.
#   bench/server/compare_with_shell.sh [BUILD_DIR]   (QUINTARA_BENCH_SCALE, default 100)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BUILD="${1:-$ROOT/build-release}"
SCALE="${QUINTARA_BENCH_SCALE:-100}"
HOST="$BUILD/host/quintara-host"
EXT="$BUILD/server/libquintara_sqlite_ext"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# The report's statement as the manifest window sends it: its ordering appended.
SQL="$ROOT/module/loading_manifest/sql"
REPORT="$WORK/manifest-report.sql"
cat "$SQL/Q_Relatorio.sql" "$SQL/OrdenacaoRelatorio.sql" > "$REPORT"

"$HOST" init-db "$WORK/bench.db" --demo --scale "$SCALE" >/dev/null
# The marked manifests live in the session's own IN-list table, so each run
# marks every manifest first, in its own session, then runs the report.
MARK="insert into orvik.clausula_in (chave, numero) select 0, sequencial_romaneio from orvik_ven.romaneio"
{ echo "$MARK;"; cat "$REPORT"; } > "$WORK/report.sql"
sqlite3 "$WORK/bench.db" ".load $EXT" ".mode list" ".headers off" \
  "select quintara_translate('$MARK') || ';'" \
  "select quintara_translate(readfile('$REPORT')) || ';'" > "$WORK/translated.sql"

best() { # best CPU seconds (user + system) of three runs of the command; the
          # machine may be shared, so CPU time is steadier than wall-clock time
  local best=""
  for _ in 1 2 3; do
    local t
    t=$( { TIMEFORMAT='%U %S'; time "$@" >/dev/null 2>&1; } 2>&1 | awk '{print $1 + $2}')
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

engine=$(best "$HOST" sql "$WORK/bench.db" -f "$WORK/report.sql")
shell=$(best sqlite3 "$WORK/bench.db" ".load $EXT" ".read $WORK/translated.sql")
rows=$(sqlite3 "$WORK/bench.db" ".load $EXT" ".read $WORK/translated.sql" | wc -l)
echo "scale $SCALE, $rows rows"
echo "quintara-host sql: ${engine}s"
echo "sqlite3 shell:     ${shell}s"
echo "overhead:          $(echo "scale=1; ($engine - $shell) * 100 / $shell" | bc)%"
