#!/usr/bin/env bash
# Installs the Debian packages the project needs that are missing.
#   scripts/setup.sh            build and run
#   scripts/setup.sh --pruebas  also what the tests need
set -euo pipefail
cd "$(dirname "$0")/.."
listas=(scripts/paquetes.txt)
[ "${1:-}" = "--pruebas" ] && listas+=(scripts/paquetes_prueba.txt)
faltan=()
for p in $(cat "${listas[@]}"); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${faltan[@]}"
fi
