#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded databases when absent
# and starts the program on them. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
scripts/bases.sh
raiz=$(pwd)
export ODBCSYSINI="$raiz/var/odbc" ODBCINI="$raiz/var/odbc/odbc.ini"
cd var
exec "$raiz/build/app/carvant" "$@"
