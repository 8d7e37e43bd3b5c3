#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ -x build/app/tovrelune ]; then
  exec build/app/tovrelune
fi
echo "Built. The game window comes with a later milestone; run scripts/run-tests.sh to exercise the model."
