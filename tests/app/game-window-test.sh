#!/usr/bin/env bash
# The built game in a real window, on an X server of its own (ctest runs this under xvfb-run).
# Usage: game-window-test.sh GAME SIM SEND-CLOSE FRAMES-DIR, from the build directory beside "リソース";
# FRAMES-DIR holds the golden frames as this build draws them offscreen (the test offscreen-frames).
set -uo pipefail
game=$1
sim=$2
send_close=$3
golden=$4
# shellcheck source=../lib/window-checks.sh
source "$(dirname "$0")/../lib/window-checks.sh"
# shellcheck source=../lib/pixels.sh
source "$(dirname "$0")/../lib/pixels.sh"
# shellcheck source=../lib/game-screens.sh
source "$(dirname "$0")/../lib/game-screens.sh"
# A lock directory of the test's own: a copy the user runs meanwhile must not count as "another copy".
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Starts the game in the background, in directory $2 (else here): sets game_pid and window_id.
start_game() {
  (cd "${2:-.}" && exec "$game" 7<&-) >"$work/$1.out" 2>"$work/$1.err" &
  game_pid=$!
  pids+=("$game_pid")
  visible_window 300 --pid "$game_pid" || { fail "$1: no window appeared: $(cat "$work/$1.err")"; kill -KILL "$game_pid"; return 1; }
  wait_until 50 title_shown ||
    { fail "$1: no title in the window: $(differing_pixels "$work/shown.png" "$golden/title.png") pixels differ"; kill -KILL "$game_pid"; return 1; }
  # No window manager runs here to give a new window the keyboard, and a killed copy's window may take the
  # focus with it: the test gives it, as a manager would, before any key.
  xdotool windowfocus "$window_id" 2>/dev/null
  wait_until 50 focused "$window_id" || fail "$1: the window never had the focus, $(xdotool getwindowfocus 2>/dev/null) had it"
}
# Why play did not show: where the keys went, and how far the window's top strip is from each sky.
play_not_shown() {  # what
  fail "$1: Z did not start play (the focus on $(xdotool getwindowfocus 2>/dev/null), window $window_id; the top strip" \
    "$(differing_pixels "$work/play-top.png" "$work/sim-0-top.png") and $(differing_pixels "$work/play-top.png" "$work/sim-4357-top.png") pixels off)"
}
# The start of play is known only across the top strip (game-screens.sh); the whole frame is compared where
# it is known, on the title and at the game's end.
make_play_strips "$sim"
# The credit lost, pixel for pixel as the offscreen golden frame. A game played with the first operator
# alone (differentiation) can never end the world, and scores too little to pass, so it ends here once ten
# formulas have got past; the check looks once a second, as that takes half a minute or so.
fail_shown() {
  sleep 0.9
  capture_window "$window_id" "$work/shown.png" &&
    [ "$(differing_pixels "$work/shown.png" "$golden/fail.png")" = "0" ]
}
# Escape, held until the game has ended (10 s at most); ends_with_0 then reads how.
quit_with_escape() { hold_until 100 Escape exited "$game_pid"; }

# No display: exit 255 at once with a one-line reason.
env -u DISPLAY -u WAYLAND_DISPLAY "$game" >"$work/nodisplay.out" 2>"$work/nodisplay.err"
code=$?
lines=$(wc -l <"$work/nodisplay.err")
if [ "$code" -eq 255 ] && [ "$lines" -eq 1 ] && grep -q "no display" "$work/nodisplay.err"; then
  pass "no display: exit 255: $(cat "$work/nodisplay.err")"
else
  fail "no display: exit $code, $lines lines on stderr"
fi

# Title, pixel for pixel as the offscreen golden frame; a second copy; Z into play; SIGTERM.
if start_game first; then
  pass "title matches the offscreen frame"
  cp "$work/shown.png" "$work/title.png"

  timeout 10 "$game" >/dev/null 2>"$work/second.err"
  code=$?
  if [ "$code" -eq 255 ]; then
    pass "second copy: exit 255: $(cat "$work/second.err")"
  else
    fail "second copy: exit $code"
  fi

  if hold_until 50 z play_shown; then
    pass "play frame's bar matches the offscreen render"
  else
    fail "play frame differs from the offscreen render"
  fi
  n=$(differing_pixels "$work/play.png" "$work/title.png")
  if [ "$n" != "0" ]; then
    pass "Z left the title"
  else
    fail "still on the title after Z"
  fi

  kill -TERM "$game_pid"
  ends_with_0 "SIGTERM during play"
fi

# A whole game in the window: Z into play, nothing more until ten formulas have got by, the credit lost shown
# whole; Escape there quits with 0.
if start_game whole; then
  hold_until 50 z play_shown || play_not_shown "whole game"
  if wait_until 120 fail_shown; then
    pass "the credit lost, after a whole game, as drawn offscreen"
    quit_with_escape
    ends_with_0 "Escape on the credit lost"
  else
    fail "whole game: no credit lost after 2 minutes: $(differing_pixels "$work/shown.png" "$golden/fail.png") pixels differ"
    kill -KILL "$game_pid" 2>/dev/null
  fi
fi

# Escape quits with 0.
if start_game escape; then
  quit_with_escape
  ends_with_0 Escape
fi

# Closing the window quits with 0.
if start_game close; then
  "$send_close" "$window_id"
  ends_with_0 "window closed"
fi

# Another client destroys the window: as good as closed, exit 0 and nothing said.
if start_game destroyed; then
  xdotool windowclose "$window_id"
  wait_exit 100 "$game_pid"
  if [ "$exit_code" = "0" ] && [ ! -s "$work/destroyed.err" ]; then
    pass "window destroyed by another client: exit 0"
  else
    fail "window destroyed: exit $exit_code, stderr: $(head -c 300 "$work/destroyed.err")"
  fi
fi

# Force-closed by the desktop (XKillClient), on the title and in play: gone within 3 s with one line, the
# lock freed so that the next round starts.
killed=0
for round in 1 2 3 4 5 6 7 8 9 10; do
  start_game "kill-$round" || { kill -KILL "$game_pid" 2>/dev/null; wait_until 30 exited "$game_pid"; continue; }
  if ((round % 2 == 0)); then
    hold_until 50 z play_shown || play_not_shown "killed client, round $round"
  fi
  xdotool windowkill "$window_id"
  wait_exit "$(exit_tenths 30)" "$game_pid"
  said=$(cat "$work/kill-$round.err")
  if [ "$exit_code" != running ] && [ "$exit_code" -ne 0 ] && [ "$said" = "teperino: display connection lost" ]; then
    killed=$((killed + 1))
  else
    fail "killed client, round $round: exit $exit_code, stderr '$said'"
    kill -KILL "$game_pid" 2>/dev/null
  fi
done
[ "$killed" -eq 10 ] && pass "killed client: gone within 3 s, ten rounds out of ten"

# A FIFO named like a picture is a missing picture: the title appears at once and Escape quits. The test
# holds the FIFO open with one byte in it, so that a loader that opened it would not wait for a writer but
# read the byte and then wait for more, and the window would never come: the byte still there once the
# title is shown says the game never read from it, whatever the machine's load.
fifo_dir="$work/fifo"
mkdir -p "$fifo_dir"
cp -r リソース "$fifo_dir/"
rm "$fifo_dir/リソース/画像/bar.png"
mkfifo "$fifo_dir/リソース/画像/bar.png"
exec 7<>"$fifo_dir/リソース/画像/bar.png"
printf x >&7
if start_game fifo "$fifo_dir"; then
  if read -r -t 0 -u 7 && read -r -n 1 -u 7 left && [ "$left" = x ]; then
    pass "FIFO among the pictures: the window came without reading from it"
  else
    fail "FIFO among the pictures: the game read from the FIFO"
  fi
  # Drawn again since: the FIFO holds nothing up once the window is there.
  if title_shown; then
    pass "FIFO among the pictures: the title as drawn offscreen"
  else
    fail "FIFO among the pictures: the title differs in $(differing_pixels "$work/shown.png" "$golden/title.png") pixels"
  fi
  if grep -q "bar.png" "$work/fifo.err"; then
    pass "the FIFO is named as not loaded"
  else
    fail "FIFO not named: $(cat "$work/fifo.err")"
  fi
  quit_with_escape
  ends_with_0 "Escape with a FIFO among the pictures"
fi

finish
