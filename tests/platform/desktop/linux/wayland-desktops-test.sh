#!/usr/bin/env bash
# The window under the Wayland desktops players use, each nested in this Xvfb (1366x768, a laptop's
# screen) through its X11 backend: GNOME's mutter (full screen on and off, five rounds: SDL 2.26 crashed
# there showing the pointer again), KDE's KWin with Breeze (no maximise for a fixed size, and the size kept
# when a maximise is asked all the same) and sway (a fixed size floats beside a tiled window). Keys are
# typed into the Xvfb, which the compositor passes on; frames are captured from the Xvfb. A mutter with no
# X11 backend (49 and later: no --nested) runs headless on a 1366x768 virtual monitor instead, its keys
# sent and its screen read through its own remote desktop and screen cast (mutter-remote.py, PipeWire).
# ctest runs this under xvfb-run. Usage: wayland-desktops-test.sh WINDOW-PROBE
# With TEPERINO_TEST_SHOTS naming a folder, the screens a reader would look at are saved there.
set -uo pipefail
probe=$1
# shellcheck source=../../../lib/window-checks.sh
source "$(dirname "$0")/../../../lib/window-checks.sh"
# shellcheck source=../../../lib/pixels.sh
source "$(dirname "$0")/../../../lib/pixels.sh"

mutter_nested=0
mutter --help 2>&1 | grep -q -- --nested && mutter_nested=1
tools=(mutter kwin_wayland sway weston-terminal dbus-daemon)
[ "$mutter_nested" = 1 ] || tools+=(pipewire wireplumber gst-launch-1.0 python3)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { fail "$tool is not installed (tools/install-deps --tests)"; finish; }
done
# The compositors' runtime directory, and the probe's own: its lock goes there.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
probe_runtime="$work/probe-runtime"
mkdir -m 0700 "$probe_runtime"
# mutter and KWin want a session bus; the probe is kept off it (SDL would start desktop portals there).
read -r DBUS_SESSION_BUS_ADDRESS bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | tr '\n' ' ')
export DBUS_SESSION_BUS_ADDRESS
pids+=("$bus_pid")

screen="$work/screen.png"
# The pointer in the bottom-right corner, and that corner left out of what the screen shows: the
# compositor draws its own pointer there.
park_pointer() { xdotool mousemove 1365 767; }
# The screen: the Xvfb's, or the headless mutter's PipeWire stream ($screen_node) when it is set.
screen_node=""
capture() {
  if [ -n "$screen_node" ]; then
    timeout 10 gst-launch-1.0 -q pipewiresrc target-object="$screen_node" num-buffers=1 ! videoconvert ! \
      pngenc ! filesink location="$work/stream.png" && convert "$work/stream.png" -alpha off "$screen"
  else
    park_pointer && import -window root "$screen" 2>/dev/null
  fi
}
box() { convert "$screen" -fill black -draw "rectangle 1330,730 1365,767" -trim -format '%wx%h%O' info: 2>/dev/null; }
shot() { [ -z "${TEPERINO_TEST_SHOTS:-}" ] || cp "$screen" "$TEPERINO_TEST_SHOTS/$1.png"; }
# The probe's frame is on screen, 640x480, pixel for pixel, wherever the compositor put it and whatever
# it put around it: found by its top-right pixel, the one pixel of pure green.
frame_shown() {
  capture || return 1
  local corner x y
  corner=$(convert "$screen" -fill black +opaque "rgb(0,255,0)" -fill white -opaque "rgb(0,255,0)" -trim \
    -format '%w %h %X %Y' info: 2>/dev/null) || return 1
  read -r w h x y <<<"${corner//+/}"
  [ "$w" = 1 ] && [ "$h" = 1 ] || return 1
  convert "$screen" -crop "640x480+$((x - 639))+$y" +repage "$work/shown.png" &&
    [ "$(differing_pixels "$work/shown.png" "$work/$probe_name.png")" = 0 ]
}
# Full screen on 1366x768: the frame fills the height, 1024x768 in the middle.
filled() { capture && [ "$(box)" = "1024x768+171+0" ]; }
# The compositor's X window, by the start of its name: sets x_window. Neither names it in a way xdotool's
# search finds (no WM_CLASS, and mutter's name only in _NET_WM_NAME).
find_x_window() {
  x_window=$(xwininfo -root -tree | awk -v name="\"$1" 'index($0, name) { print $1; exit }')
  [ -n "$x_window" ]
}
focus_x_window() {
  wait_until 100 find_x_window "$1" || { fail "$1: no X window"; return 1; }
  xdotool windowfocus "$x_window" 2>/dev/null  # so that typed keys reach the compositor
  park_pointer
}
# Starts the probe named $1 on socket path $2: sets probe_name, probe_pid, probe_out. No title bar plugin:
# the frame alone is the window, for the pixel checks.
start_probe() {
  probe_name=$1
  launch_probe "$1" "teperino-$1-$$" -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$probe_runtime" \
    WAYLAND_DISPLAY="$2" LIBDECOR_PLUGIN_DIR="$work/no-plugins"
}
stop_probe() {
  kill -TERM "$probe_pid" 2>/dev/null
  if wait_exit "$(exit_tenths 10)" "$probe_pid" && [ "$exit_code" = 0 ]; then
    pass "$1: SIGTERM: exit 0"
  else
    fail "$1: SIGTERM: exit $exit_code"
  fi
}
stop() { kill -TERM "$1" 2>/dev/null; wait_until 50 exited "$1"; }

# 1. mutter: five rounds of F11 into full screen and back, the window alive and whole after each.
if [ "$mutter_nested" = 1 ]; then
  MUTTER_DEBUG_DUMMY_MODE_SPECS=1366x768 mutter --nested --wayland --no-x11 --wayland-display=wl-mutter \
    >"$work/mutter.log" 2>&1 &
  mutter_pid=$!
  pids+=("$mutter_pid")
  mutter_hold_until() { hold_until "$@"; }
  mutter_ready() { wait_until 150 answers_with_seat wl-mutter && focus_x_window "mutter\""; }
else
  # PipeWire and its session manager, which links the screen cast's stream to gst-launch.
  pipewire >"$work/pipewire.log" 2>&1 &
  pids+=("$!")
  wireplumber >"$work/wireplumber.log" 2>&1 &
  pids+=("$!")
  mutter --headless --virtual-monitor 1366x768 --wayland --no-x11 --wayland-display=wl-mutter \
    >"$work/mutter.log" 2>&1 &
  mutter_pid=$!
  pids+=("$mutter_pid")
  # Keys by evdev code, each answered once mutter has it.
  declare -A evdev_codes=([F11]=87)
  mutter_key() {  # down|up, key
    echo "$1 ${evdev_codes[$2]}" >&"${remote[1]}" && read -r -t 10 _ <&"${remote[0]}"
  }
  mutter_hold_until() {  # tenths, key, command...
    local tenths=$1 key=$2 status=0
    shift 2
    mutter_key down "$key" || return 1
    wait_until "$tenths" "$@" || status=1
    mutter_key up "$key"
    return "$status"
  }
  mutter_ready() {
    wait_until 150 answers_with_seat wl-mutter || return 1
    coproc remote { python3 "$(dirname "$0")/mutter-remote.py" 2>"$work/remote.err"; }
    # shellcheck disable=SC2154  # coproc sets remote_PID; shellcheck 0.11 no longer sees it
    pids+=("$remote_PID")
    local word=""
    read -r -t 20 word screen_node <&"${remote[0]}"
    if [ "$word" != node ]; then
      screen_node=""
      cat "$work/remote.err" >>"$work/mutter.log"
      return 1
    fi
  }
fi
if mutter_ready; then
  if start_probe mutter "$XDG_RUNTIME_DIR/wl-mutter"; then
    if wait_until 50 frame_shown; then
      pass "mutter: the 640x480 frame pixel for pixel"
    else
      fail "mutter: the window shows '$(box)'"
    fi
    for round in 1 2 3 4 5; do
      if ! mutter_hold_until 50 F11 filled; then
        fail "mutter, round $round: full screen shows '$(box)', not 1024x768 filling the height"
        break
      fi
      [ "$round" = 1 ] && shot mutter-full-screen
      if ! mutter_hold_until 50 F11 frame_shown; then
        exited "$probe_pid" && wait_exit 1 "$probe_pid"
        fail "mutter, round $round: left full screen to '$(box)'; the probe $(exited "$probe_pid" && echo "ended with $exit_code" || echo "runs")"
        break
      fi
      [ "$round" = 1 ] && shot mutter-after-full-screen
      [ "$round" = 5 ] && pass "mutter: five rounds of full screen filling the height and back to the window"
    done
    exited "$probe_pid" || stop_probe mutter
  fi
else
  fail "mutter did not start: $(tail -n 3 "$work/mutter.log")"
fi
stop "$mutter_pid"
screen_node=""

# 2. KWin with Breeze: a window of fixed size offers no maximise, and one asked by a script all the same
# keeps its size after the restore. KWin's own copy, without its file capabilities: they cannot be taken
# up here, and it needs none of them nested.
cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
"$work/kwin_wayland" --socket=wl-kwin --width 1366 --height 768 --x11-display "$DISPLAY" --no-lockscreen \
  >"$work/kwin.log" 2>&1 &
kwin_pid=$!
pids+=("$kwin_pid")
if wait_until 150 answers_with_seat wl-kwin && focus_x_window "KDE Wayland Compositor"; then
  if start_probe kwin "$XDG_RUNTIME_DIR/wl-kwin"; then
    caption="teperino-kwin-$$"
    cat >"$work/maximise.js" <<JS
var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < windows.length; ++i) {
  var w = windows[i];
  if (w.caption !== "$caption") continue;
  print("probe-check maximizable " + w.maximizable);
  print("probe-check before " + w.frameGeometry.width + "x" + w.frameGeometry.height);
  w.setMaximize(true, true);
  print("probe-check maximised " + w.frameGeometry.width + "x" + w.frameGeometry.height);
  w.setMaximize(false, false);
  print("probe-check restored " + w.frameGeometry.width + "x" + w.frameGeometry.height);
}
JS
    wait_until 50 frame_shown || fail "kwin: the window shows '$(box)'"
    script=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
      string:"$work/maximise.js" 2>"$work/dbus.err" | awk '/int32/ { print $2 }')
    dbus-send --session --print-reply --dest=org.kde.KWin "/$script" org.kde.kwin.Script.run >/dev/null 2>&1 ||
      dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$script" org.kde.kwin.Script.run \
        >/dev/null 2>>"$work/dbus.err"
    restored() { grep -q "probe-check restored" "$work/kwin.log"; }
    if wait_until 50 restored; then
      said=$(sed -n 's/.*probe-check //p' "$work/kwin.log" | tr '\n' ',')
      framed=${said#*before }
      framed=${framed%%,*}
      if [ "$said" = "maximizable false,before $framed,maximised $framed,restored $framed," ]; then
        pass "kwin: no maximise offered, and a maximise asked all the same keeps the framed window at $framed"
      else
        fail "kwin: $said"
      fi
      if wait_until 50 frame_shown; then
        pass "kwin: after maximise and restore, the 640x480 frame pixel for pixel"
      else
        fail "kwin: after maximise and restore the window shows '$(box)'"
      fi
      shot kwin-after-maximise-and-restore
    else
      fail "kwin: the script did not run: $(cat "$work/dbus.err") $(grep -i "js:\|script" "$work/kwin.log" | tail -n 5)"
    fi
    stop_probe kwin
  fi
else
  fail "kwin did not start: $(tail -n 3 "$work/kwin.log")"
fi
stop "$kwin_pid"

# 3. sway beside a tiled terminal: the fixed size floats at 640x480. sway will not run as root, so as
# root it runs as nobody, with the display's cookie where nobody can read it.
sway_runtime="$work/sway-runtime"
mkdir -m 0700 "$sway_runtime"
chmod 0711 "$work"  # for nobody to reach its own files in it
cat >"$work/sway.config" <<'CONFIG'
output * bg #000000 solid_color
output X11-1 mode 1366x768
CONFIG
sway_as=()
if [ "$(id -u)" = 0 ]; then
  chown nobody: "$sway_runtime" "$work/sway.config"
  cp "${XAUTHORITY:-$HOME/.Xauthority}" "$work/xauthority" 2>/dev/null && chmod 644 "$work/xauthority"
  sway_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups env XAUTHORITY="$work/xauthority" HOME="$sway_runtime")
fi
env XDG_RUNTIME_DIR="$sway_runtime" WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  "${sway_as[@]}" sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
sway_pid=$!
pids+=("$sway_pid")
sway_socket() { find "$sway_runtime" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n 1; }
sway_tree() { SWAYSOCK=$(sway_socket) swaymsg -t get_tree 2>/dev/null; }
# "type app-or-name width height" of every window sway holds.
sway_windows() {
  sway_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("pid"):
        rect = node["window_rect"]
        print(node["type"], node.get("app_id") or "", node.get("name") or "", "%dx%d" % (rect["width"], rect["height"]))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
has_window() { sway_windows | grep -q "$1"; }
sway_wayland="$sway_runtime/wayland-1"
if wait_until 150 answers_with_seat "$sway_wayland" && [ -n "$(sway_socket)" ]; then
  env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$probe_runtime" WAYLAND_DISPLAY="$sway_wayland" \
    weston-terminal >"$work/terminal.log" 2>&1 &
  pids+=("$!")
  wait_until 100 has_window "weston" || fail "sway: the terminal never showed: $(cat "$work/terminal.log")"
  if start_probe sway "$sway_wayland"; then
    caption="teperino-sway-$$"
    if wait_until 50 has_window "$caption"; then
      mine=$(sway_windows | grep "$caption")
      if [ "$mine" = "floating_con teperino $caption 640x480" ]; then
        pass "sway: beside a tiled terminal, the window floats at 640x480"
      else
        fail "sway: '$mine'"
      fi
    else
      fail "sway: no window named $caption: $(sway_windows | tr '\n' ';')"
    fi
    capture && shot sway-floating
    stop_probe sway
  fi
else
  fail "sway did not start: $(tail -n 3 "$work/sway.log")"
fi
stop "$sway_pid"

finish
