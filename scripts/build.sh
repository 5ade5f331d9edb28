#!/usr/bin/env bash
# Configures and builds (Release) into build/: the targets given as arguments,
# everything (program, tests, benchmarks) without arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
objetivos=()
for t in "$@"; do objetivos+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${objetivos[@]}"
