#!/usr/bin/env bash
# The Debian package holds exactly the expected files and directories, and its pictures are the
# committed ones, byte for byte. Exits 77 (skipped) when the package has not been built.
# Usage: file-list-test.sh DEB EXPECTED-LIST IMAGES-DIR
set -uo pipefail
deb=$1
expected=$2
images=$3
[ -e "$deb" ] || { echo "no $deb: run tools/package first"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../lib/tally.sh
source "$(dirname "$0")/../lib/tally.sh"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '^/$' | LC_ALL=C sort >"$work/actual"
LC_ALL=C sort "$expected" >"$work/expected"
diff -u "$work/expected" "$work/actual" >"$work/diff" || fail "file list (- expected, + in the package):
$(tail -n +3 "$work/diff")"

dpkg-deb -x "$deb" "$work/root"
installed=$work/root/usr/share/games/teperino/リソース/画像
for picture in "$images"/*; do
  cmp -s "$picture" "$installed/$(basename "$picture")" || fail "$(basename "$picture") differs from the committed one"
done

[ "$failures" -eq 0 ] && echo "package files ok: $(wc -l <"$work/actual") entries"
finish
