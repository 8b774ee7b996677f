# shellcheck shell=bash
# Sourced by the real-window test scripts: a scratch directory, processes killed on exit, waits on
# windows and the probe, and the ok/FAIL tally (tally.sh) that ends the script.
# Named from the top of the tree, where shellcheck-scripts.sh runs: the scripts sourcing this file sit at
# several depths.
# shellcheck source=tests/lib/tally.sh
source "$(dirname "${BASH_SOURCE[0]}")/tally.sh"
# The user's own choice of SDL driver never reaches the tests. The sanitized run keeps Mesa out of the
# process (see tests/lsan.supp): SDL's software renderer, and no GL probe behind the window surface.
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
if [ -n "${TEPERINO_TEST_SOFTWARE_RENDERING:-}" ]; then
  export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
fi
# SDL 3 (under sdl2-compat) has no software framebuffer on Wayland: with SDL_FRAMEBUFFER_ACCELERATION=0 its
# software renderer has nothing to draw into. There the sanitized run lets Mesa in, and keeps Mesa's
# libraries loaded to the end, preloaded after the ASan runtime: unloaded before the leak check, their
# blocks would be reported from a module that no suppression can name. Sets wayland_unset (env's options)
# and wayland_set (its assignments) for PROGRAM, read once per program.
wayland_render_env() {  # program
  [ "${wayland_render_of-}" = "$1" ] && return 0
  wayland_render_of=$1 wayland_unset=() wayland_set=()
  [ -n "${TEPERINO_TEST_SOFTWARE_RENDERING:-}" ] || return 0
  local libraries sdl preload
  libraries=$(ldd "$1" 2>/dev/null) || return 0
  sdl=$(awk '/libSDL2-2\.0\.so/ { print $3; exit }' <<<"$libraries")
  [ -n "$sdl" ] && grep -qa 'libSDL3\.so' "$(readlink -f "$sdl")" || return 0
  preload=$(awk '/libasan\.so/ { print $3; exit }' <<<"$libraries")
  preload+=" $(ldconfig -p | awk '$1 ~ /^(libgallium-.*\.so|libEGL_mesa\.so\.0)$/ { printf "%s ", $NF }')"
  wayland_unset=(-u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION)
  wayland_set=("LD_PRELOAD=$preload")
}
# The test machines have no GPU, and Mesa's rasteriser is what draws there anyway: named, a newer Mesa
# (Debian 13's and unstable's) no longer looks for a render node first and says on stderr that it found none.
export LIBGL_ALWAYS_SOFTWARE=1

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to the given tenths of a second for a command to succeed.
wait_until() {  # tenths, command...
  local tenths=$1 i
  shift
  for ((i = 0; i < tenths; ++i)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
exited() { ! kill -0 "$1" 2>/dev/null; }
# Polls up to the given tenths of a second for a visible window that xdotool search finds with the given
# options, and sets window_id to the first. One search fails outright when a window it walks vanishes
# under it (SDL makes one to probe GLX and destroys it at once), so each try is a search of its own.
visible_window() {  # tenths, xdotool search options...
  local tenths=$1
  shift
  found_visible() {
    window_id=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1)
    [ -n "$window_id" ]
  }
  wait_until "$tenths" found_visible "$@"
}
# A window's picture into a file, with import's options before it. import waits for a click for ever on a
# window that has gone (one the game has just made anew or closed): only while it is there, and bounded.
capture_window() {  # window, file, import's options...
  local window=$1 file=$2
  shift 2
  xwininfo -id "$window" >/dev/null 2>&1 && timeout 10 import -window "$window" "$@" "$file" 2>/dev/null
}
# The tenths of a second an ending may take: the game's own bound, stretched by TEPERINO_TEST_EXIT_SLOWDOWN
# for a build that is slower to leave (the sanitized one checks its memory as it exits, and a loaded
# machine stretches that). exit_bound says it in seconds.
exit_tenths() { echo $(($1 * ${TEPERINO_TEST_EXIT_SLOWDOWN:-1})); }
# The game's own wait for a display that no longer answers after a quit, stretched alike.
export TEPERINO_QUIT_GRACE_SECONDS=${TEPERINO_TEST_EXIT_SLOWDOWN:-1}
exit_bound() { local t; t=$(exit_tenths "$1"); echo "$((t / 10)).$((t % 10)) s"; }
# A Wayland compositor (socket name or path) answers and offers the input seat a game looks for.
answers_with_seat() { WAYLAND_DISPLAY=$1 timeout 5 wayland-info 2>/dev/null | grep -q "interface: 'wl_seat'"; }
# Under a window manager a key reaches whichever window has the keyboard focus, and the manager may hand
# it back a moment after it moved the window: keys go only once the window (the script's $window_id) has it.
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
send_keys() {  # xdotool key|keydown|keyup, keys...
  # shellcheck disable=SC2154  # $window_id is the sourcing script's
  wait_until 50 focused "$window_id" ||
    fail "$*: window $window_id never had the focus, $(xdotool getwindowfocus 2>/dev/null) had it"
  xdotool "$@"
}
# The keycode that gives a key's name with no modifier, for xdotool, or the name when none does: by name,
# xdotool picks a level of the key and holds that level's modifiers, and with unstable's keyboard data
# (xkb-data 2.48) it sends F11 as Alt+F11, which fluxbox takes for its own full screen. A one-digit code
# (Escape's 9) stays a name: xdotool would read it as the digit's key.
plain_key() {
  local code
  code=$(xmodmap -pke 2>/dev/null | awk -v name="$1" '$1 == "keycode" && $3 == "=" && $4 == name && $2 > 9 { print $2; exit }')
  echo "${code:-$1}"
}
# Holds a key down (xdotool's name) until the command succeeds, up to the given tenths of a second: keys
# are sampled once a frame, so a key pressed and let go at once can fall between two samples.
hold_until() {  # tenths, key, command...
  local tenths=$1 key status=0
  key=$(plain_key "$2")
  shift 2
  xdotool keydown "$key"
  wait_until "$tenths" "$@" || status=1
  xdotool keyup "$key"
  return "$status"
}
# Waits up to the given tenths of a second for a child to end, and reaps it: sets exit_code to its status,
# or to "running" (and fails) when it is still there.
wait_exit() {  # tenths, pid
  exit_code=running
  wait_until "$1" exited "$2" || return 1
  wait "$2"
  # shellcheck disable=SC2034  # read by the sourcing script
  exit_code=$?
}

# The copy ($game_pid) ends by itself within 10 s of what was done to it, with exit 0.
ends_with_0() {  # what
  # shellcheck disable=SC2154  # $game_pid is the sourcing script's
  wait_exit 100 "$game_pid"
  if [ "$exit_code" = 0 ]; then
    pass "$1: exit 0"
  else
    fail "$1: exit $exit_code"
  fi
}

# The window probe's output: a line "frame N keys: CODE..." a frame.
frames() {
  local n
  n=$(grep -c '^frame' "$1" 2>/dev/null)
  echo "${n:-0}"  # nothing yet, not even the file
}
has_frames_beyond() { [ "$(frames "$1")" -gt "$2" ]; }
# The probe has stopped making frames: at most one in 0.3 s (polled with wait_until).
settled_paused() {
  local before
  before=$(frames "$probe_out")
  sleep 0.3
  [ "$(frames "$probe_out")" -le $((before + 1)) ]
}
# Frames whose held keys include the code, among frame numbers first..last (all when not given).
frames_holding() {
  awk -v code="$2" -v first="${3:-0}" -v last="${4:-1e9}" \
    '/^frame/ && $2 >= first && $2 <= last { for (i = 4; i <= NF; ++i) if ($i == code) { n++; break } } END { print n + 0 }' "$1"
}

# Starts the window probe ($probe) in the background, its output in $work/NAME.*, and waits for its first
# frames: sets probe_pid and probe_out. Arguments before "--" go to env (assignments, options), those after
# to the probe. Usage: launch_probe NAME CAPTION [ENV-ARG...] [-- PROBE-ARG...]
launch_probe() {
  local name=$1 caption=$2
  shift 2
  local env_args=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    env_args+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  probe_out="$work/$name.out"
  local render_unset=() render_set=()
  case " ${env_args[*]}" in
    *" WAYLAND_DISPLAY="*)
      # shellcheck disable=SC2154  # $probe is the sourcing script's
      wayland_render_env "$probe"
      render_unset=("${wayland_unset[@]}") render_set=("${wayland_set[@]}")
      ;;
  esac
  env "${render_unset[@]}" "${env_args[@]}" "${render_set[@]}" "$probe" "$caption" "$work/$name.png" "$@" \
    >"$probe_out" 2>"$work/$name.err" &
  probe_pid=$!
  pids+=("$probe_pid")
  wait_until 100 has_frames_beyond "$probe_out" 2 || { fail "$name: no frames: $(cat "$work/$name.err")"; return 1; }
}
# The X window whose name is exactly $2, for the probe called $1: sets window_id.
find_named_window() {
  window_id=$(xdotool search --name "^$2\$" 2>/dev/null | head -n 1)
  [ -n "$window_id" ] || { fail "$1: no window named $2"; return 1; }
}
