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
# shellcheck source=../lib/pixels.sh
source "$(dirname "$0")/../lib/pixels.sh"
# shellcheck source=../lib/game-screens.sh
source "$(dirname "$0")/../lib/game-screens.sh"
# A lock directory of the test's own: a copy the user runs meanwhile must not count as "another copy".
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The title is text alone; the play screen's sky and bar are pictures, which the start of play shows.
make_play_strips "$sim"

mkdir "$work/elsewhere"
(cd "$work/elsewhere" && exec "$game") >"$work/out" 2>"$work/err" &
game_pid=$!
pids+=("$game_pid")
if ! visible_window 150 --pid "$game_pid"; then
  fail "no window appeared: $(cat "$work/err")"
  finish
fi

if wait_until 50 title_shown; then
  pass "title from $work/elsewhere matches the golden frame"
else
  fail "title: $(differing_pixels "$work/shown.png" "$golden/title.png") pixels differ"
fi
# The menu matches the entry to the window by its class.
wm_class=$(xprop -id "$window_id" WM_CLASS)
if grep -q '"teperino"' <<<"$wm_class"; then
  pass "window class: $wm_class"
else
  fail "window class: $wm_class"
fi

if hold_until 50 z play_shown; then
  pass "play screen drawn with the installed pictures"
else
  fail "play screen lacks its pictures"
fi

hold_until 100 Escape exited "$game_pid"
wait_exit 10 "$game_pid"
if [ "$exit_code" = "0" ]; then
  pass "Escape: exit 0"
else
  fail "Escape: exit $exit_code"
fi
[ ! -s "$work/err" ] || fail "stderr: $(cat "$work/err")"

finish
