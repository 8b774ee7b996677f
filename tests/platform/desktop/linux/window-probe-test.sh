#!/usr/bin/env bash
# The window on a real X server, run by ctest under xvfb-run with a 1024x768 depth-24 screen.
# Usage: window-probe-test.sh WINDOW-PROBE SEND-CLOSE SILENT-DISPLAY
set -uo pipefail
probe=$1
send_close=$2
silent_display=$3
# shellcheck source=../../../lib/window-checks.sh
source "$(dirname "$0")/../../../lib/window-checks.sh"
# shellcheck source=../../../lib/pixels.sh
source "$(dirname "$0")/../../../lib/pixels.sh"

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
  if [ "$code" -eq 255 ] && [ "$reason" = "window-probe: no display" ]; then
    pass "$what: $reason"
  else
    fail "$what: exit $code, '$reason'"
  fi
}

# Waits for the probe to end and checks its exit code.
expect_exit() {
  local what=$1 expected=$2
  wait_exit 50 "$probe_pid" || { fail "$what: still running"; return; }
  if [ "$exit_code" -eq "$expected" ]; then
    pass "$what: exit $exit_code"
  else
    fail "$what: exit $exit_code, expected $expected"
  fi
}

# Every window mapped on the root from here on, for mapped_windows. Ready once it has seen a root property
# set after it started.
watch_maps() {
  xev -root -event substructure -event property >"$work/maps.log" 2>&1 &
  pids+=("$!")
  local i
  for ((i = 0; i < 50; ++i)); do
    xprop -root -f TEPERINO_TEST_MARK 8s -set TEPERINO_TEST_MARK "$i"
    wait_until 1 grep -q PropertyNotify "$work/maps.log" && return 0
  done
  fail "xev never saw the root: $(head -c 300 "$work/maps.log")"
}
mapped_windows() { grep -A1 '^MapNotify' "$work/maps.log" | grep '^ *event' | grep -o 'window 0x[0-9a-f]*' | sort -u | wc -l; }

# 1. One window appears, not one that flashes up and goes before it; and the frame on screen is, pixel for
# pixel, the frame the probe saved offscreen.
watch_maps
start_probe main || exit 1
maps=$(mapped_windows)
if [ "$maps" -eq 1 ]; then
  pass "one window mapped"
else
  fail "$maps windows mapped at the start: $(grep -A1 '^MapNotify' "$work/maps.log" | tr -s ' \n' ' ')"
fi
read -r x y < <(xdotool getwindowgeometry --shell "$window_id" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
if [ "$x $y" = "192 144" ]; then
  pass "centred at 192,144"
else
  fail "window at $x,$y, not centred"
fi
hints=$(xprop -id "$window_id" WM_NORMAL_HINTS)
if grep -q "minimum size: 640 by 480" <<<"$hints" && grep -q "maximum size: 640 by 480" <<<"$hints"; then
  pass "fixed 640x480"
else
  fail "size hints: $hints"
fi
capture_window "$window_id" "$work/captured.png" || fail "the window could not be captured"
size=$(identify -format '%wx%h' "$work/captured.png")
[ "$size" = "640x480" ] || fail "captured $size"
differing=$(differing_pixels "$work/captured.png" "$work/main.png")
if [ "$differing" = "0" ]; then
  pass "captured frame equals the offscreen one"
else
  fail "$differing pixels differ from the offscreen frame"
  cp "$work/captured.png" "${TMPDIR:-/tmp}/teperino-window-captured.png"
fi

# 2. Held keys reach the sampled table by their set-1 codes, and let go when released.
xdotool windowfocus --sync "$window_id"
# The last frame does not hold the code.
let_go() {
  local last
  last=$(tail -n 1 "$probe_out")
  ! grep -qw "$1" <<<"${last#*:}"
}
hold_key() {  # xdotool name, code
  xdotool keydown "$1"
  wait_until 50 holds_for "$probe_out" "$2" 3 || fail "$1 never seen as code $2 in three frames"
  xdotool keyup "$1"
  wait_until 20 let_go "$2"
  local last
  last=$(tail -n 1 "$probe_out")
  if [ "$(frames_holding "$probe_out" "$2")" -ge 3 ] && let_go "$2"; then
    pass "$1 held as code $2, then released"
  else
    fail "$1: last frame was '$last'"
  fi
}
hold_key z 44
hold_key Up 200
hold_key Left 203

# 3. A second copy with the same caption ends at once, with its reason on one line.
timeout 10 "$probe" "$caption" "$work/second.png" >"$work/second.out" 2>"$work/second.err"
code=$?
reason=$(cat "$work/second.err")
if [ "$code" -eq 255 ] && [ "$(wc -l <"$work/second.err")" -eq 1 ] && grep -q "another copy" <<<"$reason"; then
  pass "second copy refused: $reason"
else
  fail "second copy: exit $code, '$reason'"
fi
[ ! -e "$work/second.png" ] || fail "the second copy got as far as drawing"
no_display "no DISPLAY, another copy running" -u DISPLAY -u WAYLAND_DISPLAY

# 4. Losing focus pauses the frames; getting it back resumes them.
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
xdotool windowfocus "$root"
if wait_until 30 settled_paused; then
  pass "paused without focus"
else
  fail "frames went on without focus"
fi
paused=$(frames "$probe_out")
xdotool windowfocus "$window_id"
if wait_until 30 has_frames_beyond "$probe_out" $((paused + 5)); then
  pass "resumed with focus"
else
  fail "no frames after refocus"
fi

# Unmapped, as a window manager does on minimise: paused until shown and focused again.
xdotool windowunmap --sync "$window_id"
if wait_until 30 settled_paused; then
  pass "paused while unmapped"
else
  fail "frames went on while unmapped"
fi
paused=$(frames "$probe_out")
xdotool windowmap --sync "$window_id"
xdotool windowfocus "$window_id"
if wait_until 30 has_frames_beyond "$probe_out" $((paused + 5)); then
  pass "resumed when mapped again"
else
  fail "no frames after mapping again"
fi

# 5. The close button's message ends the probe normally.
"$send_close" "$window_id" || fail "send-close failed"
expect_exit "closed by WM_DELETE_WINDOW" 0

# 6. SIGTERM and SIGINT end it normally too, even while it is paused.
start_probe term && kill -TERM "$probe_pid" && expect_exit "SIGTERM" 0
start_probe int && kill -INT "$probe_pid" && expect_exit "SIGINT" 0
if start_probe paused; then
  xdotool windowfocus --sync "$window_id"
  xdotool windowfocus "$root"
  wait_until 30 settled_paused || fail "SIGTERM while paused: frames went on without focus"
  kill -TERM "$probe_pid"
  expect_exit "SIGTERM while paused" 0
fi

# 7. Without a display it ends at once saying so; with one that is not there, with SDL's own reason.
no_display "no DISPLAY" -u DISPLAY -u WAYLAND_DISPLAY
env -u WAYLAND_DISPLAY DISPLAY=:999 timeout 10 "$probe" "$caption" "$work/nodisplay.png" >/dev/null 2>"$work/absent.err"
code=$?
reason=$(cat "$work/absent.err")
if [ "$code" -eq 255 ] && [ "$(wc -l <"$work/absent.err")" -eq 1 ] && grep -q "DISPLAY=:999: ." <<<"$reason" &&
  ! grep -q "no display" <<<"$reason"; then
  pass "DISPLAY without a server: $reason"
else
  fail "DISPLAY without a server: exit $code, '$reason'"
fi

# 8. Destroyed by another client as soon as it maps, ten rounds: closed, exit 0, nothing said (GLX errors
# about the vanished drawable included).
ended=0
for round in 1 2 3 4 5 6 7 8 9 10; do
  env --default-signal=INT "$probe" "$caption" "$work/mapped.png" >/dev/null 2>"$work/mapped-$round.err" &
  probe_pid=$!
  pids+=("$probe_pid")
  visible_window 100 --name "^$caption\$" || { fail "destroy at map, round $round: no window"; continue; }
  xdotool windowclose "$window_id" 2>/dev/null
  if wait_exit "$(exit_tenths 20)" "$probe_pid"; then
    if [ "$exit_code" -eq 0 ] && [ ! -s "$work/mapped-$round.err" ]; then
      ended=$((ended + 1))
    else
      fail "destroy at map, round $round: exit $exit_code, '$(head -c 300 "$work/mapped-$round.err")'"
    fi
  else
    fail "destroy at map, round $round: still running after $(exit_bound 20)"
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
# Connections it has not accepted: a copy that reached it waits there for an answer.
waiting_clients() { ss -xlH src "/tmp/.X11-unix/X$number" | awk '{ print $3 + 0 }'; }
has_waiting_beyond() { [ "$(waiting_clients)" -gt "$1" ]; }
started=$(date +%s%N)
env -u WAYLAND_DISPLAY DISPLAY=":$number" timeout 10 "$probe" "$caption" "$work/silent.png" >/dev/null 2>"$work/silent.err"
code=$?
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
if [ "$code" -eq 255 ] && [ "$elapsed_ms" -lt 5000 ] && [ "$(cat "$work/silent.err")" = "window-probe: DISPLAY=:$number does not answer" ]; then
  pass "a display that never answers: $(cat "$work/silent.err") after $elapsed_ms ms"
else
  fail "a display that never answers: exit $code after $elapsed_ms ms, '$(cat "$work/silent.err")'"
fi
waiting=$(waiting_clients)
env -u WAYLAND_DISPLAY DISPLAY=":$number" "$probe" "$caption" "$work/silent.png" >/dev/null 2>"$work/silent-term.err" &
probe_pid=$!
pids+=("$probe_pid")
wait_until 30 has_waiting_beyond "$waiting" || fail "SIGTERM while the display does not answer: the probe never connected"
kill -TERM "$probe_pid"
# The game's own grace is a second (five in the sanitized build); then it leaves.
if wait_until "$(exit_tenths 15)" exited "$probe_pid"; then
  pass "SIGTERM while the display does not answer: gone within $(exit_bound 15)"
else
  fail "SIGTERM while the display does not answer: still running"
fi
rm -f "/tmp/.X11-unix/X$number"

# 10. Values from outside are cut to one short line: a 100 kB DISPLAY, a newline in it.
long=":$(head -c 100000 /dev/zero | tr '\0' 9)"
env -u WAYLAND_DISPLAY DISPLAY="$long" timeout 10 "$probe" "$caption" "$work/long.png" >/dev/null 2>"$work/long.err"
if [ "$(wc -l <"$work/long.err")" -eq 1 ] && [ "$(wc -c <"$work/long.err")" -lt 400 ]; then
  pass "a 100 kB DISPLAY: one line of $(wc -c <"$work/long.err") bytes"
else
  fail "a 100 kB DISPLAY: $(wc -c <"$work/long.err") bytes"
fi
env -u WAYLAND_DISPLAY DISPLAY=$':999\nforged' timeout 10 "$probe" "$caption" "$work/long.png" >/dev/null 2>"$work/newline.err"
if [ "$(wc -l <"$work/newline.err")" -eq 1 ]; then
  pass "a newline in DISPLAY: one line"
else
  fail "a newline in DISPLAY: $(cat "$work/newline.err")"
fi

finish
