# shellcheck shell=bash
# Sourced by the test scripts: the ok/FAIL tally, and finish, which ends the script on it.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# Ends the script: 0 when nothing failed.
finish() {
  [ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
  exit 0
}
