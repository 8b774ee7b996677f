# shellcheck shell=bash
# Sourced after window-checks.sh and pixels.sh by the scripts that play the real game in a window ($window_id):
# the title and the start of play, each against the offscreen game's own frame.
# The window shows the title, pixel for pixel as the golden frame ($golden/title.png). Polled for the frame
# itself: a freshly mapped window is black, then white for the blank frame shown before the title.
title_shown() {
  # shellcheck disable=SC2154  # $window_id and $golden are the sourcing script's
  capture_window "$window_id" "$work/shown.png" &&
    [ "$(differing_pixels "$work/shown.png" "$golden/title.png")" = "0" ]
}

# Play begins as the offscreen frame 0 of either background across the top left: the sky and the hit point
# bar (x < 420). Enemies come in from the right, some across the top, and take over 2 s to reach the bar, so
# a capture that a loaded machine makes seconds into play still sees it; the score beside them is left
# out. The rest of a play frame depends on the game's own random start (the enemies) and the moment Z was
# let go (the shots). make_play_strips SIM writes both strips, running the simulator beside its pictures;
# play_shown leaves the whole capture in $work/play.png.
make_play_strips() {  # sim
  local seed
  for seed in 0 4357; do  # the first draw picks evening sky for 0, blue sky for 4357
    (cd "$(dirname "$1")" && echo 0 | "$1" --seed "$seed" --screenshot 0 "$work/sim-$seed.png" >/dev/null)
    convert "$work/sim-$seed.png" -crop 420x60+0+0 +repage "$work/sim-$seed-top.png"
  done
}
play_shown() {
  local seed
  capture_window "$window_id" "$work/play.png" &&
    convert "$work/play.png" -crop 420x60+0+0 +repage "$work/play-top.png" || return 1
  for seed in 0 4357; do
    [ "$(differing_pixels "$work/play-top.png" "$work/sim-$seed-top.png")" = "0" ] && return 0
  done
  return 1
}
