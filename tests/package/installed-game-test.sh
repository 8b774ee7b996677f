#!/usr/bin/env bash
# An installed game started from a directory of its own, as a player starts it from the menu: it draws
# the title pixel for pixel as the golden frame, finds its pictures for the play screen, and Escape
# quits with 0.
# Usage: installed-game-test.sh GAME SIM GOLDEN-DIR, on an X server (run it under xvfb-run); SIM is the
# built teperino-sim, beside the build's own pictures.
set -uo pipefail
game=$1
sim=$(readlink -f "$2")
golden=$3
# shellcheck source=../lib/window-checks.sh
source "$(dirname "$0")/../lib/window-checks.sh"

hold_key() {  # keys are sampled once a frame
  xdotool keydown "$1"
  sleep 0.3
  xdotool keyup "$1"
}
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

mkdir "$work/elsewhere"
(cd "$work/elsewhere" && exec "$game") >"$work/out" 2>"$work/err" &
game_pid=$!
pids+=("$game_pid")
window_id=$(timeout 15 xdotool search --sync --onlyvisible --pid "$game_pid" | head -1)
if [ -z "$window_id" ]; then
  fail "no window appeared: $(cat "$work/err")"
  finish
fi
sleep 0.5  # a few frames on screen

import -window "$window_id" "$work/title.png"
n=$(differing_pixels "$work/title.png" "$golden/title.png")
[ "$n" = "0" ] && pass "title from $work/elsewhere matches the golden frame" || fail "title: $n pixels differ"
# The menu matches the entry to the window by its class.
wm_class=$(xprop -id "$window_id" WM_CLASS)
grep -q '"teperino"' <<<"$wm_class" && pass "window class: $wm_class" || fail "window class: $wm_class"

# The title is text alone; the play screen's sky and bar are pictures. Its top strip is frame 0 of the
# offscreen play screen, on the evening sky (seed 0) or the blue one (seed 4357).
hold_key z
sleep 0.3
import -window "$window_id" -crop 400x60+0+0 +repage "$work/play-top.png"
matched=no
for seed in 0 4357; do
  (cd "$(dirname "$sim")" && echo 0 | "$sim" --seed "$seed" --screenshot 0 "$work/sim-$seed.png" >/dev/null)
  convert "$work/sim-$seed.png" -crop 400x60+0+0 +repage "$work/sim-$seed-top.png"
  [ "$(differing_pixels "$work/play-top.png" "$work/sim-$seed-top.png")" = "0" ] && matched=yes
done
[ "$matched" = yes ] && pass "play screen drawn with the installed pictures" || fail "play screen lacks its pictures"

hold_key Escape
code=timeout
for ((i = 0; i < 100; ++i)); do
  kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid"; code=$?; break; }
  sleep 0.1
done
[ "$code" = "0" ] && pass "Escape: exit 0" || fail "Escape: exit $code"
[ ! -s "$work/err" ] || fail "stderr: $(cat "$work/err")"

finish
