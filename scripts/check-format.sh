#!/usr/bin/env bash
# Checks that every tracked C++ file is laid out as .clang-format says, and names those that are not.
# usage: scripts/check-format.sh          check only (exit 1 when a file is off)
#        scripts/check-format.sh --fix    rewrite the files that are off, in place
# The layout is clang-format 14's (Debian 12's); another version may lay out a few lines otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=check
case "${1:-}" in
  "") ;;
  --fix) mode=fix ;;
  *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac

formatter=${CLANG_FORMAT:-}
if [ -z "$formatter" ]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" > /dev/null; then formatter=$candidate; break; fi
  done
fi
if [ -z "$formatter" ] || ! command -v "$formatter" > /dev/null; then
  echo "check-format: ${formatter:-clang-format} is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
version=$("$formatter" --version)
case "$version" in
  *"version 14."*) ;;
  *) echo "check-format: $version is not clang-format 14: a few lines may be laid out otherwise" >&2 ;;
esac

# The tracked sources only: nothing generated in build/, nothing a developer left untracked.
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no tracked C++ file found (not a git work tree?)" >&2
  exit 2
fi

jobs=$(nproc)
if [ "$mode" = fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$jobs" "$formatter" -i --style=file
  echo "check-format: formatted ${#files[@]} files"
  exit 0
fi

# A bad .clang-format fails here, once, rather than as every file being off.
if ! "$formatter" --style=file --dump-config > /dev/null; then
  echo "check-format: clang-format cannot read .clang-format" >&2
  exit 2
fi
# One file per call, so that the names printed by parallel calls never mix on a line.
off=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$jobs" sh -c '"$0" --dry-run -Werror --style=file "$1" > /dev/null 2>&1 || echo "$1"' \
    "$formatter" | sort)
if [ -n "$off" ]; then
  count=$(printf '%s\n' "$off" | wc -l)
  echo "check-format: $count of ${#files[@]} files are not laid out as .clang-format says:"
  printf '%s\n' "$off" | sed 's/^/  /'
  echo "See what would change with: clang-format --style=file FILE | diff FILE -"
  echo "Or run scripts/check-format.sh --fix, and look at the result before committing it."
  exit 1
fi
echo "check-format: all ${#files[@]} files are laid out as .clang-format says"
