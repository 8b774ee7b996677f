#!/usr/bin/env bash
# Every JavaScript file of the tree passes ESLint, pinned in tests/tools/js-lint (npm ci there; tools/run-tests
# does it), with the rules of its eslint.config.mjs. Without ESLint installed it fails in the tests' own
# trees (required) and is skipped elsewhere (a source package's tests, which carry no node_modules).
# Usage: js-lint-test.sh SOURCE-DIR NODE required|optional
set -uo pipefail
cd "$1" || exit 1
node=$2
lint=tests/tools/js-lint
eslint=$lint/node_modules/eslint/bin/eslint.js
if [ ! -f "$eslint" ]; then
  echo "ESLint is not installed: (cd $lint && npm ci), as tools/run-tests does"
  [ "$3" = required ] && exit 1
  exit 77
fi
if [ -d .git ] || [ -f .git ]; then
  mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- '*.js' '*.mjs')
else
  mapfile -d '' files < <(find . \( -path './build*' -o -name node_modules \) -prune -o \( -name '*.js' -o -name '*.mjs' \) -print0)
fi
[ "${#files[@]}" -gt 0 ] || { echo "FAIL: no JavaScript file found in $1"; exit 1; }
if "$node" "$eslint" --config "$lint/eslint.config.mjs" --max-warnings 0 "${files[@]}"; then
  echo "ok: ${#files[@]} files as ESLint $("$node" "$eslint" --version) reads them"
else
  echo "FAIL: the findings above (the rules are $lint/eslint.config.mjs)"
  exit 1
fi
