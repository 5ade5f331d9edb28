#!/usr/bin/env bash
# Configures and builds (Release) into build/: the targets given as arguments,
# everything (program, tests, benchmarks) without arguments. Says what it is
# building, and nothing when everything is up to date. The first build's
# figure (README): rm -rf build && CCACHE_DISABLE=1 /usr/bin/time scripts/build.sh carvant
# gave 458 processor-seconds (user + sys) from a clean clone; the whole build
# (no target) 1,514.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
objetivos=()
for t in "$@"; do objetivos+=(--target "$t"); done
if [ $# -gt 0 ]; then
  hecho=build/app/carvant
  primera="Compilando el programa por primera vez: unos 4 minutos en un equipo de 2 núcleos libres, 1 a 2 en uno de 8, más en uno ocupado..."
else
  hecho=build/tests/test_app
  primera="Compilando el programa, las pruebas y los benchmarks por primera vez: unos 13 minutos en un equipo de 2 núcleos libres, 3 a 4 en uno de 8, más en uno ocupado..."
fi
aviso="Compilando lo que cambió..."
[ -e "$hecho" ] || aviso=$primera

# ninja's lines, without the ones of a build that had nothing to do; the
# aviso before the first step. On a terminal the steps overwrite each other.
muestro() {
  local linea dicho=0 paso=0
  while IFS= read -r linea; do
    case "$linea" in
      "ninja: no work to do." | *"Re-checking globbed directories..." | *"Re-running CMake..." | "-- "*) continue ;;
    esac
    if [ $dicho = 0 ]; then
      echo "$aviso"
      dicho=1
    fi
    if [ -t 1 ] && [[ "$linea" =~ ^\[[0-9]+/[0-9]+\]\  ]]; then
      printf '\r\033[K%s' "${linea:0:$(($(tput cols 2>/dev/null || echo 100) - 1))}"
      paso=1
    else
      [ $paso = 1 ] && echo
      paso=0
      echo "$linea"
    fi
  done
  if [ $paso = 1 ]; then echo; fi
}

cmake --build build -j"$(nproc)" "${objetivos[@]}" 2>&1 | muestro
