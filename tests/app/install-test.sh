#!/usr/bin/env bash
# Installs the built tree into a scratch prefix, checks the layout, and plays the installed copy from
# elsewhere: it finds its pictures beside itself, with no launcher. Run under xvfb-run.
# Usage: install-test.sh BUILD-DIR SIM FRAMES-DIR (the golden frames as this build draws them offscreen)
set -uo pipefail
build=$1
sim=$2
golden=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
# shellcheck source=../lib/tally.sh
source "$(dirname "$0")/../lib/tally.sh"

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for f in bin/teperino share/applications/io.github.teperino.Teperino.desktop \
         share/metainfo/io.github.teperino.Teperino.metainfo.xml share/man/man6/teperino.6 \
         share/icons/hicolor/scalable/apps/teperino.svg; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
for px in 16 32 48 64 128 256; do
  [ -e "$prefix/share/icons/hicolor/${px}x${px}/apps/teperino.png" ] || fail "missing the ${px}px icon"
done
pictures=$(find "$prefix/share/teperino/リソース/画像" -type f 2>/dev/null | wc -l)
[ "$pictures" -eq 29 ] || fail "$pictures pictures installed, not 29"

# Without a display the game says so and exits 255, wherever it is started.
(cd / && env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/teperino") 2>"$prefix/err"
code=$?
if [ "$code" -ne 255 ] || ! grep -q "no display" "$prefix/err"; then
  fail "no display: exit $code: $(cat "$prefix/err")"
fi

bash "$(dirname "$0")/../package/installed-game-test.sh" "$prefix/bin/teperino" "$sim" "$golden" ||
  fail "the installed game"

[ "$failures" -eq 0 ] && echo "install layout ok"
finish
