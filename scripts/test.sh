#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL cluster on a
# free loopback port, runs every test with ctest and stops the cluster.
set -euo pipefail
cd "$(dirname "$0")/.."
raiz=$(pwd)
# Every include names its file from the source root; one that climbs out of
# its folder hides which library it reaches into.
if salen=$(grep -rn --include='*.cpp' --include='*.h' '#include "\.\./' \
        app bench core documents masterdata messaging platform printing security tests 2>/dev/null); then
    echo "Inclusiones que salen de su carpeta (use la ruta desde la raíz):" >&2
    echo "$salen" >&2
    exit 1
fi
scripts/setup.sh --pruebas
# The tree stays as the formatter leaves it (.clang-format at the root).
fuentes=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find app bench core documents masterdata messaging platform printing security tests -name '*.cpp' -o -name '*.h')
if ! fuera=$(echo "$fuentes" | xargs clang-format --dry-run --Werror 2>&1 >/dev/null); then
    echo "Archivos fuera del formato del proyecto:" >&2
    echo "$fuera" | grep -oE '^[^ :]+\.(cpp|h):[0-9]+:[0-9]+:' | cut -d: -f1 | sort -u >&2
    echo "Para corregirlos: clang-format -i <archivos> (desde la raíz del proyecto)." >&2
    exit 1
fi
scripts/build.sh
pgdir=$(mktemp -d /tmp/carvant-pg-XXXXXX)
trap '"$raiz/scripts/pg_prueba.sh" stop "$pgdir"' EXIT
DOVEZIRUV_PG_PORT=$("$raiz/scripts/pg_prueba.sh" start "$pgdir")
export DOVEZIRUV_PG_PORT
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 600
