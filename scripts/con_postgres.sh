#!/usr/bin/env bash
# Runs a command with DOVEZIRUV_PG_PORT naming a PostgreSQL test cluster: the
# one the test command started, or else a throwaway cluster of its own,
# stopped when the command ends. So the test of the installed program runs on
# PostgreSQL when a developer runs it alone too. Without a PostgreSQL server
# installed the command runs as it is (its PostgreSQL tests skip).
set -euo pipefail
if [ -n "${DOVEZIRUV_PG_PORT:-}" ] || ! ls -d /usr/lib/postgresql/*/bin >/dev/null 2>&1; then
  exec "$@"
fi
raiz=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d /tmp/carvant-pg-XXXXXX)
trap '"$raiz/scripts/pg_prueba.sh" stop "$dir"' EXIT
DOVEZIRUV_PG_PORT=$("$raiz/scripts/pg_prueba.sh" start "$dir")
export DOVEZIRUV_PG_PORT
"$@"
