# Sourced by the desktop smoke tests: a private Xvfb server, the demo window on it and the
# screenshot the tests read pixels from. The sourcing script sets `work` (its scratch folder)
# and `log` (the file its demo writes), defines fail MESSAGE, and starts its demo with its pid
# in `demo_pid`; the exit trap stops the demo and the server.

# Exits 77 (skipped) when one of the X tools is not installed.
require_x_tools() {
    for tool in Xvfb xdotool import convert xdpyinfo; do
        command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
    done
}

# begin_desktop_test DEMO WORK: skips without the X tools; sets `demo`, an empty scratch folder
# `work`, the demo's log file `log` and fail MESSAGE, which shows the log and the demo's errors.
begin_desktop_test() {
    require_x_tools
    demo=$1 work=$2 log=$2/input.log
    rm -rf "$work" && mkdir -p "$work" || exit 1
    fail() { echo "FAIL: $*"; echo "--- demo log"; cat "$log" 2>/dev/null; cat "$work/demo.err" 2>/dev/null; exit 1; }
}

# start_xvfb FIRST_NUMBER: a 1280 x 1024 server on the first free display from FIRST_NUMBER on,
# exported as DISPLAY once it answers.
start_xvfb() {
    number=$1
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    demo_pid=
    trap stop_x_session EXIT
    export DISPLAY=":$number"
    tries=0
    until xdpyinfo >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -gt 50 ] && { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
        sleep 0.1
    done
}

stop_x_session() {
    [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
    kill "$xvfb" 2>/dev/null
}

# Sets `window` to the demo's window.
wait_for_window() {
    window=$(timeout 10 xdotool search --sync --name '^VORTIKAL$' | head -1)
    [ -n "$window" ] || fail "the demo window did not appear"
}

# Waits up to 5 seconds for the demo window to hold the keyboard focus, so typed keys reach it.
wait_for_keyboard_focus() {
    tries=0
    until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; do
        tries=$((tries + 1))
        [ "$tries" -gt 50 ] && fail "the demo window did not get the keyboard focus"
        sleep 0.1
    done
}

# wait_for_log_line LINE FAILURE: waits up to 5 seconds for the demo to log LINE.
wait_for_log_line() {
    tries=0
    until grep -q "^$1\$" "$log" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -gt 50 ] && fail "$2"
        sleep 0.1
    done
}

# take_screenshot FILE: the whole screen into FILE, and X and Y of the demo window for pixel.
take_screenshot() {
    shot=$1
    import -window root "$shot" || fail "import could not take a screenshot"
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

# screenshot_until FILE CHECK: takes screenshots into FILE until the command CHECK succeeds on
# one, for up to about five seconds; the caller's checks then report what is still wrong.
screenshot_until() {
    tries=0
    take_screenshot "$1"
    until "$2"; do
        tries=$((tries + 1))
        [ "$tries" -gt 25 ] && return 0
        sleep 0.2
        take_screenshot "$1"
    done
}

# pixel X Y: the colour of window pixel (X, Y) on the screenshot, as srgb(r,g,b).
pixel() { convert "$shot" -format "%[pixel:p{$((X + $1)),$((Y + $2))}]" info:; }

# After the key that quits: the demo must end within 5 seconds and without an error.
wait_for_demo_exit() {
    tries=0
    while kill -0 "$demo_pid" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -gt 50 ] && fail "the demo did not quit on Esc"
        sleep 0.1
    done
    wait "$demo_pid" || fail "the demo exited with an error: $(cat "$work/demo.err")"
    demo_pid=
}
