#!/usr/bin/env bash
# Runs clang-tidy 14 with the checks of .clang-tidy over every C++ source of ours that the build
# compiles (build/compile_commands.json), headers included; any finding fails it.
# usage: scripts/run-clang-tidy.sh [REGEX]   only the sources whose path matches REGEX
#        JOBS=2 scripts/run-clang-tidy.sh   on two cores (all of them by default)
# It reads a configured build/ (scripts/run-tests.sh, or cmake -S . -B build); the whole tree
# takes about a quarter of an hour on two cores, so CI does not run it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

runner=
for candidate in run-clang-tidy-14 run-clang-tidy; do
  if command -v "$candidate" > /dev/null; then runner=$candidate; break; fi
done
tidy=
for candidate in clang-tidy-14 clang-tidy; do
  if command -v "$candidate" > /dev/null; then tidy=$candidate; break; fi
done
if [ -z "$runner" ] || [ -z "$tidy" ]; then
  echo "run-clang-tidy: clang-tidy is not installed (Debian package clang-tidy)" >&2
  exit 2
fi
if [ ! -f build/compile_commands.json ]; then
  echo "run-clang-tidy: no build/compile_commands.json; configure first: cmake -S . -B build" >&2
  exit 2
fi

# Our sources only: not the build's generated ones. The build's -Werror stays out: clang's own
# warnings then read as findings of their clang-diagnostic-* check, and fail the run as those do.
filter=${1:-^$root/(app|base|bench|engine|src|tests|tools)/}
exec "$runner" -p build -clang-tidy-binary "$(command -v "$tidy")" -j "${JOBS:-$(nproc)}" -quiet \
  -extra-arg=-Wno-error "$filter"
