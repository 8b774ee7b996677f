# Sourced by the real-window test scripts: a scratch directory, processes killed on exit, and the
# ok/FAIL tally that ends the script.
# The user's own choice of SDL driver never reaches the tests. The sanitized run keeps Mesa out of the
# process (see tests/lsan.supp): SDL's software renderer, and no GL probe behind the window surface.
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
if [ -n "${TEPERINO_TEST_SOFTWARE_RENDERING:-}" ]; then
  export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
fi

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
