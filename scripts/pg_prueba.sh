#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests, on a free loopback port.
#   scripts/pg_prueba.sh start DIR   -> prints the port; data and log in DIR
#   scripts/pg_prueba.sh stop DIR
# PostgreSQL refuses to run as root: the cluster runs as the `postgres` account.
set -euo pipefail
accion=${1:?start|stop}
dir=${2:?folder}
falta() { echo "pg_prueba.sh: $*" >&2; exit 1; }
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
[ -n "$bin" ] || falta "no hay un servidor PostgreSQL instalado (/usr/lib/postgresql/*/bin). Instálelo con: apt-get install postgresql (o scripts/setup.sh --pruebas)."
como() { "$@"; }
if [ "$(id -u)" = 0 ]; then
  # As root the cluster runs as the postgres account, through runuser; a
  # root login without /sbin on its PATH still has it there.
  runuser=$(command -v runuser || true)
  for d in /usr/sbin /sbin; do
    [ -z "$runuser" ] && [ -x "$d/runuser" ] && runuser=$d/runuser
  done
  [ -n "$runuser" ] || falta "falta el programa runuser, con el que root arranca PostgreSQL como la cuenta postgres. Está en el paquete util-linux: apt-get install util-linux (o ejecute como un usuario que no sea root)."
  id postgres >/dev/null 2>&1 || falta "no existe la cuenta postgres, con la que corre el servidor. La crea el paquete postgresql: apt-get install postgresql."
  como() { "$runuser" -u postgres -- "$@"; }
fi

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
