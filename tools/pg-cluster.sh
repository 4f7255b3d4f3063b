#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests.
#
#   tools/pg-cluster.sh start DIR   initdb into DIR, start a server that listens
#                                   only on a Unix socket in DIR, create the
#                                   database "quintara" with orafce, and print
#                                   the libpq URI that reaches it
#   tools/pg-cluster.sh stop DIR    stop that server and remove DIR
#
# Run as root, the server runs as an unprivileged user (PostgreSQL refuses root).
set -euo pipefail
PG_BIN="${PG_BIN:-/usr/lib/postgresql/15/bin}"
action="${1:-}"
dir="${2:-}"
if [[ -z "$action" || -z "$dir" ]]; then
  echo "usage: $0 start|stop DIR" >&2
  exit 2
fi

as_owner() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u "$PG_USER" -- "$@"
  else
    "$@"
  fi
}

PG_USER="${PG_USER:-quintara-pg}"
if [[ $(id -u) -eq 0 ]] && ! id "$PG_USER" >/dev/null 2>&1; then
  useradd --system --no-create-home --shell /usr/sbin/nologin "$PG_USER"
fi

case "$action" in
start)
  mkdir -p "$dir"
  dir="$(cd "$dir" && pwd)"
  [[ $(id -u) -eq 0 ]] && chown "$PG_USER" "$dir"
  chmod 700 "$dir"
  as_owner "$PG_BIN/initdb" -D "$dir/data" -U quintara --auth=trust --encoding=UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; exit 1; }
# The tests' own role needs no password; every other role logs in with its
# password (the tests of a wrong password create one).
as_owner tee "$dir/data/pg_hba.conf" >/dev/null <<'HBA'
local all quintara trust
local all all scram-sha-256
HBA
  as_owner "$PG_BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off -c max_connections=40" start >/dev/null \
    || { cat "$dir/server.log" >&2; exit 1; }
  as_owner "$PG_BIN/createdb" -h "$dir" -U quintara quintara
  as_owner "$PG_BIN/psql" -h "$dir" -U quintara -d quintara -q -v ON_ERROR_STOP=1 -c "CREATE EXTENSION orafce" >/dev/null
  echo "postgresql://quintara@/quintara?host=$dir"
  ;;
stop)
  if [[ -d "$dir/data" ]]; then
    as_owner "$PG_BIN/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
