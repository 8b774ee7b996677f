#!/usr/bin/env bash
# Every C++ file of the tree is as Debian's clang-format writes it with the tree's .clang-format. A file it
# would change fails, named with the lines. Usage: format-test.sh SOURCE-DIR
set -uo pipefail
cd "$1" || exit 1
format=$(command -v clang-format-14 || command -v clang-format) || { echo "clang-format is not installed: skipped"; exit 77; }
if [ -d .git ] || [ -f .git ]; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . \( -path './build*' -o -name node_modules \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
[ "${#files[@]}" -gt 0 ] || { echo "FAIL: no C++ file found in $1"; exit 1; }
if "$format" --dry-run -Werror "${files[@]}"; then
  echo "ok: ${#files[@]} files as $("$format" --version | head -n 1) writes them"
else
  echo "FAIL: reformat with: $format -i FILE (the style is .clang-format)"
  exit 1
fi
