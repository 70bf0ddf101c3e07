#!/usr/bin/env bash
# Takes the README's screenshots from the real program: starts a built
# temporama (it builds nothing) on a virtual X screen and saves PNGs of the
# main menu, the era list, a run at 1453 with its captions and the Key, the search window
# and the history of a place.
#   scripts/screenshots.sh [BUILD_DIR] [OUT_DIR]
#   BUILD_DIR  a built tree holding temporama and its data (default build)
#   OUT_DIR    where the pictures go (default docs/screenshots)
#   SHOTS_DISPLAY  X display number to use (default 97; must be free)
#   SHOTS_SCREEN   screen size (default 1920x1080)
#   SHOTS_WAIT     seconds to let the map draw after a start (default 6)
# Needs Xvfb, xdotool and ImageMagick's import (Debian: xvfb, xdotool,
# imagemagick). Pictures over 400 KB are reduced to a 256-colour palette.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
out="${2:-$root/docs/screenshots}"
display=":${SHOTS_DISPLAY:-97}"
screen="${SHOTS_SCREEN:-1920x1080}"
wait_draw="${SHOTS_WAIT:-6}"

missing=()
command -v Xvfb >/dev/null || missing+=("Xvfb (Debian package xvfb)")
command -v xdotool >/dev/null || missing+=("xdotool (Debian package xdotool)")
command -v import >/dev/null || missing+=("import (Debian package imagemagick)")
if ((${#missing[@]})); then
  printf 'screenshots.sh: missing %s\n' "${missing[@]}" >&2
  echo "Install them with: sudo apt-get install xvfb xdotool imagemagick" >&2
  exit 1
fi
program="$build/temporama"
if [[ ! -x "$program" ]]; then
  echo "screenshots.sh: no built program at $program (build it first: cmake --build build)" >&2
  exit 1
fi
if [[ -e "/tmp/.X11-unix/X${display#:}" ]]; then
  echo "screenshots.sh: display $display is in use; choose another with SHOTS_DISPLAY=N" >&2
  exit 1
fi
mkdir -p "$out"

width="${screen%x*}"
height="${screen#*x}"
# The atlas is laid out 4:3 for the screen's height and centred across a
# wider screen: a point of the form is at (margin + x, y) on the screen.
form_width=$(((height * 4 + 2) / 3))
margin=$((width > form_width ? (width - form_width) / 2 : 0))

xvfb_pid=""
app_pid=""
log=""
stop_program() {
  if [[ -n "$app_pid" ]]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
  fi
}
cleanup() {
  stop_program
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -f "$log"
}
trap cleanup EXIT

# -noreset: an X server starts over when its last client leaves, and a
# program connecting meanwhile fails to start.
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do
  xdotool getmouselocation >/dev/null 2>&1 && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "screenshots.sh: Xvfb did not start on $display" >&2; exit 1; }
  sleep 0.2
done

# Starts the program with the given arguments and waits for its window.
log="$(mktemp)"
ended() {
  echo "screenshots.sh: temporama $1 ended; its last output:" >&2
  tail -n 20 "$log" >&2
  exit 1
}
start_program() {
  "$program" "$@" >"$log" 2>&1 &
  app_pid=$!
  for _ in $(seq 100); do
    xdotool search --onlyvisible --pid "$app_pid" >/dev/null 2>&1 && break
    kill -0 "$app_pid" 2>/dev/null || ended "$* at start"
    sleep 0.2
  done
  sleep "$wait_draw"
  kill -0 "$app_pid" 2>/dev/null || ended "$*"
}

shot() {
  local file="$out/$1.png"
  import -window root "$file"
  local size
  size=$(stat -c %s "$file")
  if ((size > 400 * 1024)); then
    import -window root -colors 256 "PNG8:$file"
  fi
  echo "$file ($(stat -c %s "$file") bytes)"
}

# Presses keys on the program's main window (the virtual screen has no
# window manager to give it the keyboard).
press() {
  xdotool key --clearmodifiers "$@"
  sleep 1
}

# The pointer at form pixel (x, y).
point_at() {
  xdotool mousemove $((margin + $1)) "$2"
  sleep 0.3
}

start_program
shot main-menu
# The era list ("Select an era", E on the menu).
point_at $((form_width / 2)) $((height / 2))
press e
shot era-list
stop_program

start_program --date 1453
# A point on the map, out of the way of the captions and the Key.
point_at $((form_width / 2)) $((height / 3))
shot run-1453

press ctrl+f
xdotool type --delay 60 "Constantinople"
sleep 2
shot search
press Escape

# The history of a place: H with the pointer over Anatolia (the map fills
# the form's width, so a place is a fraction of the form's size).
point_at $((form_width * 585 / 1000)) $((height * 287 / 1000))
press h
sleep 1
shot place-history
stop_program
