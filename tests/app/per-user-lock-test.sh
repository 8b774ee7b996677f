#!/usr/bin/env bash
# One copy a user, not a machine: two users on two X servers each run a copy; another user who makes the
# lock's directory under the temporary one first blocks nobody; nor does a runtime directory of another
# user's handed over (su without -, sudo -E). Each bad directory is skipped with one line.
# Needs root, to make and be the other user.
# Usage: per-user-lock-test.sh GAME, from the build directory beside "リソース". Exit 77: skipped.
set -uo pipefail
game=$1
# shellcheck source=../lib/window-checks.sh
source "$(dirname "$0")/../lib/window-checks.sh"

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

# Starts a copy as user $1 on display $2, its output in $work/$3.*, with the environment settings that
# follow: sets game_pid (of runuser or the game itself).
start_as() {
  local user=$1 display=$2 name=$3
  shift 3
  if [ "$user" = root ]; then
    (cd "$work" && exec env -u XDG_RUNTIME_DIR DISPLAY="$display" "$@" ./teperino) >"$work/$name.out" 2>"$work/$name.err" &
  else
    (cd "$work" && exec runuser -u "$user" -- env -i PATH=/usr/bin:/bin DISPLAY="$display" "$@" ./teperino) \
      >"$work/$name.out" 2>"$work/$name.err" &
  fi
  game_pid=$!
  pids+=("$game_pid")
}
# True when a window of the game shows on the display within 10 s.
shows_window() { DISPLAY=$1 visible_window 100 --class '^teperino$'; }
running() { kill -0 "$1" 2>/dev/null; }
# Ends the copy started as $1: the game itself, or the game runuser started.
stop_copy() {
  pkill -TERM -P "$1" 2>/dev/null
  kill -TERM "$1" 2>/dev/null
  wait_until 50 exited "$1"
}
# True when the copy said exactly one line about its lock directories, and it names the directory.
skipped_once() {  # err-file directory
  [ "$(grep -c 'for the lock' "$1")" -eq 1 ] && grep -qF "not using $2 for the lock" "$1"
}

# Temporary directories of our own, open to all as /tmp is, so that no other copy of root's on this
# machine meets these; homes of our own for root.
tmp=$work/tmp
squat_tmp=$work/squat-tmp
mkdir -m 1777 "$tmp" "$squat_tmp"
mkdir -m 700 "$work/root-home" "$work/root-run"

# Two users, two desktops, a copy each.
start_as root "$display_a" root TMPDIR="$tmp"
root_pid=$game_pid
start_as "$other" "$display_b" other
other_pid=$game_pid
if shows_window "$display_a" && shows_window "$display_b" && running "$root_pid" && running "$other_pid"; then
  pass "two users on two displays each run a copy"
else
  fail "two users: root's copy: $(cat "$work/root.err"); the other's: $(cat "$work/other.err")"
fi
# Each user still gets one copy only.
(cd "$work" && DISPLAY="$display_a" TMPDIR="$tmp" timeout 10 env -u XDG_RUNTIME_DIR ./teperino) \
  >/dev/null 2>"$work/second.err"
code=$?
if [ "$code" -eq 255 ] && grep -q "another copy" "$work/second.err"; then
  pass "the same user's second copy: exit 255"
else
  fail "the same user's second copy: exit $code, $(cat "$work/second.err")"
fi
stop_copy "$root_pid"
stop_copy "$other_pid"

# The fallback lock directory of uid $other_uid is this user's alone.
dir="/tmp/teperino-$other_uid"
if [ "$(stat -c '%U %a' "$dir" 2>/dev/null)" = "$other 700" ]; then
  pass "$dir is private to $other"
else
  fail "$dir: $(stat -c '%U %a' "$dir" 2>&1)"
fi

# The other user squats on root's lock directory under the temporary one, before root's copy starts.
runuser -u "$other" -- mkdir -m 700 "$squat_tmp/teperino-0" ||
  fail "the squatter could not make $squat_tmp/teperino-0"
start_as root "$display_a" squatted TMPDIR="$squat_tmp" HOME="$work/root-home"
squatted_pid=$game_pid
if shows_window "$display_a" && running "$squatted_pid"; then
  pass "a squatted lock directory blocks nothing"
else
  fail "blocked by another user's directory: $(cat "$work/squatted.err")"
fi
if skipped_once "$work/squatted.err" "$squat_tmp/teperino-0"; then
  pass "one line: $(grep 'for the lock' "$work/squatted.err")"
else
  fail "the squatted directory: '$(cat "$work/squatted.err")'"
fi
if ls "$work/root-home/.cache/teperino/"teperino-*.lock >/dev/null 2>&1; then
  pass "the lock went under root's own home"
else
  fail "no lock under $work/root-home/.cache/teperino"
fi
[ "$(stat -c '%a' "$work/root-home/.cache/teperino" 2>/dev/null)" = 700 ] || fail "the home's lock directory is not private"
# There too, one copy only.
(cd "$work" && DISPLAY="$display_a" TMPDIR="$squat_tmp" HOME="$work/root-home" timeout 10 \
  env -u XDG_RUNTIME_DIR ./teperino) \
  >/dev/null 2>"$work/squatted-second.err"
code=$?
if [ "$code" -eq 255 ] && grep -q "another copy" "$work/squatted-second.err"; then
  pass "beside the squat, a second copy: exit 255"
else
  fail "beside the squat, a second copy: exit $code"
fi
stop_copy "$squatted_pid"

# The other user keeps root's runtime directory, as su without - would hand it over.
start_as "$other" "$display_b" handed XDG_RUNTIME_DIR="$work/root-run" TMPDIR="$tmp"
handed_pid=$game_pid
if shows_window "$display_b" && running "$handed_pid"; then
  pass "another user's runtime directory blocks nothing"
else
  fail "blocked by a runtime directory handed over: $(cat "$work/handed.err")"
fi
if skipped_once "$work/handed.err" "$work/root-run"; then
  pass "one line: $(grep 'for the lock' "$work/handed.err")"
else
  fail "the runtime directory handed over: '$(cat "$work/handed.err")'"
fi
if ls "$tmp/teperino-$other_uid/"teperino-*.lock >/dev/null 2>&1; then
  pass "the lock went to $tmp/teperino-$other_uid"
else
  fail "no lock in $tmp/teperino-$other_uid"
fi
[ -z "$(ls -A "$work/root-run")" ] || fail "the other user's copy wrote into root's runtime directory"
stop_copy "$handed_pid"

finish
