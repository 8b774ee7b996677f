#!/usr/bin/env bash
# Installs the built tree into a scratch prefix and checks the layout and the launcher.
# Usage: install-test.sh BUILD-DIR
set -uo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for f in bin/teperino libexec/teperino/teperino share/applications/teperino.desktop \
         share/icons/hicolor/128x128/apps/teperino.png; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
pictures=$(find "$prefix/share/teperino/リソース/画像" -type f 2>/dev/null | wc -l)
[ "$pictures" -eq 29 ] || fail "$pictures pictures installed, not 29"

# The launcher finds the game from anywhere; without a display the game says so and exits 255.
cd / && env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/teperino" 2>"$prefix/err"
code=$?
[ "$code" -eq 255 ] && grep -q "no display" "$prefix/err" || fail "launcher: exit $code: $(cat "$prefix/err")"

[ "$failures" -eq 0 ] && echo "install layout ok"
[ "$failures" -eq 0 ]
