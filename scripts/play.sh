#!/usr/bin/env bash
# Builds the game and starts it: one portrait window, the game saved when it is closed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target tovrelune
exec build/app/tovrelune
