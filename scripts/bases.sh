#!/usr/bin/env bash
# Creates the embedded databases when absent: SQLite files in var/, a project-
# local odbc.ini/odbcinst.ini with the data sources "MIC" and "DNA", the
# customs reference database filled from data/dna and the operational one
# given its config01 row from data/mic. Running it again changes nothing.
#   scripts/bases.sh [CARPETA]   (default: var/ of the project)
# CARVANT_DATOS names the database builder (default build/app/carvant_datos).
set -euo pipefail
cd "$(dirname "$0")/.."
raiz=$(pwd)
var=$(mkdir -p "${1:-var}" && cd "${1:-var}" && pwd)
datos=${CARVANT_DATOS:-$raiz/build/app/carvant_datos}
mkdir -p "$var/odbc"
lib() { for f in "$@"; do [ -e "$f" ] && { echo "$f"; return; }; done; echo "$1"; }
arch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo x86_64-linux-gnu)
if [ ! -f "$var/odbc/odbcinst.ini" ]; then
  cat > "$var/odbc/odbcinst.ini" <<EOT
[SQLite3]
Description=SQLite3 ODBC Driver
Driver=$(lib /usr/lib/$arch/odbc/libsqlite3odbc.so)

[PostgreSQL Unicode]
Description=PostgreSQL ODBC driver (Unicode version)
Driver=$(lib /usr/lib/$arch/odbc/psqlodbcw.so)
EOT
fi
if [ ! -f "$var/odbc/odbc.ini" ]; then
  cat > "$var/odbc/odbc.ini" <<EOT
[MIC]
Description=Doveziruv - base operativa
Driver=SQLite3
Database=$var/mic.db
Timeout=30000

[DNA]
Description=Doveziruv - base de referencia aduanera
Driver=SQLite3
Database=$var/dna.db
Timeout=30000
EOT
fi
export ODBCSYSINI="$var/odbc" ODBCINI="$var/odbc/odbc.ini"
# A database is built in a file of its own and put in place only when complete,
# so a run that stops half-way leaves nothing that a later run would keep.
creo() {
  [ -f "$var/$1.db" ] && return
  rm -f "$var/$1.db.nueva" "$var/$1.db.nueva-wal" "$var/$1.db.nueva-shm" "$var/$1.db.nueva-journal"
  "$datos" --archivo "$var/$1.db.nueva" "data/$1"
  mv "$var/$1.db.nueva" "$var/$1.db"
}
creo dna
creo mic
