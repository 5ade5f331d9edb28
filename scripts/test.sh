#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL cluster on a
# free loopback port, runs every test with ctest and stops the cluster.
set -euo pipefail
cd "$(dirname "$0")/.."
raiz=$(pwd)
scripts/setup.sh --pruebas
scripts/build.sh
pgdir=$(mktemp -d /tmp/carvant-pg-XXXXXX)
trap '"$raiz/scripts/pg_prueba.sh" stop "$pgdir"' EXIT
DOVEZIRUV_PG_PORT=$("$raiz/scripts/pg_prueba.sh" start "$pgdir")
export DOVEZIRUV_PG_PORT
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 600
