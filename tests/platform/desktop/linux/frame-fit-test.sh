#!/usr/bin/env bash
# The window's frame counts in its fit: on 2560x1440 at Xft.dpi 288 a 3x window would fill the screen
# exactly, so with openbox's title bar it must open at 2x, frame and all inside the screen, centred.
# ctest runs this under xvfb-run. Usage: frame-fit-test.sh WINDOW-PROBE
set -uo pipefail
probe=$1
# shellcheck source=../../../lib/window-checks.sh
source "$(dirname "$0")/../../../lib/window-checks.sh"

openbox >"$work/openbox.log" 2>&1 &
pids+=("$!")
wait_until 50 wmctrl -m >/dev/null 2>&1 || { fail "openbox did not start: $(cat "$work/openbox.log")"; finish; }
echo "Xft.dpi: 288" | xrdb -nocpp -merge
caption="teperino-fit-$$"
launch_probe fit "$caption" || finish
find_named_window fit "$caption" || finish
read -r x y w h < <(xwininfo -id "$window_id" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
  /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
read -r left right top bottom < <(xprop -id "$window_id" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')
if [ "${w}x$h" = 1280x960 ]; then
  pass "the frame would not fit at 3x: a 1280x960 window"
else
  fail "window ${w}x$h"
fi
if [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + w + right)) -le 2560 ] && [ $((y + h + bottom)) -le 1440 ]; then
  pass "frame and window inside the screen: $((x - left)),$((y - top)) to $((x + w + right)),$((y + h + bottom))"
else
  fail "the frame leaves the screen: window at $x,$y, frame $left $right $top $bottom"
fi
outer_x=$((x - left))
outer_y=$((y - top))
if [ "$outer_x" -eq $(((2560 - w - left - right) / 2)) ] && [ "$outer_y" -eq $(((1440 - h - top - bottom) / 2)) ]; then
  pass "centred with its frame"
else
  fail "frame at $outer_x,$outer_y, not centred"
fi
kill -TERM "$probe_pid"
wait_until "$(exit_tenths 10)" exited "$probe_pid" || fail "SIGTERM: still running after $(exit_bound 10)"
finish
