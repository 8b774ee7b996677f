#!/usr/bin/env bash
# One copy a user, not a machine: two users on two X servers each run a copy, and another user holding
# the name the lock once had (an abstract socket) blocks nobody. Needs root, to make and be the other user.
# Usage: per-user-lock-test.sh GAME, from the build directory beside "リソース". Exit 77: skipped.
set -uo pipefail
game=$1
# shellcheck source=../window-checks.sh
source "$(dirname "$0")/../window-checks.sh"

if [ "$(id -u)" -ne 0 ] || ! command -v runuser >/dev/null || ! command -v useradd >/dev/null; then
  echo "skipped: needs root, runuser and useradd"
  exit 77
fi
other=teperino-other
id "$other" >/dev/null 2>&1 || useradd --system --no-create-home --shell /bin/sh "$other" ||
  { echo "cannot create user $other" >&2; exit 1; }
other_uid=$(id -u "$other")
# runuser's children outlive a killed runuser: end everything the other user runs.
trap 'pkill -KILL -U "$other"; cleanup' EXIT

# A copy of the game every user can reach, whatever the permissions of the build tree.
chmod 755 "$work"
cp "$game" "$work/teperino"
cp -r リソース "$work/"
chmod -R a+rX "$work"

# X servers of our own, open to every local user (-ac), on free display numbers: sets display.
start_server() {
  local fifo="$work/displayfd-$1" number=""
  mkfifo "$fifo"
  Xvfb -displayfd 3 -ac -nolisten tcp -noreset -screen 0 1024x768x24 3>"$fifo" >/dev/null 2>&1 &
  pids+=("$!")
  read -r -t 10 number <"$fifo"
  display=":$number"
  [ -n "$number" ] || { echo "Xvfb did not start" >&2; exit 1; }
}
start_server a
display_a=$display
start_server b
display_b=$display

# Starts a copy as user $1 on display $2: sets game_pid (of runuser or the game itself).
start_as() {
  local user=$1 display=$2 name=$3
  if [ "$user" = root ]; then
    (cd "$work" && exec env -u XDG_RUNTIME_DIR DISPLAY="$display" ./teperino) >"$work/$name.out" 2>"$work/$name.err" &
  else
    (cd "$work" && exec runuser -u "$user" -- env -i PATH=/usr/bin:/bin DISPLAY="$display" ./teperino) \
      >"$work/$name.out" 2>"$work/$name.err" &
  fi
  game_pid=$!
  pids+=("$game_pid")
}
# True when a window of the game shows on the display within 10 s.
shows_window() { DISPLAY=$1 timeout 10 xdotool search --sync --onlyvisible --class '^teperino$' >/dev/null; }
running() { kill -0 "$1" 2>/dev/null; }
# Ends the copy started as $1: the game itself, or the game runuser started.
stop_copy() {
  pkill -TERM -P "$1" 2>/dev/null
  kill -TERM "$1" 2>/dev/null
  for ((i = 0; i < 50; ++i)); do running "$1" || break; sleep 0.1; done
}

# Two users, two desktops, a copy each.
start_as root "$display_a" root
root_pid=$game_pid
start_as "$other" "$display_b" other
other_pid=$game_pid
if shows_window "$display_a" && shows_window "$display_b" && running "$root_pid" && running "$other_pid"; then
  pass "two users on two displays each run a copy"
else
  fail "two users: root's copy: $(cat "$work/root.err"); the other's: $(cat "$work/other.err")"
fi
# Each user still gets one copy only.
(cd "$work" && DISPLAY="$display_a" timeout 10 env -u XDG_RUNTIME_DIR ./teperino) >/dev/null 2>"$work/second.err"
code=$?
[ "$code" -eq 255 ] && grep -q "another copy" "$work/second.err" && pass "the same user's second copy: exit 255" ||
  fail "the same user's second copy: exit $code, $(cat "$work/second.err")"
stop_copy "$root_pid"
stop_copy "$other_pid"

# Another user squats on the abstract socket name the lock used to be; our copy starts regardless.
runuser -u "$other" -- python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(b"\0teperino:" + "テペリノ".encode())
print("bound", flush=True)
time.sleep(60)
' >"$work/squat.out" 2>&1 &
pids+=("$!")
for ((i = 0; i < 50; ++i)); do grep -q bound "$work/squat.out" && break; sleep 0.1; done
grep -q bound "$work/squat.out" || fail "the squatter could not bind: $(cat "$work/squat.out")"
start_as root "$display_a" squatted
if shows_window "$display_a" && running "$game_pid"; then
  pass "another user holding the old lock name blocks nothing"
else
  fail "blocked by another user's socket: $(cat "$work/squatted.err")"
fi
stop_copy "$game_pid"

# The fallback lock directory of uid $other_uid is this user's alone.
dir="/tmp/teperino-$other_uid"
[ "$(stat -c '%U %a' "$dir" 2>/dev/null)" = "$other 700" ] && pass "$dir is private to $other" ||
  fail "$dir: $(stat -c '%U %a' "$dir" 2>&1)"

finish
