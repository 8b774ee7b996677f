#!/usr/bin/env bash
# The Debian package as a player gets it: built by tools/package, checked by lintian (the source package
# too), appstreamcli and desktop-file-validate, its file list exact; installed with apt-get, played from a
# directory of its own under Xvfb, and its own autopkgtest run against it; then purged, leaving nothing
# of it behind. Needs root (or sudo) for apt-get.
# Usage: package-test.sh [BUILD-DIR], where BUILD-DIR holds the built teperino-sim (default: build); the
# package is built into it too.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(readlink -f "${1:-$root/build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../lib/tally.sh
source "$here/../lib/tally.sh"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
id=io.github.teperino.Teperino

"$root/tools/package" "$build" >"$work/package.log" 2>&1 || { tail -30 "$work/package.log" >&2; fail "tools/package"; finish; }
deb=$(sed -n 's/^package: //p' "$work/package.log")
pass "built $deb, $(stat -c %s "$deb") bytes"

# A checker's verdict on a file, its output shown either way, less lintian's word on running as root.
checked() {  # verdict when it passes, command...
  local verdict=$1 output status
  shift
  output=$("$@" 2>&1)
  status=$?
  if [ "$status" -eq 0 ]; then
    pass "$verdict"
  else
    fail "$* (exit $status)"
  fi
  [ -z "$output" ] || grep -v "running with root privileges" <<<"$output" || true
}

# Lintian's errors fail; its warnings and notes are shown.
checked "lintian: no errors" lintian --fail-on error --display-info "$deb"

# The source package, made from the copy of the tree tools/package makes.
version=$(cd "$root" && dpkg-parsechangelog -S Version)
mkdir "$work/source" "$work/source/teperino-$version"
"$root/tools/lib/copy-source" "$work/source/teperino-$version"
if (cd "$work/source" && dpkg-source -b "teperino-$version" >"$work/source.log" 2>&1); then
  checked "lintian on the source package: no errors" lintian --fail-on error --display-info "$work/source/teperino_$version.dsc"
else
  cat "$work/source.log" >&2
  fail "dpkg-source -b"
fi

bash "$here/file-list-test.sh" "$deb" "$here/files.txt" "$root/assets/images" || fail "file list"

dpkg-deb -x "$deb" "$work/contents"
checked "appstreamcli: valid" appstreamcli validate --no-net "$work/contents/usr/share/metainfo/$id.metainfo.xml"
checked "desktop-file-validate: valid" desktop-file-validate "$work/contents/usr/share/applications/$id.desktop"

# Installed, the game runs from anywhere; what it needs comes with it.
dpkg-query -W teperino >/dev/null 2>&1 && $sudo apt-get purge -y -qq teperino >/dev/null
$sudo apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "apt-get install"; }
dpkg-query -L teperino >"$work/owned" 2>/dev/null || fail "teperino is not installed"
[ -x /usr/games/teperino ] || fail "no /usr/games/teperino"
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  bash "$here/installed-game-test.sh" /usr/games/teperino "$build/teperino-sim" "$root/tests/app/golden" ||
  fail "the installed game"
# The package's own autopkgtests, run as Debian's CI runs them, on this machine: the installed game, and
# the headless suite built from the source package against the installed libraries.
autopkgtest "$deb" "$work/source/teperino_$version.dsc" -- null >"$work/autopkgtest.log" 2>&1
status=$?
for test_name in installed-game headless-suite; do
  if [ "$status" -eq 0 ] && grep -qE "^$test_name +PASS" "$work/autopkgtest.log"; then
    pass "autopkgtest $test_name: $(grep -m1 "^$test_name " "$work/autopkgtest.log")"
  else
    fail "autopkgtest $test_name (exit $status): $(grep -m1 "^$test_name " "$work/autopkgtest.log")"
  fi
done
[ "$status" -eq 0 ] || tail -30 "$work/autopkgtest.log" >&2

# Purged, nothing of it is left: its files are gone, and a directory stays only if another package owns it.
$sudo apt-get purge -y -qq teperino >/dev/null 2>&1 || fail "apt-get purge"
if dpkg-query -W -f='${db:Status-Status}' teperino 2>/dev/null | grep -qv not-installed; then
  fail "teperino is still known to dpkg: $(dpkg-query -W -f='${db:Status-Status}' teperino)"
fi
left=0
while IFS= read -r path; do
  [ "$path" = /. ] && continue  # dpkg's name for the root
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    dpkg-query -S "$path" >/dev/null 2>&1 && continue
  fi
  [ -e "$path" ] || [ -L "$path" ] || continue
  fail "left after purge: $path"
  left=$((left + 1))
done <"$work/owned"
[ "$left" -eq 0 ] && pass "purged: none of its $(wc -l <"$work/owned") paths left"

[ "$failures" -eq 0 ] && echo "package test ok"
finish
