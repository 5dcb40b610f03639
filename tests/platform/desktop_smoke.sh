#!/bin/sh
# Desktop smoke test: runs the platform demo in a real SDL window on a private Xvfb server,
# types keys and clicks with xdotool, then checks a screenshot of the graphics screen and the
# input the demo logged. Exits 77 (skipped) only when the X tools are not installed.
# Usage: desktop_smoke.sh DEMO_BINARY WORK_FOLDER
set -u
demo=$1
work=$2

. "$(dirname "$0")/../support/xvfb_session.sh"
require_x_tools

rm -rf "$work" && mkdir -p "$work" || exit 1
log=$work/input.log
fail() { echo "FAIL: $*"; echo "--- demo log"; cat "$log"; exit 1; }

start_xvfb 90

# In sanitizer builds, the X11, D-Bus and GL driver libraries that SDL loads leak at exit, which is
# beyond our code; the unit tests check the platform code's own leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
VORTIKAL_BACKEND=sdl VORTIKAL_SCALE=1 SDL_AUDIODRIVER=dummy "$demo" "$log" 2>"$work/demo.err" &
demo_pid=$!
wait_for_window
wait_for_log_line ready "the demo did not get ready"

xdotool type --delay 50 'aB'
xdotool key F1 alt+x Return
# Keys and clicks reach the demo through separate queues, so a click sent while keys are still
# waiting may be read first: let the keys arrive before clicking.
wait_for_log_line 'key Enter' "the demo did not get the keys"
# Text mode at scale 1 is 640 x 400 letterboxed in the 640 x 480 window: 40 pixels above it.
xdotool mousemove --window "$window" 100 140 click 1
wait_for_log_line 'click 100 100 left clicks 1' "the demo did not get the click"
xdotool key g
wait_for_log_line 'key g' "the demo did not get the key g"

# The graphics screen is presented on the demo's next poll; under a loaded machine that can take
# a while, so look again until the filled box shows.
box_presented() { [ "$(pixel 200 150)" = 'srgb(170,0,0)' ]; }
screenshot_until "$work/root.png" box_presented
check_pixel() {
    actual=$(pixel "$1" "$2")
    [ "$actual" = "$3" ] || fail "graphics pixel ($1,$2) is $actual, expected $3"
}
check_pixel 200 150 'srgb(170,0,0)'    # flood-filled box, attribute 4
check_pixel 450 200 'srgb(0,170,0)'    # flood-filled circle, attribute 2
check_pixel 50 300 'srgb(0,0,170)'     # background, attribute 1
check_pixel 610 20 'srgb(255,255,255)' # palette bar of attribute 15

xdotool key Escape
wait_for_demo_exit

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
