#!/usr/bin/env bash
# Every C++ file of the tree is as the pinned clang-format (tests/tools/format/package.json) writes it with
# the tree's .clang-format: one verdict on every release, whatever clang-format the system has. A file it
# would change fails, named with its first differing line. Without the formatter installed it fails in the
# tests' own trees (required) and is skipped elsewhere (a source package's tests, which carry no node_modules).
# Usage: format-test.sh SOURCE-DIR NODE required|optional
set -uo pipefail
cd "$1" || exit 1
node=$2
checker=tests/tools/format
if [ ! -d "$checker/node_modules/@wasm-fmt/clang-format" ]; then
  echo "the formatter is not installed: (cd $checker && npm ci), as tools/run-tests does"
  [ "$3" = required ] && exit 1
  exit 77
fi
if [ -d .git ] || [ -f .git ]; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . \( -path './build*' -o -name node_modules \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
[ "${#files[@]}" -gt 0 ] || { echo "FAIL: no C++ file found in $1"; exit 1; }
exec "$node" "$checker/format-check.mjs" .clang-format "${files[@]}"
