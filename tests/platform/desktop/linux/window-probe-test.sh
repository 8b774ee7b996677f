#!/usr/bin/env bash
# The window on a real X server, run by ctest under xvfb-run with a 1024x768 depth-24 screen.
# Usage: window-probe-test.sh WINDOW-PROBE SEND-CLOSE SILENT-DISPLAY
set -uo pipefail
probe=$1
send_close=$2
silent_display=$3
# shellcheck source=../../../lib/window-checks.sh
source "$(dirname "$0")/../../../lib/window-checks.sh"

# Other runs on this machine hold their own lock: the caption is this run's own.
caption="teperino-probe-$$"

holds_for() { [ "$(frames_holding "$1" "$2")" -ge "$3" ]; }

# Starts a probe in the background: sets probe_pid, probe_out, window_id.
start_probe() {
  window_id=""
  launch_probe "$1" "$caption" --default-signal=INT && find_named_window "$1" "$caption"
}

# Runs a probe that must find no display; arguments for env.
no_display() {
  local what=$1
  shift
  env "$@" timeout 10 "$probe" "$caption" "$work/nodisplay.png" >/dev/null 2>"$work/nodisplay.err"
  local code=$?
  local reason
  reason=$(cat "$work/nodisplay.err")
  [ "$code" -eq 255 ] && [ "$reason" = "window-probe: no display" ] && pass "$what: $reason" ||
    fail "$what: exit $code, '$reason'"
}

# Waits for the probe to end and checks its exit code.
expect_exit() {
  local what=$1 expected=$2
  wait_until 50 exited "$probe_pid" || { fail "$what: still running"; return; }
  wait "$probe_pid"
  local code=$?
  [ "$code" -eq "$expected" ] && pass "$what: exit $code" || fail "$what: exit $code, expected $expected"
}

# 1. The frame on screen is, pixel for pixel, the frame the probe saved offscreen.
start_probe main || exit 1
read -r x y < <(xdotool getwindowgeometry --shell "$window_id" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
[ "$x $y" = "192 144" ] && pass "centred at 192,144" || fail "window at $x,$y, not centred"
hints=$(xprop -id "$window_id" WM_NORMAL_HINTS)
grep -q "minimum size: 640 by 480" <<<"$hints" && grep -q "maximum size: 640 by 480" <<<"$hints" &&
  pass "fixed 640x480" || fail "size hints: $hints"
import -window "$window_id" "$work/captured.png"
size=$(identify -format '%wx%h' "$work/captured.png")
[ "$size" = "640x480" ] || fail "captured $size"
differing=$(compare -metric AE "$work/captured.png" "$work/main.png" null: 2>&1)
[ "$differing" = "0" ] && pass "captured frame equals the offscreen one" || {
  fail "$differing pixels differ from the offscreen frame"
  cp "$work/captured.png" "${TMPDIR:-/tmp}/teperino-window-captured.png"
}

# 2. Held keys reach the sampled table by their set-1 codes, and let go when released.
xdotool windowfocus --sync "$window_id"
hold_key() {  # xdotool name, code
  local start
  start=$(frames "$probe_out")
  xdotool keydown "$1"
  wait_until 50 holds_for "$probe_out" "$2" 3 || fail "$1 never seen as code $2 in three frames"
  xdotool keyup "$1"
  sleep 0.2
  local last
  last=$(tail -n 1 "$probe_out")
  [ "$(frames_holding "$probe_out" "$2")" -ge 3 ] && ! grep -qw "$2" <<<"${last#*:}" &&
    pass "$1 held as code $2, then released" || fail "$1: last frame was '$last'"
}
hold_key z 44
hold_key Up 200
hold_key Left 203

# 3. A second copy with the same caption ends at once, with its reason on one line.
timeout 10 "$probe" "$caption" "$work/second.png" >"$work/second.out" 2>"$work/second.err"
code=$?
reason=$(cat "$work/second.err")
[ "$code" -eq 255 ] && [ "$(wc -l <"$work/second.err")" -eq 1 ] && grep -q "another copy" <<<"$reason" &&
  pass "second copy refused: $reason" || fail "second copy: exit $code, '$reason'"
[ ! -e "$work/second.png" ] || fail "the second copy got as far as drawing"
no_display "no DISPLAY, another copy running" -u DISPLAY -u WAYLAND_DISPLAY

# 4. Losing focus pauses the frames; getting it back resumes them.
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
xdotool windowfocus "$root"
sleep 0.3
paused=$(frames "$probe_out")
sleep 0.7
[ "$(frames "$probe_out")" -le $((paused + 1)) ] && pass "paused without focus" || fail "frames went on without focus"
xdotool windowfocus "$window_id"
wait_until 30 has_frames_beyond "$probe_out" $((paused + 5)) && pass "resumed with focus" || fail "no frames after refocus"

# Unmapped, as a window manager does on minimise: paused until shown and focused again.
xdotool windowunmap --sync "$window_id"
sleep 0.3
paused=$(frames "$probe_out")
sleep 0.7
[ "$(frames "$probe_out")" -le $((paused + 1)) ] && pass "paused while unmapped" || fail "frames went on while unmapped"
xdotool windowmap --sync "$window_id"
xdotool windowfocus "$window_id"
wait_until 30 has_frames_beyond "$probe_out" $((paused + 5)) && pass "resumed when mapped again" ||
  fail "no frames after mapping again"

# 5. The close button's message ends the probe normally.
"$send_close" "$window_id" || fail "send-close failed"
expect_exit "closed by WM_DELETE_WINDOW" 0

# 6. SIGTERM and SIGINT end it normally too, even while it is paused.
start_probe term && kill -TERM "$probe_pid" && expect_exit "SIGTERM" 0
start_probe int && kill -INT "$probe_pid" && expect_exit "SIGINT" 0
if start_probe paused; then
  xdotool windowfocus --sync "$window_id"
  xdotool windowfocus "$root"
  sleep 0.3
  kill -TERM "$probe_pid"
  expect_exit "SIGTERM while paused" 0
fi

# 7. Without a display it ends at once saying so; with one that is not there, with SDL's own reason.
no_display "no DISPLAY" -u DISPLAY -u WAYLAND_DISPLAY
env -u WAYLAND_DISPLAY DISPLAY=:999 timeout 10 "$probe" "$caption" "$work/nodisplay.png" >/dev/null 2>"$work/absent.err"
code=$?
reason=$(cat "$work/absent.err")
[ "$code" -eq 255 ] && [ "$(wc -l <"$work/absent.err")" -eq 1 ] && grep -q "DISPLAY=:999: ." <<<"$reason" &&
  ! grep -q "no display" <<<"$reason" && pass "DISPLAY without a server: $reason" ||
  fail "DISPLAY without a server: exit $code, '$reason'"

# 8. Destroyed by another client as soon as it maps, ten rounds: closed, exit 0, nothing said (GLX errors
# about the vanished drawable included).
ended=0
for round in 1 2 3 4 5 6 7 8 9 10; do
  env --default-signal=INT "$probe" "$caption" "$work/mapped.png" >/dev/null 2>"$work/mapped-$round.err" &
  probe_pid=$!
  pids+=("$probe_pid")
  mapped() { window_id=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n 1); [ -n "$window_id" ]; }
  wait_until 100 mapped || { fail "destroy at map, round $round: no window"; continue; }
  xdotool windowclose "$window_id" 2>/dev/null
  if wait_until 20 exited "$probe_pid"; then
    wait "$probe_pid"
    code=$?
    [ "$code" -eq 0 ] && [ ! -s "$work/mapped-$round.err" ] && ended=$((ended + 1)) ||
      fail "destroy at map, round $round: exit $code, '$(head -c 300 "$work/mapped-$round.err")'"
  else
    fail "destroy at map, round $round: still running after 2 s"
    kill -KILL "$probe_pid"
  fi
done
[ "$ended" -eq 10 ] && pass "destroyed as it maps: exit 0 and nothing said, ten rounds of ten"

# 9. A display that accepts the connection and never answers: one line naming it and 255 within 5 s;
# SIGTERM during that wait ends it within a second.
number=$((200 + $$ % 500))
while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
"$silent_display" "$number" >"$work/silent.out" 2>&1 &
pids+=("$!")
wait_until 50 grep -q listening "$work/silent.out" || fail "the silent display did not start: $(cat "$work/silent.out")"
started=$(date +%s%N)
env -u WAYLAND_DISPLAY DISPLAY=":$number" timeout 10 "$probe" "$caption" "$work/silent.png" >/dev/null 2>"$work/silent.err"
code=$?
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
[ "$code" -eq 255 ] && [ "$elapsed_ms" -lt 5000 ] && [ "$(cat "$work/silent.err")" = "window-probe: DISPLAY=:$number does not answer" ] &&
  pass "a display that never answers: $(cat "$work/silent.err") after $elapsed_ms ms" ||
  fail "a display that never answers: exit $code after $elapsed_ms ms, '$(cat "$work/silent.err")'"
env -u WAYLAND_DISPLAY DISPLAY=":$number" "$probe" "$caption" "$work/silent.png" >/dev/null 2>"$work/silent-term.err" &
probe_pid=$!
pids+=("$probe_pid")
sleep 0.5  # well inside the wait for an answer
kill -TERM "$probe_pid"
wait_until 10 exited "$probe_pid" && pass "SIGTERM while the display does not answer: gone within a second" ||
  fail "SIGTERM while the display does not answer: still running"
rm -f "/tmp/.X11-unix/X$number"

# 10. Values from outside are cut to one short line: a 100 kB DISPLAY, a newline in it.
long=":$(head -c 100000 /dev/zero | tr '\0' 9)"
env -u WAYLAND_DISPLAY DISPLAY="$long" timeout 10 "$probe" "$caption" "$work/long.png" >/dev/null 2>"$work/long.err"
[ "$(wc -l <"$work/long.err")" -eq 1 ] && [ "$(wc -c <"$work/long.err")" -lt 400 ] &&
  pass "a 100 kB DISPLAY: one line of $(wc -c <"$work/long.err") bytes" || fail "a 100 kB DISPLAY: $(wc -c <"$work/long.err") bytes"
env -u WAYLAND_DISPLAY DISPLAY=$':999\nforged' timeout 10 "$probe" "$caption" "$work/long.png" >/dev/null 2>"$work/newline.err"
[ "$(wc -l <"$work/newline.err")" -eq 1 ] && pass "a newline in DISPLAY: one line" || fail "a newline in DISPLAY: $(cat "$work/newline.err")"

finish
