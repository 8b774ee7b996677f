#!/usr/bin/env bash
# The Windows build under Wine, on an X server and window manager of its own: the zip's contents and the
# program's imports; the game unzipped into a path with spaces and Japanese and started from elsewhere
# (title pixel for pixel as the golden frame, keys, play, Escape, a second copy, a start after a kill,
# WM_CLOSE, the session's end, F11, 192 dpi, the narrow code pages 1252 and 932); the box over the first
# frame when pictures or the face did not load; the installer, silent both ways, into a folder of the
# player's files, upgraded, twice installed, and over a file held open; its pages in Japanese and English,
# and the game started from its last; a 640x480 desktop; and, in the same prefix before any of that runs,
# the table tests of the desktop's Windows piece. windows-probe.exe, beside WINDOWS-TESTS, holds a file
# open, reads windows' words and clicks their buttons. Ctrl+C is not here: Wine hands SIGINT to no console
# handler of a windowed program.
# Usage: windows-test.sh OUT-DIR WINDOWS-TESTS   (OUT-DIR holds teperino-windows-x86_64.zip and
#   teperino-setup.exe; WINDOWS-TESTS is build-mingw/windows-tests.exe)
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: windows-test.sh OUT-DIR WINDOWS-TESTS" >&2; exit 2; }
out=$(cd "$1" && pwd)
windows_tests=$2
probe=$(dirname "$windows_tests")/windows-probe.exe
here=$(cd "$(dirname "$0")" && pwd)
golden=$here/../../app/golden
# shellcheck source=../../lib/window-checks.sh
source "$here/../../lib/window-checks.sh"
# shellcheck source=../../lib/pixels.sh
source "$here/../../lib/pixels.sh"
# shellcheck source=../../lib/game-screens.sh
source "$here/../../lib/game-screens.sh"

# Wine's 64-bit loader itself, not /usr/bin/wine, which asks for wine32 on stderr: /usr/lib/wine/wine64 on
# Debian 12 and 13; unstable's Wine, one loader for both, keeps it and its server in the multiarch folder.
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=/usr/lib/x86_64-linux-gnu/wine/wine
for wineserver in /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver /usr/lib/x86_64-linux-gnu/wine/wineserver; do
  [ ! -x "$wineserver" ] || break
done
if [ ! -x "$wine" ] || [ ! -x "$wineserver" ]; then
  fail "no 64-bit Wine here: run tools/install-deps --windows"
  finish
fi
# A prefix of the run's own, without the Mono and Gecko prompts; Wine maps the Japanese Unix names only
# in a UTF-8 locale. SDL's software renderer: the same pixels as Direct3D through wined3d, a fraction of
# the processor, steady frames on a loaded machine.
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8 LC_ALL=C.UTF-8
export SDL_RENDER_DRIVER=software
caption=テペリノ

# An X server of the run's own, with a window manager to give the focus and minimise.
Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp 5>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
has_display() { [ -s "$work/xvfb.display" ]; }
wait_until 100 has_display || { fail "Xvfb did not start: $(cat "$work/xvfb.log")"; finish; }
display=$(head -n 1 "$work/xvfb.display")
export DISPLAY=":$display"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
# Wine's own server ends with the run, and the processes it holds with it.
end_wine() {
  "$wineserver" -k 2>/dev/null
  exec 2>/dev/null  # the shell's word on each process killed here
  cleanup
}
trap end_wine EXIT

# --- The zip, before anything runs ---
zip=$out/teperino-windows-x86_64.zip
setup=$out/teperino-setup.exe
if diff <(unzip -Z1 "$zip" | LC_ALL=C sort) <(LC_ALL=C sort "$here/files.txt") >"$work/files.diff"; then
  pass "zip holds exactly the listed files"
else
  fail "zip contents differ from tests/dist/windows/files.txt: $(head -c 600 "$work/files.diff")"
fi
unmarked=$(python3 -c 'import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
print(sum(1 for i in z.infolist() if not i.filename.isascii() and not i.flag_bits & 0x800))' "$zip")
if [ "$unmarked" = 0 ]; then
  pass "zip's Japanese names are marked UTF-8"
else
  fail "$unmarked Japanese names not marked UTF-8"
fi

# One file that imports only Windows' own DLLs.
unzip -q "$zip" teperino/teperino.exe -d "$work/exe"
windows_own='kernel32|user32|gdi32|winmm|imm32|ole32|oleaut32|version|advapi32|setupapi|shell32|msvcrt|shcore'
imports=$(x86_64-w64-mingw32-objdump -p "$work/exe/teperino/teperino.exe" | sed -n 's/^\s*DLL Name: //p' |
  tr '[:upper:]' '[:lower:]' | sort -u)
foreign=$(grep -vxE "($windows_own)\.dll" <<<"$imports")
if [ -z "$foreign" ]; then
  pass "teperino.exe imports only Windows' DLLs: $(tr '\n' ' ' <<<"$imports")"
else
  fail "teperino.exe imports $(tr '\n' ' ' <<<"$foreign")"
fi

# The same folder makes the same zip and the same installer, whatever its files' times (a checkout, a
# build and a copy all set them): the zip and the installer made again from it, every time changed.
again="$work/again"
mkdir -p "$again"
unzip -q "$zip" -d "$again"
find "$again/teperino" -exec touch -d '2001-02-03 04:05:06' {} +
# The build's one time (SOURCE_DATE_EPOCH, else its commit's) is the shipped zip's: taken from it.
zip_epoch=$(python3 -c 'import calendar, sys, zipfile
print(calendar.timegm(zipfile.ZipFile(sys.argv[1]).infolist()[0].date_time + (0, 0, 0)))' "$zip")
SOURCE_DATE_EPOCH=$zip_epoch python3 "$here/../../../dist/make-zip.py" "$again/zip.zip" "$again/teperino"
LC_ALL=C.UTF-8 makensis -V1 -INPUTCHARSET UTF8 -DVERSION=1.0 "-DFOLDER=$again/teperino" "-DOUT=$again/setup.exe" \
  "-DICON=$(dirname "$windows_tests")/teperino.ico" -DFACE_DIR=フォント \
  "$here/../../../dist/windows/teperino.nsi" >"$work/makensis.log" 2>&1
for made in zip.zip:"$zip" setup.exe:"$setup"; do
  if cmp -s "$again/${made%%:*}" "${made#*:}"; then
    pass "$(basename "${made#*:}"): the same bytes from the same folder, whatever its files' times"
  else
    fail "$(basename "${made#*:}") made again differs: $(cmp "$again/${made%%:*}" "${made#*:}" 2>&1 | head -c 200) $(tail -c 300 "$work/makensis.log")"
  fi
done

# What Explorer's Details tab and the installed-programs list read: the version resource's strings.
version_strings() {  # file: "Key=Value" lines, from the UTF-16 StringFileInfo table
  python3 - "$1" <<'PY'
import re, sys
data = open(sys.argv[1], "rb").read()
for key in ("CompanyName", "FileDescription", "FileVersion", "LegalCopyright", "ProductName", "ProductVersion"):
    pattern = re.escape(key.encode("utf-16-le")) + rb"(?:\x00\x00)+((?:[^\x00].|\x00[^\x00])+?)\x00\x00"
    found = re.search(pattern, data, re.S)
    print(key + "=" + (found.group(1).decode("utf-16-le", "replace") if found else ""))
PY
}
for packaged in "$work/exe/teperino/teperino.exe" "$setup"; do
  strings_of=$(version_strings "$packaged")
  if grep -qx "ProductName=$caption" <<<"$strings_of" && grep -q "^FileDescription=.*$caption" <<<"$strings_of" &&
    grep -qx "LegalCopyright=Copyright (c) 2026 The teperino developers, MIT licence" <<<"$strings_of" &&
    grep -qx "CompanyName=The teperino developers" <<<"$strings_of" && grep -qx "ProductVersion=1.0" <<<"$strings_of"; then
    pass "$(basename "$packaged")'s version: $(tr '\n' ';' <<<"$strings_of")"
  else
    fail "$(basename "$packaged")'s version strings: $(tr '\n' ';' <<<"$strings_of")"
  fi
done

# --- Wine ---
started=$(date +%s)
"$wine" wineboot -i >"$work/wineboot.log" 2>&1
"$wineserver" -w
if [ -d "$WINEPREFIX/drive_c/windows" ]; then
  pass "fresh Wine prefix in $(($(date +%s) - started)) s"
else
  fail "wineboot made no prefix: $(tail -5 "$work/wineboot.log")"
  finish
fi

# --- The desktop's Windows piece on its own: its decisions under Wine, before any game has run here ---
if timeout 300 "$wine" "$windows_tests" --gtest_brief=1 >"$work/windows-tests.out" 2>&1; then
  pass "windows-tests: $(tr -d '\r' <"$work/windows-tests.out" | grep -m 1 '^\[  PASSED  \]')"
else
  code=$?
  tr -d '\r' <"$work/windows-tests.out" >&2
  fail "windows-tests: exit $code"
fi

# Unzipped where a player might: spaces and Japanese in the path.
place="$work/遊び 場/ゲーム フォルダ"
mkdir -p "$place"
unzip -q "$zip" -d "$place"
exe="$place/teperino/teperino.exe"

# The window the game shows, by its caption: the newest, since a closing one may linger a moment.
find_window() {
  window_id=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | tail -n 1)
  [ -n "$window_id" ]
}
capture() { capture_window "$window_id" "$1"; }
shows() {  # reference
  capture "$work/shown.png" && [ "$(differing_pixels "$work/shown.png" "$1")" = "0" ]
}
# title_shown: game-screens.sh's, on $window_id.

# Starts the program in the background from directory $2 with env assignments after it; sets game_pid
# and window_id, and waits for the title.
start_game() {  # name directory [VAR=value...]
  local name=$1 directory=$2
  shift 2
  (cd "$directory" && exec env "$@" "$wine" "$exe") >"$work/$name.out" 2>"$work/$name.err" &
  game_pid=$!
  pids+=("$game_pid")
  window_id=""
  wait_until 300 find_window || { fail "$name: no window appeared: $(head -c 300 "$work/$name.err")"; return 1; }
  wait_until 100 title_shown || {
    fail "$name: no title: $(differing_pixels "$work/shown.png" "$golden/title.png") pixels differ;" \
      "stderr: $(head -c 300 "$work/$name.err")"
    return 1
  }
}
stop_game() {
  kill -KILL "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  wait_until 50 no_window
}
no_window() { ! find_window; }
# The message box a start that found nothing to show puts up, captioned with the program's name.
box_shown() {
  box_id=$(xdotool search --onlyvisible --name '^teperino$' 2>/dev/null | head -n 1)
  [ -n "$box_id" ]
}
no_box() { ! box_shown; }
focus() { xdotool windowactivate --sync "$window_id" >/dev/null 2>&1 || xdotool windowfocus "$window_id" 2>/dev/null; }
# A key held for about a frame: each frame that sees it acts, so the caller checks and taps again.
tap() {
  focus
  xdotool keydown "$1"
  sleep 0.03
  xdotool keyup "$1"
}
tap_until() {  # key, tries, check...: sets taps to the taps it took
  local key=$1 tries=$2
  shift 2
  for ((taps = 1; taps <= tries; ++taps)); do
    tap "$key"
    wait_until 5 "$@" && return 0
  done
  return 1
}
differs_from_title() { capture "$work/shown.png" && [ "$(differing_pixels "$work/shown.png" "$golden/title.png")" != "0" ]; }
# ends_with_0 (window-checks.sh) leaves a copy still running to stop_game, which kills it.

# --- The unzipped game, started from another directory ---
if start_game title "$work"; then
  pass "title 0 pixels off the golden frame, started from elsewhere, from a path with spaces and Japanese"
  box_shown && fail "a whole folder's start showed a box"
  if tap_until Down 20 differs_from_title; then
    pass "Down moves the title's cursor"
  else
    fail "Down changed nothing"
  fi
  if tap_until Up 20 title_shown; then
    pass "Up brings it back"
  else
    fail "Up did not bring the cursor back"
  fi

  # A second copy: refused within a few seconds with 255, and the first window brought back to the front.
  xdotool windowminimize "$window_id"
  minimised() { ! xwininfo -id "$window_id" 2>/dev/null | grep -q IsViewable; }
  wait_until 50 minimised || fail "could not minimise the first window"
  refused_at=$(date +%s%N)
  timeout 30 "$wine" "$exe" >"$work/second.out" 2>"$work/second.err"
  code=$?
  took=$((($(date +%s%N) - refused_at) / 1000000))
  if [ "$code" -eq 255 ]; then
    pass "second copy: exit 255 after $took ms"
  else
    fail "second copy: exit $code"
  fi
  raised() { xwininfo -id "$window_id" 2>/dev/null | grep -q IsViewable; }
  if wait_until 50 raised; then
    pass "second copy brought the first window back"
  else
    fail "first window still minimised"
  fi

  play_drawn() {
    capture "$work/play.png" && [ "$(differing_pixels "$work/play.png" "$golden/title.png")" != "0" ] &&
      [ "$(convert "$work/play.png" -format '%k' info:)" -gt 8 ]
  }
  focus
  if hold_until 50 z play_drawn; then
    pass "Z starts play, a play frame drawn"
  else
    fail "no play frame after Z"
  fi

  # Killed outright: the next start takes the abandoned mutex over.
  kill -KILL "$game_pid"
  wait "$game_pid" 2>/dev/null
  restarted_at=$(date +%s%N)
  if start_game after-kill "$work"; then
    pass "start after kill -KILL: title in $((($(date +%s%N) - restarted_at) / 1000000)) ms"
    focus
    hold_until 100 Escape exited "$game_pid"
    ends_with_0 Escape
  fi
fi
stop_game

# taskkill without /F: WM_CLOSE to the window.
if start_game close "$work"; then
  "$wine" taskkill /IM teperino.exe >"$work/taskkill.out" 2>&1
  ends_with_0 "WM_CLOSE (taskkill)"
fi
stop_game

# The session ends (log off, shut down): WM_QUERYENDSESSION and WM_ENDSESSION to the window.
if start_game session-end "$work"; then
  timeout 60 "$wine" wineboot --end-session >"$work/end-session.out" 2>&1
  ends_with_0 "session end"
fi
stop_game

# F11: full screen at the desktop's own mode, the title at the largest whole multiple, centred.
convert "$golden/title.png" -scale 200% "$work/title-2x.png"
convert "$work/title-2x.png" -background black -gravity center -extent 1920x1080 "$work/title-full.png"
# Taps the key until the window shows the reference. Under Wine a full screen that SDL has made may
# shrink back to the window's size about 120 ms later, still marked full screen (the X11 driver and the
# window manager settling the size after ours); the game then asks for it once more, and it stays. Should
# it shrink back again, the next tap leaves it and a third brings it: one such retry is Wine's, and is
# told; more fail.
switched() {  # key, name, reference, what
  if tap_until "$1" 5 shows "$3" && [ "$taps" -le 3 ]; then
    pass "$2: $4$([ "$taps" -eq 1 ] || echo " (after $taps taps)")"
  elif [ "$taps" -le 5 ]; then
    fail "$2: $4 only after $taps taps"
  else
    fail "$2: not $4: $(identify -format '%wx%h' "$work/shown.png" 2>/dev/null) shown, $(differing_pixels "$work/shown.png" "$3") pixels off"
  fi
}
if start_game f11 "$work"; then
  # Each way of switching (xdotool's keys:the player's name) turns full screen on, then off.
  for toggle in F11:F11 alt+Return:Alt+Enter; do
    switched "${toggle%%:*}" "${toggle#*:}" "$work/title-full.png" "full screen 1920x1080, the title at 2x, centred"
    switched "${toggle%%:*}" "${toggle#*:} again" "$golden/title.png" "back to the window"
  done
fi
stop_game

# 192 dpi: the window at 2x, each game pixel a 2x2 block.
set_dpi() {
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  "$wineserver" -w
}
set_dpi 192
title_2x_shown() { shows "$work/title-2x.png"; }
(cd "$work" && exec "$wine" "$exe") >"$work/dpi.out" 2>"$work/dpi.err" &
game_pid=$!
pids+=("$game_pid")
if wait_until 300 find_window && wait_until 100 title_2x_shown; then
  pass "192 dpi: 1280x960, the golden frame at 2x"
else
  fail "192 dpi: $(identify -format '%wx%h' "$work/shown.png" 2>/dev/null), $(differing_pixels "$work/shown.png" "$work/title-2x.png") pixels off"
fi
stop_game
set_dpi 96

# The narrow code pages: Western (1252) and Japanese (932), with the Japanese folders in the path.
mkdir -p "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" >"$work/localedef.log" 2>&1 ||
  fail "cannot make the ja_JP.UTF-8 locale: $(tail -2 "$work/localedef.log")"
for cp in 1252:C.UTF-8 932:ja_JP.UTF-8; do
  ansi=${cp%%:*} locale=${cp#*:}
  # Wine takes the system's code page from the Unix locale of each start, and writes it where Windows keeps it.
  said=$(LOCPATH="$work/locale" LANG=$locale LC_ALL=$locale "$wine" reg query \
    'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP 2>/dev/null | tr -d '\r' | awk '/ACP/ {print $3}')
  [ "$said" = "$ansi" ] || fail "$locale: Wine's ANSI code page is '$said', not $ansi"
  if start_game "cp$ansi" "$work" LOCPATH="$work/locale" LANG="$locale" LC_ALL="$locale"; then
    pass "code page $said ($locale): title 0 pixels off"
  fi
  stop_game
done

# --- Started without all its folder: the exe alone (Explorer's "run" from inside the zip extracts only it,
# or a copy on the desktop), beside a face cut short, three pictures short (a partial extraction), and from
# a shortcut whose "Start in" folder has a リソース\画像 of its own, with one picture, which the game then
# takes its pictures from. A box over the first frame names what did not load, where it looked and what to
# do, and the stderr line names it; once the box is read the game plays on. ---
# Wine's own dialogs draw in its Tahoma, which has no Japanese: the box's Japanese in IPAGothic, as Windows'
# own fallback would draw it.
"$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma /d IPAGothic /f >/dev/null 2>&1
"$wineserver" -w
windows_path() { local path=${1//\//\\}; echo "Z:$path"; }
pictures='リソース/画像'
cut_face=$work/cut-face/teperino
partial=$work/partial/teperino
start_in=$work/start-in
mkdir -p "$work/alone" "$work/cut-face" "$work/partial" "$start_in/$pictures"
cp "$exe" "$work/alone/"
cp -r "$place/teperino" "$work/cut-face/"
face=$(find "$cut_face" -name '*.ttf' | head -n 1)
truncate -s $(($(stat -c %s "$face") / 2)) "$face"
cp -r "$place/teperino" "$work/partial/"
rm "$partial/$pictures/aozora.png" "$partial/$pictures/yuyake.png" "$partial/$pictures/otaku.png"
cp "$place/teperino/$pictures/1.png" "$start_in/$pictures/"
# The part of the screen that holds both windows, as import's -crop geometry.
window_area() {  # window...
  local id x0=99999 y0=99999 x1=0 y1=0 X Y WIDTH HEIGHT
  for id in "$@"; do
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    ((X < x0)) && x0=$X
    ((Y < y0)) && y0=$Y
    ((X + WIDTH > x1)) && x1=$((X + WIDTH))
    ((Y + HEIGHT > y1)) && y1=$((Y + HEIGHT))
  done
  echo "$((x1 - x0))x$((y1 - y0))+$x0+$y0"
}
told_in_box() {  # name, start folder, program folder, what stderr says (ERE), what the box says...
  local name=$1 from=$2 folder=$3 said=$4 words
  shift 4
  (cd "$from" && exec "$wine" "$folder/teperino.exe") >"$work/$name.out" 2>"$work/$name.err" &
  game_pid=$!
  pids+=("$game_pid")
  if wait_until 300 box_shown; then
    "$wine" "$probe" text teperino 2>/dev/null | tr -d '\r' >"$work/$name.box"
    words=$(tr '\n' ' ' <"$work/$name.box")
    local word missing=""
    for word in "$@"; do grep -qF -- "$word" "$work/$name.box" || missing+=" '$word'"; done
    if [ -z "$missing" ]; then
      pass "$name: a box says what is missing: $(head -c 160 <<<"$words" | iconv -c -f UTF-8 -t UTF-8 2>/dev/null)"
    else
      fail "$name: the box does not say$missing: $(head -c 600 <<<"$words")"
    fi
    if [ -n "${TEPERINO_TEST_SHOTS:-}" ]; then
      mkdir -p "$TEPERINO_TEST_SHOTS"
      capture_window "$box_id" "$TEPERINO_TEST_SHOTS/windows-$name-box.png"
      find_window && timeout 10 import -window root -crop "$(window_area "$window_id" "$box_id")" \
        "$TEPERINO_TEST_SHOTS/windows-$name-screen.png" 2>/dev/null
    fi
    xdotool windowactivate --sync "$box_id" key Return >/dev/null 2>&1
    wait_until 50 no_box || fail "$name: the box stayed after Return"
    if wait_until 100 find_window && focus && hold_until 100 Escape exited "$game_pid"; then
      pass "$name: the game played on after the box, Escape ended it"
    else
      fail "$name: no game after the box"
    fi
  else
    fail "$name: no box: $(head -c 300 "$work/$name.err")"
  fi
  grep -qE "$said" "$work/$name.err" || fail "$name: stderr does not say '$said': $(head -c 300 "$work/$name.err")"
  stop_game
}
told_in_box alone "$work/alone" "$work/alone" "pictures not loaded" "cannot find its pictures" \
  "$(windows_path "$work/alone/$pictures")" "for 1.png, x.png, x^2.png"
told_in_box cut-face "$cut_face" "$cut_face" "cut short or spoilt|face not loaded" "cannot draw its text with its font" \
  "$(windows_path "$face")"
told_in_box partial "$partial" "$partial" "pictures not loaded.*otaku.png, yuyake.png, aozora.png" \
  "could not load 3 of its 29 pictures" "$(windows_path "$partial/$pictures")" "for otaku.png, yuyake.png, aozora.png"
told_in_box start-in "$start_in" "$place/teperino" "pictures not loaded from" "could not load 28 of its 29 pictures" \
  "$(windows_path "$start_in/$pictures")" "for x.png, x^2.png"

# --- Deep in the user's folders: the face's path past MAX_PATH (260), the exe's still within it, as
# Windows starts only such exes. The face and every picture are read, the title whole and no box. ---
deep=$work/deep
while [ $((${#deep} + 2 + 13)) -lt 250 ]; do deep+=/folder-$(printf '%*s' 20 '' | tr ' ' x); done
deep=${deep:0:$((250 - 2 - 13))}  # Z: and \teperino.exe make the exe's Windows path 250 long
mkdir -p "$deep"
cp -r "$place/teperino/." "$deep/"
face_path=$(find "$deep" -name '*.ttf' | head -n 1)
exe_before_deep=$exe
exe=$deep/teperino.exe
if start_game deep "$deep"; then
  pass "exe path $((${#exe} + 2)) long, face path $((${#face_path} + 2)): the title whole"
  no_box || fail "deep path: a box over a whole folder's start"
  [ ! -s "$work/deep.err" ] || fail "deep path: stderr says $(head -c 300 "$work/deep.err")"
fi  # else start_game has said what failed
stop_game
exe=$exe_before_deep

# --- The installer ---
user_dir=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
installed="$user_dir/AppData/Local/Programs/teperino"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$caption.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\teperino'
timeout 120 "$wine" "$setup" /S >"$work/setup.out" 2>&1
code=$?
if [ "$code" = 0 ] && [ -f "$installed/teperino.exe" ]; then
  pass "silent install into %LOCALAPPDATA%\\Programs\\teperino"
else
  fail "silent install: exit $code, $(find "$installed" -maxdepth 1 2>&1 | head -3)"
fi
if [ -f "$shortcut" ]; then
  pass "Start-menu shortcut"
else
  fail "no Start-menu shortcut at $shortcut"
fi
version=$("$wine" reg query "$key" /v DisplayVersion 2>/dev/null | tr -d '\r' | awk '/DisplayVersion/ {print $3}')
if [ "$version" = 1.0 ]; then
  pass "installed-programs entry, version $version"
else
  fail "installed-programs entry: version '$version'"
fi
for value in DisplayIcon EstimatedSize UninstallString; do
  "$wine" reg query "$key" /v "$value" >/dev/null 2>&1 || fail "installed-programs entry has no $value"
done
exe="$installed/teperino.exe"
# Every file of the installed folder, with its size and time: a refused install or uninstall leaves them so.
listing() { find "$installed" -printf '%P %s %T@\n' | LC_ALL=C sort; }
if start_game installed "$work"; then
  pass "the installed game shows the title"
  # While it runs, a silent install and a silent uninstall refuse (exit 2) and change nothing; the
  # uninstaller run in place (_?=), or its exit would be its copy's start.
  before=$(listing)
  timeout 120 "$wine" "$setup" /S >"$work/setup-running.out" 2>&1
  code=$?
  if [ "$code" = 2 ] && [ "$(listing)" = "$before" ]; then
    pass "a silent install over the running game: exit 2, nothing changed"
  else
    fail "a silent install over the running game: exit $code, $(diff <(echo "$before") <(listing) | head -c 300)"
  fi
  timeout 120 "$wine" "$installed/uninstall.exe" /S "_?=C:\\users\\$(basename "$user_dir")\\AppData\\Local\\Programs\\teperino" >"$work/uninstall-running.out" 2>&1
  code=$?
  if [ "$code" = 2 ] && [ "$(listing)" = "$before" ] && [ -f "$shortcut" ]; then
    pass "a silent uninstall under the running game: exit 2, nothing removed"
  else
    fail "a silent uninstall under the running game: exit $code, $(diff <(echo "$before") <(listing) | head -c 300)"
  fi
  focus
  hold_until 100 Escape exited "$game_pid" || fail "the installed game: Escape did not end it"
  wait_exit 100 "$game_pid"  # stop_game kills a copy still running
fi
stop_game
timeout 120 "$wine" "$installed/uninstall.exe" /S >"$work/uninstall.out" 2>&1
gone() { [ ! -e "$installed" ] && [ ! -e "$shortcut" ]; }
# The uninstaller runs on from a copy of itself in the temporary folder.
if wait_until 300 gone && ! "$wine" reg query "$key" >/dev/null 2>&1; then
  pass "silent uninstall leaves nothing behind"
else
  fail "after uninstall: $(find "$installed" -mindepth 1 -maxdepth 1 2>&1 | head -3), shortcut $([ -e "$shortcut" ] && echo stays || echo gone)"
fi

# --- Installs where a player puts them. The uninstaller runs on from a copy of itself: done once its
# own file is gone. ---
user_windows="C:\\users\\$(basename "$user_dir")"
games=$WINEPREFIX/drive_c/Games
reg_value() {  # name: the entry's value, empty when there is none
  "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
page_says() {  # caption, words: sets page_id to the window, and page.txt to what its page says
  page_id=$(xdotool search --onlyvisible --name "^$1 *\$" 2>/dev/null | head -n 1)
  [ -n "$page_id" ] && "$wine" "$probe" text "$1" 2>/dev/null | tr -d '\r' >"$work/page.txt" &&
    grep -qF -- "$2" "$work/page.txt"
}
page_shot() {  # name
  [ -z "${TEPERINO_TEST_SHOTS:-}" ] || capture_window "$page_id" "$TEPERINO_TEST_SHOTS/windows-$1.png" -frame
}
click() {  # caption, the button's text
  "$wine" "$probe" click "$1" "$2" >/dev/null 2>&1 || fail "no button '$2' in '$1': $(said)"
}
# Cut at 300 bytes, less a character cut in two.
said() { [ ! -f "$work/page.txt" ] || tr '\n' ' ' <"$work/page.txt" | head -c 300 | iconv -c -f UTF-8 -t UTF-8 2>/dev/null; }
uninstalled() { [ ! -e "$1/uninstall.exe" ]; }
uninstall_silently() {  # folder
  timeout 120 "$wine" "$1/uninstall.exe" /S >"$work/uninstall-$(basename "$1").out" 2>&1
  wait_until 300 uninstalled "$1" || fail "the uninstaller in $1 did not finish"
}
player_files=("readme.txt" "other game/save.dat" "licences/other-game-licence.txt" "リソース/my-notes.txt"
  "リソース/画像/my-picture.png" "フォント/my-font.ttf")
for file in "${player_files[@]}"; do
  mkdir -p "$games/$(dirname "$file")"
  echo "the player's own $file" >"$games/$file"
done
timeout 120 "$wine" "$setup" /S '/D=C:\Games' >"$work/setup-games.out" 2>&1
code=$?
if [ "$code" = 0 ] && [ -f "$games/teperino/teperino.exe" ] && [ ! -e "$games/teperino.exe" ]; then
  pass "setup /D=C:\\Games, a folder of the player's: the game in C:\\Games\\teperino"
else
  fail "setup /D=C:\\Games: exit $code, the game in $(cd "$games" && find . -name teperino.exe -printf '%h ')"
fi
# A file of the player's among the game's own stays too, and the folders that hold it.
ours=$(dirname "$(find "$games" -name teperino.exe | head -n 1)")
echo "the player's notes" >"$ours/リソース/画像/notes.txt"
kept=("${player_files[@]/#/$games/}" "$ours/リソース/画像/notes.txt")
uninstall_silently "$ours"
if diff <(printf '%s\n' "${kept[@]}" | LC_ALL=C sort) <(find "$games" -type f | LC_ALL=C sort) >"$work/kept.diff"; then
  pass "uninstall: the game's files gone, the player's seven kept"
else
  fail "uninstall: not just the player's files left: $(tr '\n' ' ' <"$work/kept.diff" | head -c 500)"
fi
rm -rf "$games"

# An upgrade started with a double-click (no /D) goes where the game is installed.
timeout 120 "$wine" "$setup" /S '/D=C:\Games\teperino' >"$work/setup-first.out" 2>&1
timeout 120 "$wine" "$setup" /S >"$work/setup-upgrade.out" 2>&1
location=$(reg_value InstallLocation)
if [ -f "$games/teperino/teperino.exe" ] && [ ! -e "$installed" ] && [ "$location" = 'C:\Games\teperino' ]; then
  pass "an upgrade without /D: into $location, where the game was"
else
  fail "an upgrade without /D: the entry names '$location'$([ ! -e "$installed" ] || echo ", a second copy in %LOCALAPPDATA%")"
fi
[ ! -e "$installed" ] || uninstall_silently "$installed"
# Two copies on purpose: the newer owns the entry and the shortcut; the older's uninstall leaves them be.
elsewhere=$WINEPREFIX/drive_c/Elsewhere/teperino
timeout 120 "$wine" "$setup" /S '/D=C:\Elsewhere\teperino' >"$work/setup-elsewhere.out" 2>&1
uninstall_silently "$games/teperino"
location=$(reg_value InstallLocation)
if [ ! -e "$games/teperino" ] && [ "$location" = 'C:\Elsewhere\teperino' ] && [ -f "$shortcut" ] &&
  [ -f "$elsewhere/teperino.exe" ]; then
  pass "the older copy's uninstall: the newer copy's entry and shortcut stay"
else
  fail "the older copy's uninstall: entry '$location', shortcut $([ -f "$shortcut" ] && echo stays || echo gone)"
fi
uninstall_silently "$elsewhere"
if [ -z "$(reg_value InstallLocation)" ] && [ ! -e "$shortcut" ] && [ ! -e "$elsewhere" ]; then
  pass "the newer copy's uninstall: its entry and shortcut gone with it"
else
  fail "the newer copy's uninstall: entry '$(reg_value InstallLocation)', shortcut $([ -f "$shortcut" ] && echo stays || echo gone)"
fi

# A silent upgrade while another program holds teperino.exe open without sharing: a failure, and the old
# install whole, its older version still in the entry.
timeout 120 "$wine" "$setup" /S >"$work/setup-before-held.out" 2>&1
"$wine" reg add "$key" /v DisplayVersion /d 0.9 /f >/dev/null 2>&1
(exec "$wine" "$probe" hold "$user_windows\\AppData\\Local\\Programs\\teperino\\teperino.exe") >"$work/hold.out" 2>&1 &
hold_pid=$!
pids+=("$hold_pid")
holding() { grep -q held "$work/hold.out"; }
wait_until 300 holding || fail "windows-probe did not hold teperino.exe: $(head -c 200 "$work/hold.out")"
before=$(listing)
timeout 120 "$wine" "$setup" /S >"$work/setup-held.out" 2>&1
code=$?
version=$(reg_value DisplayVersion)
if [ "$code" != 0 ] && [ "$(listing)" = "$before" ] && [ "$version" = 0.9 ]; then
  pass "a silent upgrade with teperino.exe held open: exit $code, the old install whole, version $version"
else
  fail "a silent upgrade with teperino.exe held open: exit $code, version $version, $(diff <(echo "$before") <(listing) | grep -c '^>') files changed"
fi
# The same, asked: the installer names the file and offers Retry and Cancel; Cancel leaves it all, exit 1.
(cd "$work" && exec "$wine" "$setup") >"$work/setup-held-asked.out" 2>&1 &
setup_pid=$!
pids+=("$setup_pid")
if wait_until 300 page_says "$caption Setup" "Destination Folder"; then
  click "$caption Setup" "&Install"
  if wait_until 300 page_says "$caption Setup" "holds $user_windows\AppData\Local\Programs\teperino\teperino.exe open"; then
    grep -qx "&Retry" "$work/page.txt" || fail "the box over a held file offers no Retry: $(said)"
    click "$caption Setup" "Cancel"
    wait_exit 300 "$setup_pid"
    if [ "$exit_code" = 1 ] && [ "$(listing)" = "$before" ] && [ "$(reg_value DisplayVersion)" = 0.9 ]; then
      pass "an upgrade with teperino.exe held open, asked: the file named, Retry and Cancel; Cancel exits 1, nothing changed"
    else
      fail "an upgrade with teperino.exe held open, cancelled: exit $exit_code, version $(reg_value DisplayVersion)"
    fi
  else
    fail "an upgrade with teperino.exe held open, asked: no box names it: $(said)"
  fi
else
  fail "an upgrade with teperino.exe held open, asked: no folder page: $(said)"
fi
kill -KILL "$hold_pid" 2>/dev/null
wait "$hold_pid" 2>/dev/null
timeout 120 "$wine" "$setup" /S >"$work/setup-let-go.out" 2>&1
code=$?
if [ "$code" = 0 ] && [ "$(reg_value DisplayVersion)" = 1.0 ]; then
  pass "the file let go, the upgrade: exit 0, version 1.0"
else
  fail "the file let go, the upgrade: exit $code, version $(reg_value DisplayVersion)"
fi
uninstall_silently "$installed"

# --- The installer's pages, in the system's language: Japanese under a Japanese locale, English else.
# Read with windows-probe; each page's picture kept when TEPERINO_TEST_SHOTS names a folder. ---
mkdir -p "$work/locale"
[ -d "$work/locale/ja_JP.UTF-8" ] || localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" >/dev/null 2>&1
japanese=(LOCPATH="$work/locale" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)
installed_windows="$user_windows\\AppData\\Local\\Programs\\teperino"
(exec env "${japanese[@]}" "$wine" "$setup") >"$work/setup-ja.out" 2>&1 &
setup_pid=$!
pids+=("$setup_pid")
setup_ja="$caption セットアップ"
if wait_until 300 page_says "$setup_ja" "インストール先"; then
  pass "the installer in Japanese: its folder page offers $(grep -m 1 -F "$installed_windows" "$work/page.txt")"
  page_shot setup-ja-folder
  click "$setup_ja" "インストール(&I)"
  if wait_until 600 page_says "$setup_ja" "を実行"; then
    if grep -qF "$installed_windows" "$work/page.txt"; then
      pass "the last page names where the game went and offers to start it: $(said)"
    else
      fail "the last page does not name $installed_windows: $(said)"
    fi
    page_shot setup-ja-finish
    click "$setup_ja" "完了(&F)"
    if wait_until 300 find_window && wait_until 100 title_shown; then
      pass "Finish started the installed game"
      focus
      hold_until 100 Escape no_window || fail "the game the installer started did not end with Escape"
    else
      fail "Finish started no game"
    fi
  else
    fail "no last page naming $installed_windows: $(said)"
  fi
else
  fail "no Japanese folder page: $(xdotool search --onlyvisible --name "$caption" getwindowname %@ 2>/dev/null | tr '\n' ' ')$(said)"
fi
wait_exit 300 "$setup_pid"
# The uninstaller, in Japanese too; it runs on from its copy, whose window closes once done.
uninstall_ja="$caption アンインストール"
(exec env "${japanese[@]}" "$wine" "$installed/uninstall.exe") >"$work/uninstall-ja.out" 2>&1 &
pids+=($!)
if wait_until 300 page_says "$uninstall_ja" "アンインストール"; then
  pass "the uninstaller in Japanese: $(said)"
  page_shot uninstall-ja-confirm
  click "$uninstall_ja" "ｱﾝｲﾝｽﾄｰﾙ(&U)"
  wait_until 300 uninstalled "$installed" || fail "the Japanese uninstaller removed nothing"
  if wait_until 300 page_says "$uninstall_ja" "閉じる(&C)"; then
    page_shot uninstall-ja-done
    click "$uninstall_ja" "閉じる(&C)"
  fi
else
  fail "no Japanese uninstaller page: $(said)"
  uninstall_silently "$installed"
fi
(cd "$work" && exec "$wine" "$setup") >"$work/setup-en.out" 2>&1 &
setup_pid=$!
pids+=("$setup_pid")
if wait_until 300 page_says "$caption Setup" "Destination Folder"; then
  pass "the installer in English elsewhere: $(said)"
  page_shot setup-en-folder
  click "$caption Setup" "Cancel"
else
  fail "no English folder page: $(xdotool search --onlyvisible --name "$caption" getwindowname %@ 2>/dev/null | tr '\n' ' ')$(said) $("$wine" "$probe" text "$caption" | tr '\r\n' '  ')"
fi
wait_exit 300 "$setup_pid"
[ ! -e "$installed" ] || fail "the English installer, cancelled, left $installed: $(find "$installed" | head -5 | tr '\n' ' ')"

# --- A 640x480 desktop, on an X server of its own with Wine started anew on it: no window fits there with
# its frame, so the game opens in full screen at the desktop's mode, the title whole on the screen. ---
"$wineserver" -k 2>/dev/null
"$wineserver" -w
Xvfb -displayfd 6 -screen 0 640x480x24 -nolisten tcp 6>"$work/small.display" >"$work/xvfb-small.log" 2>&1 &
pids+=($!)
has_small_display() { [ -s "$work/small.display" ]; }
if wait_until 100 has_small_display; then
  DISPLAY=":$(head -n 1 "$work/small.display")"
  export DISPLAY
  openbox >"$work/openbox-small.log" 2>&1 &
  pids+=($!)
  exe=$place/teperino/teperino.exe
  screen_shows_title() {
    timeout 10 import -window root "$work/small-screen.png" 2>/dev/null &&
      [ "$(differing_pixels "$work/small-screen.png" "$golden/title.png")" = 0 ]
  }
  if start_game small-desktop "$work" && wait_until 100 screen_shows_title; then
    pass "640x480 desktop: full screen, the title whole on the screen"
  else
    fail "640x480 desktop: the screen is $(differing_pixels "$work/small-screen.png" "$golden/title.png") pixels off the title; the window at $(xdotool getwindowgeometry "$window_id" 2>/dev/null | tr '\n' ' ')"
  fi
  stop_game
else
  fail "the 640x480 Xvfb did not start: $(cat "$work/xvfb-small.log")"
fi

finish
