#!/bin/sh
# Desktop smoke test of the window layer: runs the forms demo in a real SDL window on a private
# Xvfb server; xdotool types into its text box, tabs, chooses a menu item, presses a button and
# clicks a list and an option. The handlers' log, the demo's last text screen and pixels of a
# screenshot must show it all arrived. Exits 77 (skipped) only when the X tools are missing.
# Usage: desktop_smoke.sh DEMO_BINARY WORK_FOLDER
set -u
demo=$1
work=$2

. "$(dirname "$0")/../support/xvfb_session.sh"
require_x_tools

rm -rf "$work" && mkdir -p "$work" || exit 1
log=$work/handlers.log
fail() { echo "FAIL: $*"; echo "--- handlers' log"; cat "$log"; exit 1; }

start_xvfb 120

VORTIKAL_BACKEND=sdl VORTIKAL_SCALE=1 SDL_AUDIODRIVER=dummy "$demo" "$log" 2>"$work/demo.err" &
demo_pid=$!
wait_for_window
wait_for_log_line load "the demo did not load its form"
wait_for_keyboard_focus

# Text mode at scale 1 is 640 x 400 letterboxed in the 640 x 480 window, 40 pixels down:
# cell (row, column) is at window pixel (column * 8 + 4, 40 + row * 16 + 8).
cell_click() { xdotool mousemove --window "$window" $(($2 * 8 + 4)) $((40 + $1 * 16 + 8)) click --repeat "${3:-1}" --delay 80 1; }

xdotool type --delay 60 'Hello'
wait_for_log_line 'change name=Hello' "the typed name did not arrive"
xdotool key Tab              # to the Greet button
xdotool key alt+t u          # Tools > Upper case
wait_for_log_line 'menu upper name=HELLO' "Tools > Upper case did not run"
xdotool key Return           # presses the focused Greet button
wait_for_log_line 'click greet name=HELLO' "Enter did not press the Greet button"
cell_click 9 36 2            # double-click on the second storm of the list
wait_for_log_line 'dblclick CAMILLE     1969' "the double-click on the list did not arrive"
cell_click 11 5              # the Blue option
wait_for_log_line 'option Blue' "the click on the Blue option did not arrive"

cell_colour() { pixel $(($2 * 8 + 4)) $((40 + $1 * 16 + 8)); }
check_cell() {
    actual=$(cell_colour "$1" "$2")
    [ "$actual" = "$3" ] || fail "screen cell ($1,$2) shows $actual, expected $3 ($4)"
}
# The screen is presented on the demo's next poll: look again until the form shows.
form_presented() { [ "$(cell_colour 14 70)" = 'srgb(0,0,170)' ]; }
screenshot_until "$work/screenshot.png" form_presented
check_cell 3 29 'srgb(0,170,0)' "the Greet button's green"
check_cell 14 70 'srgb(0,0,170)' "the form's blue background"
check_cell 0 40 'srgb(0,0,0)' "the black menu bar"

xdotool key Escape           # the Quit button is the cancel button
wait_for_demo_exit

expected='load
change name=H
change name=He
change name=Hel
change name=Hell
change name=Hello
change name=HELLO
menu upper name=HELLO
click greet name=HELLO
dblclick CAMILLE     1969
option Blue
click quit'
[ "$(cat "$log")" = "$expected" ] || fail "the handlers recorded other events than were sent"
grep -q 'Hello, HELLO!' "$log.screen.txt" || fail "the greeting is not on the screen"
grep -q '(\*) Blue' "$log.screen.txt" || fail "the Blue option is not shown selected"
echo "forms desktop smoke test passed"
