#!/usr/bin/env bash
# The window under fluxbox on a 1366x768 laptop screen: fluxbox adds its title bar to the window's inside
# when asked to move it, and gives it back a few pixels larger after full screen; the inside must stay
# 640x480 through five full-screen round trips. Full screen there fills the height, sharp-bilinear, since
# 1x would leave 37.5 % of it black. ctest runs this under xvfb-run. Usage: fluxbox-test.sh WINDOW-PROBE
# With TEPERINO_TEST_SHOTS naming a folder, the screens a reader would look at are saved there.
set -uo pipefail
probe=$1
# shellcheck source=../../../lib/window-checks.sh
source "$(dirname "$0")/../../../lib/window-checks.sh"
# shellcheck source=../../../lib/pixels.sh
source "$(dirname "$0")/../../../lib/pixels.sh"

command -v fluxbox >/dev/null || { fail "fluxbox is not installed (tools/install-deps --tests)"; finish; }
export HOME="$work/home"  # fluxbox writes its first configuration there
mkdir -p "$HOME"
fluxbox >"$work/fluxbox.log" 2>&1 &
pids+=("$!")
wait_until 100 wmctrl -m >/dev/null 2>&1 || { fail "fluxbox did not start: $(cat "$work/fluxbox.log")"; finish; }

inside() { xwininfo -id "$window_id" 2>/dev/null | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
# The inside has been this size for five looks in a row, a fifth of a second apart: fluxbox's own resize
# comes a moment after the window maps, and the game's answer a moment after that.
settled_at() {
  local looks
  for ((looks = 0; looks < 5; ++looks)); do
    [ "$(inside)" = "$1" ] || return 1
    sleep 0.2
  done
}
screen="$work/screen.png"
box() { convert "$screen" -trim -format '%wx%h%O' info: 2>/dev/null; }
# The frame sampled up 2x, then smoothed down to 1024x768: what sharp-bilinear shows, near enough to tell a
# wrong picture from a right one; the GL and software renderers' smoothing differ from ImageMagick's a little.
convert_expected() { convert "$work/flux.png" -sample 200% -resize 1024x768! "$work/fill-expected.png"; }
filled() {
  import -window root "$screen" 2>/dev/null && [ "$(box)" = "1024x768+171+0" ] &&
    convert "$screen" -crop 1024x768+171+0 +repage "$work/fill-shown.png" &&
    [ "$(compare -metric RMSE "$work/fill-shown.png" "$work/fill-expected.png" null: 2>&1 |
      sed 's/.*(\(.*\))/\1/' | awk '{ print ($1 < 0.05) }')" = 1 ]
}

caption="teperino-fluxbox-$$"
if launch_probe flux "$caption" && find_named_window flux "$caption"; then
  convert_expected
  if wait_until 50 settled_at 640x480; then
    pass "at the start: the inside is 640x480"
  else
    fail "at the start: the inside is $(inside), not 640x480"
  fi
  for round in 1 2 3 4 5; do
    xdotool windowactivate --sync "$window_id" 2>/dev/null
    if ! hold_until 50 F11 filled; then
      fail "round $round: full screen shows '$(box)', not the frame filling 1024x768+171+0"
      break
    fi
    [ "$round" = 1 ] && cp "$screen" "$work/full-screen.png"
    if ! hold_until 50 F11 settled_at 640x480; then
      fail "round $round: back from full screen, the inside did not stay 640x480 for a second (now $(inside))"
      break
    fi
    [ "$round" = 5 ] && pass "five full-screen round trips: the frame filled the height, and the inside came back 640x480 each time"
  done
  # The frame as drawn offscreen, pixel for pixel, after the round trips.
  capture_window "$window_id" "$work/after.png" || fail "the window could not be captured"
  n=$(differing_pixels "$work/after.png" "$work/flux.png")
  if [ "$n" = 0 ]; then
    pass "after the round trips: the frame pixel for pixel"
  else
    fail "after the round trips: $n pixels differ"
  fi
  if [ -n "${TEPERINO_TEST_SHOTS:-}" ]; then
    import -window root "$TEPERINO_TEST_SHOTS/fluxbox-after-five-round-trips.png"
    cp "$work/full-screen.png" "$TEPERINO_TEST_SHOTS/full-screen-1366x768.png" 2>/dev/null
  fi
  kill -TERM "$probe_pid"
  if wait_exit "$(exit_tenths 10)" "$probe_pid" && [ "$exit_code" = 0 ]; then
    pass "SIGTERM: exit 0"
  else
    fail "SIGTERM: exit $exit_code"
  fi
fi
finish
