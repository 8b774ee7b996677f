#!/usr/bin/env bash
# A copy started the moment the running one is killed starts, beside a busy loop that slows the kernel's
# letting go of the killed copy's lock: twenty rounds, on an X server of its own (run it under xvfb-run).
# Usage: lock-restart-test.sh GAME, from the build directory beside "リソース", under an X server started
# with -noreset.
set -uo pipefail
game=$1
# shellcheck source=../lib/window-checks.sh
source "$(dirname "$0")/../lib/window-checks.sh"
rounds=20

# A runtime directory of its own: no other test's copy meets these.
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run

# A copy that neither shows a window nor ends says how far its start got, and where it waits.
export TEPERINO_START_TRACE=1

bash -c 'while :; do :; done' &
pids+=("$!")

# Starts a copy: sets game_pid.
start_copy() {
  "$game" >"$work/$1.out" 2>"$work/$1.err" &
  game_pid=$!
  pids+=("$game_pid")
}
# Where a copy stands: each thread's state and the kernel call it waits in, and its windows, mapped or not.
where_it_stands() {  # pid
  local task
  for task in /proc/"$1"/task/*; do
    printf '%s %s in %s; ' "$(cat "$task/comm" 2>/dev/null)" "$(awk '{print $3}' "$task/stat" 2>/dev/null)" \
      "$(cat "$task/wchan" 2>/dev/null)"
  done
  printf 'windows: %s' "$(xdotool search --pid "$1" 2>/dev/null | tr '\n' ' ')"
}
shows_window() { [ -n "$(xdotool search --onlyvisible --pid "$1" 2>/dev/null)" ]; }
# Waits up to 20 s for the copy's window, or for it to end: 0 when the window shows.
window_or_exit() {
  wait_until 200 eval "shows_window $1 || exited $1"
  shows_window "$1"
}

start_copy round-0
window_or_exit "$game_pid" || { fail "the first copy: $(cat "$work/round-0.err")"; finish; }
refused=0
for ((round = 1; round <= rounds; ++round)); do
  killed=$game_pid
  kill -KILL "$killed"
  start_copy "round-$round"
  if ! window_or_exit "$game_pid"; then
    refused=$((refused + 1))
    fail "round $round: the new copy did not start: $(where_it_stands "$game_pid"); stderr: $(tr '\n' ' ' <"$work/round-$round.err")"
  fi
  wait "$killed" 2>/dev/null
done
[ "$refused" -eq 0 ] && pass "$rounds restarts right after a kill, beside a busy loop: each started"

kill -TERM "$game_pid"
wait_until 50 exited "$game_pid" || fail "the last copy did not end on SIGTERM"
finish
