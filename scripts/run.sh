#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded databases when absent
# and starts the program on them. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Only the program and its database builder: the tests and benchmarks are
# built by scripts/test.sh.
scripts/build.sh carvant carvant_datos
scripts/bases.sh
raiz=$(pwd)
export ODBCSYSINI="$raiz/var/odbc" ODBCINI="$raiz/var/odbc/odbc.ini"
# Machine-wide settings (the messaging type): a file of this installation that
# every user of its folder's group can write; the system's defaults in
# /etc/xdg stay underneath it.
equipo="$raiz/var/equipo"
if [ ! -f "$equipo/Velantrix/carvant.conf" ]; then
  mkdir -p "$equipo/Velantrix"
  : > "$equipo/Velantrix/carvant.conf"
  chmod 2775 "$equipo" "$equipo/Velantrix"
  chmod 664 "$equipo/Velantrix/carvant.conf"
fi
export VELANTRIX_CONFIG_EQUIPO="$equipo"
cd var
exec "$raiz/build/app/carvant" "$@"
