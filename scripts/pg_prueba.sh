#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests, on a free loopback port.
#   scripts/pg_prueba.sh start DIR   -> prints the port; data and log in DIR
#   scripts/pg_prueba.sh stop DIR
# PostgreSQL refuses to run as root: the cluster runs as the `postgres` account.
set -euo pipefail
accion=${1:?start|stop}
dir=${2:?folder}
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)
como() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

case "$accion" in
start)
  mkdir -p "$dir"
  [ "$(id -u)" = 0 ] && chown postgres "$dir"
  puerto=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
  como "$bin/initdb" -D "$dir/data" -U postgres -E UTF8 --locale=C.UTF-8 -A trust >"$dir/initdb.log" 2>&1
  como "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -p $puerto -k $dir -c max_connections=200 -c fsync=off -c full_page_writes=off -c synchronous_commit=off" start >/dev/null
  como "$bin/psql" -h 127.0.0.1 -p "$puerto" -U postgres -d postgres -qc \
      "CREATE ROLE sysdba LOGIN SUPERUSER PASSWORD 'quintarol'" >/dev/null
  echo "$puerto"
  ;;
stop)
  [ -d "$dir/data" ] && como "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
  ;;
esac
