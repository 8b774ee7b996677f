#!/usr/bin/env bash
# Every shell script of the tree, found by its name (*.sh) or its first line, passes shellcheck with no
# finding at all, notes included; .shellcheckrc at the top says what is left out and why.
# Usage: shellcheck-scripts.sh SHELLCHECK SOURCE-DIR
set -euo pipefail
shellcheck=$1
cd "$2"
scripts=()
while IFS= read -r -d '' file; do
  case $file in
    *.sh) scripts+=("$file") ;;
    *) head -n 1 "$file" | grep -qE '^#!.*[/ ](ba)?sh( |$)' && scripts+=("$file") ;;
  esac
done < <(find . \( -path ./.git -o -path './build*' -o -path ./out -o -name node_modules \) -prune -o -type f -print0)
[ ${#scripts[@]} -gt 0 ] || { echo "no scripts found under $PWD" >&2; exit 1; }
if "$shellcheck" "${scripts[@]}"; then
  echo "shellcheck: ${#scripts[@]} scripts, no findings"
else
  exit 1
fi
