#!/usr/bin/env bash
# tools/lib/deb-src-entries on the apt setups of the releases the README names: Debian 12's deb822 file with
# its snapshot comments, Ubuntu 24.04's ubuntu.sources, Ubuntu 22.04's one-line sources.list with options
# in both spellings, unstable's sources.list (its codename, forky, is not its suite's name, sid); other
# archives' entries (a PPA of another release, a vendor's suite named after the
# release, nodesource) never get a twin.
# Usage: deb-src-entries-test.sh DEB-SRC-ENTRIES
set -uo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../lib/tally.sh
source "$(dirname "$0")/../lib/tally.sh"

# Lays out an apt directory: setup NAME, then FILE CONTENT pairs.
setup() {
  local dir=$work/$1
  shift
  mkdir -p "$dir/sources.list.d"
  while [ $# -gt 0 ]; do
    printf '%s\n' "$2" >"$dir/$1"
    shift 2
  done
}
# Checks what the tool prints: expect CASE FORM RELEASE EXPECTED.
expect() {
  local actual
  actual=$("$tool" "$2" "$3" "$work/$1")
  if [ "$actual" = "$4" ]; then
    pass "$1, $2 for $3"
  else
    fail "$1, $2 for $3:"$'\n'"$(diff <(echo "$4") <(echo "$actual"))"
  fi
}

setup debian-12 sources.list.d/debian.sources 'Types: deb
# http://snapshot.debian.org/archive/debian/20250520T000000Z
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' \
  sources.list.d/nodesource.sources 'Types: deb
URIs: https://deb.nodesource.com/node_20.x
Suites: nodistro
Components: main' \
  sources.list.d/cloud.list 'deb https://packages.cloud.google.com/apt cloud-sdk-bookworm main'
expect debian-12 sources bookworm 'Types: deb-src
# http://snapshot.debian.org/archive/debian/20250520T000000Z
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'
expect debian-12 list bookworm ''

setup ubuntu-24.04 sources.list.d/ubuntu.sources 'Types: deb
URIs: http://archive.ubuntu.com/ubuntu/
Suites: noble noble-updates noble-backports
Components: main restricted universe multiverse
Signed-By: /usr/share/keyrings/ubuntu-archive-keyring.gpg

Types: deb
URIs: http://security.ubuntu.com/ubuntu/
Suites: noble-security
Components: main restricted universe multiverse
Signed-By: /usr/share/keyrings/ubuntu-archive-keyring.gpg'
expect ubuntu-24.04 sources noble 'Types: deb-src
URIs: http://archive.ubuntu.com/ubuntu/
Suites: noble noble-updates noble-backports
Components: main restricted universe multiverse
Signed-By: /usr/share/keyrings/ubuntu-archive-keyring.gpg

Types: deb-src
URIs: http://security.ubuntu.com/ubuntu/
Suites: noble-security
Components: main restricted universe multiverse
Signed-By: /usr/share/keyrings/ubuntu-archive-keyring.gpg'
expect ubuntu-24.04 sources jammy ''

setup ubuntu-22.04 sources.list '# deb cdrom:[Ubuntu 22.04 LTS _Jammy Jellyfish_]/ jammy main restricted
deb http://archive.ubuntu.com/ubuntu/ jammy main restricted
# deb-src http://archive.ubuntu.com/ubuntu/ jammy main restricted
deb [arch=amd64 signed-by=/usr/share/keyrings/ubuntu-archive-keyring.gpg] http://archive.ubuntu.com/ubuntu/ jammy-updates main universe
deb [ arch=amd64 ] http://security.ubuntu.com/ubuntu jammy-security main' \
  sources.list.d/ppa.list 'deb http://ppa.launchpad.net/someone/tools/ubuntu focal main'
expect ubuntu-22.04 list jammy 'deb-src http://archive.ubuntu.com/ubuntu/ jammy main restricted
deb-src [arch=amd64 signed-by=/usr/share/keyrings/ubuntu-archive-keyring.gpg] http://archive.ubuntu.com/ubuntu/ jammy-updates main universe
deb-src [ arch=amd64 ] http://security.ubuntu.com/ubuntu jammy-security main'
expect ubuntu-22.04 sources jammy ''

setup debian-unstable sources.list 'deb http://deb.debian.org/debian sid main'
expect debian-unstable list forky,sid,unstable 'deb-src http://deb.debian.org/debian sid main'
expect debian-unstable list forky ''

finish
