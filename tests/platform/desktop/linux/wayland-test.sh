#!/usr/bin/env bash
# The window on native Wayland: weston nested in this Xvfb (1920x1080) through its x11 backend, at scale 2
# (and 3), without a panel, on black. Keys are typed into the Xvfb, which weston passes on; frames are
# captured from the Xvfb. ctest runs this under xvfb-run. Usage: wayland-test.sh WINDOW-PROBE GAME
set -uo pipefail
probe=$1
game=$2
# shellcheck source=../../../lib/window-checks.sh
source "$(dirname "$0")/../../../lib/window-checks.sh"
# shellcheck source=../../../lib/pixels.sh
source "$(dirname "$0")/../../../lib/pixels.sh"

command -v weston >/dev/null || { echo "weston is not installed: skipped"; exit 77; }
# Our own runtime directory: weston's socket goes there, and as root there may be none at all.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff000000
INI
screen="$work/screen.png"
# Weston draws the pointer itself and moves it by the X pointer's steps, not to where it is, so a step it
# missed while starting leaves it anywhere (at the top left, say). From the top-left corner to the
# bottom-right one is a step that takes it into the corner from wherever it is, out of sight.
park_pointer() { xdotool mousemove 0 0 mousemove 1919 1079; }
capture() { park_pointer && import -window root "$screen"; }
# The probe's frame on screen: the part of the capture that is not black (the pointer's corner left out).
window_box() {
  convert "$screen" -fill black -draw "rectangle 1850,1000 1919,1079" -trim -format '%wx%h%O' info: 2>/dev/null
}

# Starts weston on socket $1 at scale $2 over $3x$4 points: sets weston_pid.
start_weston() {
  weston --backend=x11-backend.so --scale="$2" --width="$3" --height="$4" --idle-time=0 --socket="$1" \
    --config="$work/weston.ini" >"$work/$1.log" 2>&1 &
  weston_pid=$!
  pids+=("$weston_pid")
  # The socket comes before weston answers on it: a game started in between finds no compositor (or none
  # with a seat) within its own limit and rightly takes the X display, so wait for the seat a game looks for.
  wait_until 100 answers_with_seat "$1" || { fail "weston $1 did not start: $(tail -n 3 "$work/$1.log")"; return 1; }
  local x_window
  wait_until 50 xdotool search --class weston >/dev/null || { fail "weston $1: no X window"; return 1; }
  x_window=$(xdotool search --class weston | head -n 1)
  xdotool windowfocus "$x_window" 2>/dev/null  # so that typed keys reach weston
  park_pointer
}
stop_weston() { kill -TERM "$weston_pid" 2>/dev/null; wait_until 50 exited "$weston_pid"; }

# Starts a probe on socket $2 named $1: sets probe_pid and probe_out. Extra arguments go to env.
start_probe() {
  local name=$1 socket=$2
  shift 2
  launch_probe "$name" "teperino-wl-$name-$$" WAYLAND_DISPLAY="$socket" "$@"
}
expect_exit() {  # what, expected code, expected stderr (a pattern), tenths to wait
  local what=$1 expected=$2 said=$3
  wait_exit "${4:-50}" "$probe_pid" || { fail "$what: still running"; kill -KILL "$probe_pid"; return 1; }
  local err
  err=$(cat "$work/$probe_name.err")
  [ "$exit_code" -eq "$expected" ] && grep -qx -- "$said" <<<"$err" && return 0
  fail "$what: exit $exit_code, stderr '$err'"
  return 1
}
holds_now() { [ "$(frames_holding "$probe_out" "$1" "$2")" -ge 3 ]; }

# 1. Scale 2 on a 1920x1080 output: chosen before X11 although DISPLAY is set; a 1280x960 picture, every
# pixel a 2x2 block; held keys; F11 and its mask; focus; SIGTERM with the title bar plugin.
if start_weston wl-2 2 960 540; then
  probe_name=plain
  if start_probe plain wl-2 LIBDECOR_PLUGIN_DIR="$work/no-plugins"; then
    if [ -z "$(xdotool search --name "^teperino-wl-plain-$$\$" 2>/dev/null)" ]; then
      pass "scale 2: native Wayland, not an X window"
    else
      fail "scale 2: the probe made an X window"
    fi
    if grep -qx "window-probe: no title bar on Wayland without a decoration plugin; install libdecor-0-plugin-1-cairo" \
      "$work/plain.err" && [ "$(wc -l <"$work/plain.err")" -eq 1 ]; then
      pass "no plugin: one line says which package"
    else
      fail "no plugin: stderr '$(cat "$work/plain.err")'"
    fi
    convert "$work/plain.png" -sample 200% "$work/plain-2x.png"
    window_is_2x() { capture && [ "$(window_box)" != "" ] && box=$(window_box) && [ "${box%%+*}" = 1280x960 ] &&
      convert "$screen" -crop "$box" +repage "$work/plain-on-screen.png" &&
      [ "$(differing_pixels "$work/plain-on-screen.png" "$work/plain-2x.png")" = "0" ]; }
    if wait_until 50 window_is_2x; then
      pass "scale 2: the window is the frame sampled up 2x ($box)"
    else
      fail "scale 2: window at '$(window_box)' differs from the 2x frame"
    fi

    for key in z:44 Up:200; do
      start=$(frames "$probe_out")
      xdotool keydown "${key%%:*}"
      if wait_until 50 holds_now "${key#*:}" "$start"; then
        pass "${key%%:*} held across frames as code ${key#*:}"
      else
        fail "${key%%:*} never seen as code ${key#*:}"
      fi
      xdotool keyup "${key%%:*}"
    done

    # F11 held down across frames: full screen, never in the key table.
    convert -size 1920x1080 xc:black \( "$work/plain.png" -sample 200% \) -geometry +320+60 -composite \
      "$work/full-expected.png"
    full_screen_right() { capture && [ "$(differing_pixels "$screen" "$work/full-expected.png")" = "0" ]; }
    start=$(frames "$probe_out")
    f11=$(plain_key F11)
    xdotool keydown "$f11"
    if wait_until 50 full_screen_right; then
      pass "F11: 1280x960 at +320+60, centred on black"
    else
      fail "F11: full screen differs in $(differing_pixels "$screen" "$work/full-expected.png") pixels"
    fi
    wait_until 30 has_frames_beyond "$probe_out" $((start + 5))
    xdotool keyup "$f11"
    held_frames=$(($(frames "$probe_out") - start))
    if [ "$held_frames" -le 5 ]; then
      fail "F11 held: only $held_frames frames went by"
    elif [ "$(frames_holding "$probe_out" 87 "$start")" -eq 0 ]; then
      pass "F11 held for $held_frames frames, never in the key table"
    else
      fail "F11 reached the key table"
    fi
    xdotool key "$f11"
    if wait_until 50 window_is_2x; then
      pass "F11 again: back to the 2x window"
    else
      fail "F11 again: window at '$(window_box)'"
    fi

    # Another window takes the focus: paused; it goes, the focus comes back: resumed. weston hands the
    # focus back by itself when the other window is destroyed, but not when SDL 3 unmaps it first: then the
    # player's click on the game does.
    other_out="$work/other.out"
    wayland_render_env "$probe"
    env "${wayland_unset[@]}" WAYLAND_DISPLAY=wl-2 LIBDECOR_PLUGIN_DIR="$work/no-plugins" "${wayland_set[@]}" \
      "$probe" "teperino-wl-other-$$" "$work/other.png" >"$other_out" 2>/dev/null &
    other_pid=$!
    pids+=("$other_pid")
    wait_until 100 has_frames_beyond "$other_out" 2
    if wait_until 30 settled_paused; then
      pass "focus lost to another window: paused"
    else
      fail "frames went on without focus"
    fi
    kill -TERM "$other_pid"
    wait_until 50 exited "$other_pid"
    paused=$(frames "$probe_out")
    if ! wait_until 20 has_frames_beyond "$probe_out" $((paused + 5)) && capture && box=$(window_box) &&
      read -r w h x y < <(tr 'x+' '  ' <<<"$box"); then
      xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
      park_pointer
    fi
    if wait_until 50 has_frames_beyond "$probe_out" $((paused + 5)); then
      pass "focus back: resumed"
    else
      fail "no frames after the other window went"
    fi

    kill -TERM "$probe_pid"
    expect_exit "SIGTERM" 0 "window-probe: no title bar.*" && pass "SIGTERM: exit 0"
  fi

  # With the decoration plugin: a title bar, and SIGTERM still ends with 0 and nothing said.
  probe_name=decorated
  if start_probe decorated wl-2; then
    kill -TERM "$probe_pid"
    expect_exit "SIGTERM with the decoration plugin" 0 "" && pass "SIGTERM with the decoration plugin: exit 0, nothing said"
  fi
  # The game itself: Escape, held across frames, ends it with 0.
  wayland_render_env "$game"
  (cd "$(dirname "$game")" && exec env "${wayland_unset[@]}" WAYLAND_DISPLAY=wl-2 "${wayland_set[@]}" "$game") \
    >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  pids+=("$game_pid")
  title_shown() { capture && [ "$(window_box)" != "" ]; }
  if wait_until 100 title_shown; then
    # Pressed again until it ends: a key already down when the window gets the keyboard is not news to it,
    # and a sanitized build on a busy machine takes its time to get there.
    for ((press = 0; press < 30; ++press)); do
      hold_until 3 Escape exited "$game_pid" && break
    done
    if wait_exit 1 "$game_pid"; then
      if [ "$exit_code" -eq 0 ] && [ ! -s "$work/game.err" ]; then
        pass "the game: Escape gives exit 0"
      else
        fail "the game: Escape gave exit $exit_code, '$(cat "$work/game.err")'"
      fi
    else
      fail "the game: still running after Escape"
    fi
  else
    fail "the game never showed: $(cat "$work/game.err")"
  fi
  stop_weston
fi

# 2. Scale 3 on a 1920x1080 output: 3x would be 1440 rows, so the 2x picture, whole on screen.
if start_weston wl-3 3 640 360; then
  probe_name=scale3
  if start_probe scale3 wl-3 LIBDECOR_PLUGIN_DIR="$work/no-plugins"; then
    fits() { capture && box=$(window_box) && [ -n "$box" ] && read -r w h x y < <(tr 'x+' '  ' <<<"$box") &&
      [ "$h" -le 960 ] && [ $((x + w)) -le 1920 ] && [ $((y + h)) -le 1080 ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ]; }
    if wait_until 50 fits; then
      pass "scale 3: the window fits the output ($box)"
    else
      fail "scale 3: window at '$(window_box)'"
    fi
    kill -TERM "$probe_pid"
    expect_exit "scale 3: SIGTERM" 0 "window-probe: no title bar.*"
  fi
  stop_weston
fi

# 3. The compositor killed under the window, ten rounds: "display connection lost", exit 1, within 3 s.
lost=0
for round in 1 2 3 4 5 6 7 8 9 10; do
  start_weston "wl-kill-$round" 2 960 540 || break
  probe_name="kill-$round"
  start_probe "kill-$round" "wl-kill-$round" LIBDECOR_PLUGIN_DIR="$work/no-plugins" || break
  # Killing weston proves nothing about a game that went to the X display instead.
  grep -q "no title bar on Wayland" "$work/kill-$round.err" || { fail "compositor killed, round $round: not on Wayland"; break; }
  kill -KILL "$weston_pid"
  # The game can notice only once the compositor is gone, and a loaded machine takes its time over that.
  wait "$weston_pid" 2>/dev/null
  expect_exit "compositor killed, round $round" 1 "window-probe: display connection lost" "$(exit_tenths 30)" &&
    lost=$((lost + 1))
done
[ "$lost" -eq 10 ] && pass "compositor killed: connection lost and exit 1 within $(exit_bound 30) of its end, ten rounds of ten"

# 4. A compositor without a seat (weston's headless backend): X11 when DISPLAY is named, else one line.
weston --backend=headless-backend.so --socket=wl-seatless --idle-time=0 >"$work/seatless.log" 2>&1 &
pids+=("$!")
if wait_until 100 test -S "$XDG_RUNTIME_DIR/wl-seatless"; then
  probe_name=seatless-x
  if start_probe seatless-x wl-seatless; then
    if [ -n "$(xdotool search --name "^teperino-wl-seatless-x-$$\$" 2>/dev/null)" ]; then
      pass "no seat, DISPLAY named: on X11"
    else
      fail "no seat: no X window"
    fi
    kill -TERM "$probe_pid"
    expect_exit "no seat, on X11: SIGTERM" 0 ""
  fi
  env -u DISPLAY WAYLAND_DISPLAY=wl-seatless timeout 10 "$probe" "teperino-wl-seatless-$$" "$work/x.png" \
    >/dev/null 2>"$work/seatless.err"
  code=$?
  if [ "$code" -eq 255 ] && grep -qx "window-probe: WAYLAND_DISPLAY=wl-seatless: the compositor offers no input seat" \
    "$work/seatless.err"; then
    pass "no seat, no DISPLAY: $(cat "$work/seatless.err")"
  else
    fail "no seat, no DISPLAY: exit $code, '$(cat "$work/seatless.err")'"
  fi
else
  fail "headless weston did not start: $(tail -n 3 "$work/seatless.log")"
fi

finish
