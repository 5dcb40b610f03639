#!/bin/sh
# Desktop smoke test: runs the platform demo in a real SDL window on a private Xvfb server,
# types keys and clicks with xdotool, then checks a screenshot of the graphics screen and the
# input the demo logged. Exits 77 (skipped) only when the X tools are not installed.
# Usage: desktop_smoke.sh DEMO_BINARY WORK_FOLDER
set -u
demo=$1
work=$2

for tool in Xvfb xdotool import convert xdpyinfo; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

rm -rf "$work" && mkdir -p "$work" || exit 1
log=$work/input.log

number=90
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
demo_pid=
cleanup() {
    [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
    kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT
export DISPLAY=":$number"
tries=0
until xdpyinfo >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -gt 50 ] && { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    sleep 0.1
done

fail() { echo "FAIL: $*"; echo "--- demo log"; cat "$log"; exit 1; }

# In sanitizer builds, the X11, D-Bus and GL driver libraries that SDL loads leak at exit, which is
# beyond our code; the unit tests check the platform code's own leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
VORTIKAL_BACKEND=sdl VORTIKAL_SCALE=1 SDL_AUDIODRIVER=dummy "$demo" "$log" 2>"$work/demo.err" &
demo_pid=$!
window=$(timeout 10 xdotool search --sync --name '^VORTIKAL$' | head -1)
[ -n "$window" ] || fail "the demo window did not appear"
tries=0
until grep -q '^ready$' "$log" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt 50 ] && fail "the demo did not get ready"
    sleep 0.1
done

xdotool type --delay 50 'aB'
xdotool key F1 alt+x Return
# Text mode at scale 1 is 640 x 400 letterboxed in the 640 x 480 window: 40 pixels above it.
xdotool mousemove --window "$window" 100 140 click 1
sleep 0.2
xdotool key g
sleep 0.5

shot=$work/root.png
import -window root "$shot" || fail "import could not take a screenshot"
eval "$(xdotool getwindowgeometry --shell "$window")"
pixel() { convert "$shot" -format "%[pixel:p{$((X + $1)),$((Y + $2))}]" info:; }
check_pixel() {
    actual=$(pixel "$1" "$2")
    [ "$actual" = "$3" ] || fail "graphics pixel ($1,$2) is $actual, expected $3"
}
check_pixel 200 150 'srgb(170,0,0)'    # flood-filled box, attribute 4
check_pixel 450 200 'srgb(0,170,0)'    # flood-filled circle, attribute 2
check_pixel 50 300 'srgb(0,0,170)'     # background, attribute 1
check_pixel 610 20 'srgb(255,255,255)' # palette bar of attribute 15

xdotool key Escape
tries=0
while kill -0 "$demo_pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt 50 ] && fail "the demo did not quit on Esc"
    sleep 0.1
done
wait "$demo_pid" || fail "the demo exited with an error: $(cat "$work/demo.err")"
demo_pid=

expected='ready
key a
key B
key F1
key Alt+X
key Enter
click 100 100 left clicks 1
key g
key Esc'
[ "$(cat "$log")" = "$expected" ] || fail "the demo received other input than was sent"
echo "desktop smoke test passed"
