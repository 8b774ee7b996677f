# Sourced by the real-window test scripts: a scratch directory, processes killed on exit, and the
# ok/FAIL tally that ends the script.
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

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
