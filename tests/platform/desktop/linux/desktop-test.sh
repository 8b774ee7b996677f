#!/usr/bin/env bash
# The window on a desktop: a 3840x2160 X server of its own with a real window manager (openbox), where
# focus, minimise, close and full screen behave as they do for players; and the desktop's scale (Xft.dpi).
# ctest runs this under xvfb-run. Usage: desktop-test.sh WINDOW-PROBE
set -uo pipefail
probe=$1
# shellcheck source=../../../lib/window-checks.sh
source "$(dirname "$0")/../../../lib/window-checks.sh"
# shellcheck source=../../../lib/pixels.sh
source "$(dirname "$0")/../../../lib/pixels.sh"

geometry() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^(X|Y|WIDTH|HEIGHT)=/ { printf "%s ", $2 }'; }
size_is() { [ "$(xdotool getwindowgeometry --shell "$1" | awk -F= '/^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w "x" h}')" = "$2" ]; }

openbox >"$work/openbox.log" 2>&1 &
pids+=("$!")
wait_until 50 wmctrl -m >/dev/null 2>&1 || { fail "openbox did not start: $(cat "$work/openbox.log")"; finish; }

# Starts a probe in the background: sets probe_pid, probe_out, window_id. Extra arguments go to the probe.
start_probe() {
  local name=$1
  shift
  caption="teperino-desktop-$name-$$"
  window_id=""
  launch_probe "$name" "$caption" -- "$@" && find_named_window "$name" "$caption" || return 1
  xdotool windowactivate --sync "$window_id" 2>/dev/null
}
stop_probe() { kill -TERM "$probe_pid" 2>/dev/null; wait_until 50 exited "$probe_pid"; }

# Full screen is toggled as a player does it, each key held until the window has taken it: Alt until the
# probe's key table shows it, then F11 or Enter until the window has changed. A burst of synthetic keys
# shorter than a frame can lose its Alt: leaving full screen moves the window under the pointer, and the
# crossing makes SDL read the keyboard's state again, which by the time it looks has Alt up already.
kAltCode=56
last_frame_lacks() { ! grep -qw "$1" <<<"$(tail -n 1 "$probe_out" | cut -d: -f2)"; }
frames_show() { [ "$(frames_holding "$probe_out" "$1" "$2")" -gt 0 ]; }
press_toggle() {  # F11 | alt+Return: pressed, and left down
  if [ "$1" = alt+Return ]; then
    local start
    start=$(frames "$probe_out")
    send_keys keydown Alt_L
    wait_until 30 frames_show "$kAltCode" "$start" || { xdotool keyup Alt_L; return 1; }
    send_keys keydown Return
  else
    send_keys keydown "$(plain_key "$1")"
  fi
}
release_toggle() {
  if [ "$1" = alt+Return ]; then xdotool keyup Return keyup Alt_L; else xdotool keyup "$(plain_key "$1")"; fi
}
toggle_until() {  # tenths, F11 | alt+Return, command...
  local tenths=$1 keys=$2 status=0
  shift 2
  press_toggle "$keys" || return 1
  wait_until "$tenths" "$@" || status=1
  release_toggle "$keys"
  return "$status"
}

# Paused: the frames stop (polled). Resumed: frames go on from the next number.
check_paused_then_resumed() {
  local what=$1 resume=$2
  if wait_until 30 settled_paused; then
    pass "$what: paused"
  else
    fail "$what: frames went on"
  fi
  local paused
  paused=$(frames "$probe_out")
  $resume
  if wait_until 30 has_frames_beyond "$probe_out" $((paused + 5)); then
    # The probe numbers its frames itself: a resume from the same frame leaves no gap in the numbers.
    if awk '/^frame/ { if (seen && $2 != last + 1) gap = 1; last = $2; seen = 1 } END { exit gap }' "$probe_out"; then
      pass "$what: resumed from the same frame"
    else
      fail "$what: frame numbers jumped"
    fi
  else
    fail "$what: no frames after resuming"
  fi
}

# 1. An ordinary desktop (96 dpi): exactly the 640x480 window, the frame pixel for pixel.
echo "Xft.dpi: 96" | xrdb -nocpp -merge
if start_probe plain; then
  if size_is "$window_id" 640x480; then
    pass "96 dpi: a 640x480 window"
  else
    fail "96 dpi: window $(geometry "$window_id")"
  fi
  capture_window "$window_id" "$work/plain-captured.png" || fail "96 dpi: the window could not be captured"
  n=$(differing_pixels "$work/plain-captured.png" "$work/plain.png")
  if [ "$n" = "0" ]; then
    pass "96 dpi: the frame as drawn offscreen"
  else
    fail "96 dpi: $n pixels differ"
  fi

  # Another window takes the focus, then gives it back.
  "$probe" "teperino-desktop-other-$$" "$work/other.png" >"$work/other.out" 2>&1 &
  other_pid=$!
  pids+=("$other_pid")
  find_other() { other_id=$(xdotool search --name "^teperino-desktop-other-$$\$" 2>/dev/null | head -n 1); [ -n "$other_id" ]; }
  wait_until 100 find_other
  xdotool windowactivate --sync "$other_id" 2>/dev/null
  check_paused_then_resumed "another window focused" "xdotool windowactivate --sync $window_id"
  kill -TERM "$other_pid"

  xdotool windowminimize --sync "$window_id"
  check_paused_then_resumed "minimised" "xdotool windowactivate --sync $window_id"

  # The window manager's close (_NET_CLOSE_WINDOW, which openbox turns into WM_DELETE_WINDOW).
  wmctrl -i -c "$window_id"
  if wait_exit 50 "$probe_pid"; then
    if [ "$exit_code" -eq 0 ]; then
      pass "closed by the window manager: exit 0"
    else
      fail "closed by the window manager: exit $exit_code"
    fi
  else
    fail "the window manager's close did not end the probe"
  fi
fi

# 2. A 4K desktop at 200 %: a 1280x960 window, every pixel a 2x2 block; full screen a 4x picture.
echo "Xft.dpi: 192" | xrdb -nocpp -merge
if start_probe scaled; then
  if size_is "$window_id" 1280x960; then
    pass "192 dpi: a 1280x960 window"
  else
    fail "192 dpi: window $(geometry "$window_id")"
  fi
  windowed=$(geometry "$window_id")
  convert "$work/scaled.png" -sample 200% "$work/scaled-2x.png"
  capture_window "$window_id" "$work/scaled-captured.png" || fail "192 dpi: the window could not be captured"
  n=$(differing_pixels "$work/scaled-captured.png" "$work/scaled-2x.png")
  if [ "$n" = "0" ]; then
    pass "192 dpi: each pixel a sharp 2x2 block"
  else
    fail "192 dpi: $n pixels differ from the 2x frame"
  fi

  convert -size 3840x2160 xc:black \( "$work/scaled.png" -sample 400% \) -geometry +640+120 -composite \
    "$work/full-expected.png"
  # The screen shows the 4x picture: polled, since the first full-screen frame follows the resize.
  full_screen_shown() {
    import -window root "$work/full-captured.png" && n=$(differing_pixels "$work/full-captured.png" "$work/full-expected.png") &&
      [ "$n" = "0" ]
  }
  back_in_place() { [ "$(geometry "$window_id")" = "$windowed" ]; }
  is_full_screen() { size_is "$window_id" 3840x2160; }
  for toggle in F11 alt+Return; do
    if toggle_until 50 "$toggle" is_full_screen; then
      if wait_until 30 full_screen_shown; then
        pass "$toggle: full screen, the 4x picture centred in black"
      else
        fail "$toggle: full screen differs in $n pixels"
      fi
    else
      fail "$toggle: no full screen: $(geometry "$window_id")"
    fi
    if toggle_until 50 "$toggle" back_in_place; then
      pass "$toggle again: the window back at its scale and place"
    else
      fail "$toggle again: $(geometry "$window_id"), was $windowed"
    fi
  done
  # The full-screen keys are the window's alone: each held down across frames (long enough for the
  # keyboard's repeats to start), toggles once, and never shows in the key table, even when Alt is let go
  # before Enter.
  for held in "F11:87" "alt+Return:28"; do
    keys=${held%%:*}
    code=${held#*:}
    start=$(frames "$probe_out")
    press_toggle "$keys" || fail "$keys held: the window never had Alt"
    wait_until 50 is_full_screen || fail "$keys held: no full screen: $(geometry "$window_id")"
    wait_until 50 has_frames_beyond "$probe_out" $((start + 60))
    if [ "$keys" = alt+Return ]; then
      xdotool keyup Alt_L
      # A frame with Enter alone held: the window keeps it, as it toggled.
      wait_until 30 last_frame_lacks "$kAltCode" || fail "$keys held: Alt never let go"
      xdotool keyup Return
    else
      xdotool keyup "$keys"
    fi
    n=$(($(frames "$probe_out") - start))
    if [ "$n" -le 60 ]; then
      fail "$keys held: only $n frames went by"
    elif ! is_full_screen; then
      fail "$keys held: the repeats toggled full screen again: $(geometry "$window_id")"
    elif [ "$(frames_holding "$probe_out" "$code" "$start")" -ne 0 ]; then
      fail "$keys held: code $code reached the key table"
    else
      pass "$keys held for $n frames: full screen once, never in the key table"
    fi
    toggle_until 50 "$keys" back_in_place || fail "$keys again: $(geometry "$window_id"), was $windowed"
  done

  # Full screen keeps to 60 frames a second. Never more than the pacer lets out in the time measured: 60 a
  # second, and the 3 it catches up after a short stall, and the one under way as counting begins. Fewer
  # only as a loaded machine makes them: a stall of more than half the time the machine gave the game fails.
  # What it withheld is the longest any one of the game's threads (its own, and the renderer's that it waits
  # on) was kept waiting for a CPU, from the kernel's schedstat.
  toggle_until 50 F11 is_full_screen || fail "F11 for the pacing: no full screen"
  wait_until 30 full_screen_shown
  declare -A waited_before
  waited() {  # "tid nanoseconds" for each of the probe's threads
    local task fields
    for task in /proc/"$probe_pid"/task/*; do
      read -ra fields <"$task/schedstat" 2>/dev/null && echo "${task##*/} ${fields[1]}"
    done
  }
  began=$(date +%s%N)
  while read -r tid ns; do waited_before[$tid]=$ns; done < <(waited)
  before=$(frames "$probe_out")
  sleep 2
  counted=$(($(frames "$probe_out") - before))
  elapsed_ms=$((($(date +%s%N) - began) / 1000000))
  withheld_ms=0
  while read -r tid ns; do
    longest=$(((ns - ${waited_before[$tid]:-0}) / 1000000))
    [ "$longest" -le "$withheld_ms" ] || withheld_ms=$longest
  done < <(waited)
  most=$((elapsed_ms * 60 / 1000 + 4))
  least=$(((elapsed_ms - withheld_ms) * 30 / 1000))
  if [ "$counted" -ge "$least" ] && [ "$counted" -le "$most" ]; then
    pass "full screen: $counted frames in $elapsed_ms ms ($withheld_ms ms withheld)"
  else
    fail "full screen: $counted frames in $elapsed_ms ms ($withheld_ms ms withheld), not $least to $most"
  fi
  xdotool windowminimize --sync "$window_id"
  check_paused_then_resumed "minimised from full screen" "xdotool windowactivate --sync $window_id"
  stop_probe
fi

# 3. Another client destroys the window (xdotool windowclose), windowed, in full screen and minimised (so
# paused, the game held in its wait for the window to come back), ten rounds each: exit 0 at once, nothing said.
for mode in windowed full minimised; do
  ended=0
  for round in 1 2 3 4 5 6 7 8 9 10; do
    start_probe "destroy-$mode-$round" || continue
    case $mode in
      full)
        toggle_until 50 F11 size_is "$window_id" 3840x2160 || fail "destroyed full, round $round: no full screen"
        ;;
      minimised)
        xdotool windowminimize --sync "$window_id"
        wait_until 30 settled_paused || fail "destroyed minimised, round $round: frames went on"
        ;;
    esac
    xdotool windowclose "$window_id"
    if wait_exit "$(exit_tenths 20)" "$probe_pid"; then
      if [ "$exit_code" -eq 0 ] && [ ! -s "$work/destroy-$mode-$round.err" ]; then
        ended=$((ended + 1))
      else
        fail "destroyed $mode, round $round: exit $exit_code, '$(head -c 300 "$work/destroy-$mode-$round.err")'"
      fi
    else
      fail "destroyed $mode, round $round: still running after $(exit_bound 20)"
      kill -KILL "$probe_pid"
    fi
  done
  [ "$ended" -eq 10 ] && pass "destroyed by another client, $mode: exit 0 within $(exit_bound 20), ten rounds of ten"
done

# 4. A pad plugged in while the window runs plays through the same key table.
echo "Xft.dpi: 96" | xrdb -nocpp -merge
if start_probe pad --virtual-pad; then
  wait_until 100 has_frames_beyond "$probe_out" 140
  step=0
  for code in 44 45 1 200 208 203 205 200 208; do
    first=$((20 + 10 * (step + 1)))
    held=$(frames_holding "$probe_out" "$code" "$first" $((first + 9)))
    if [ "$held" -ge 7 ]; then
      pass "pad step $step: code $code held ($held of 10 frames)"
    else
      fail "pad step $step: code $code held in $held of 10 frames"
    fi
    step=$((step + 1))
  done
  after=$((20 + 10 * (step + 1) + 2))
  stray=0
  for code in 1 44 45 200 203 205 208; do stray=$((stray + $(frames_holding "$probe_out" "$code" "$after"))); done
  if [ "$stray" -eq 0 ]; then
    pass "pad released: nothing held"
  else
    fail "pad released: $stray frames still hold a key"
  fi
  stop_probe
fi

finish
