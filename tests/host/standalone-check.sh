#!/usr/bin/env bash
# Starts the built Standalone as a user would, on the X display in DISPLAY (with a window manager running
# there, as scripts/test.sh starts it), waits for its window, lets it run, closes it through the window
# manager (the window's close button) and checks that it quits on its own with exit code 0.
#   standalone-check.sh STANDALONE
# Exits 77 (a skip for ctest) when there is no display or the X tools are missing.
set -euo pipefail

binary=$1
title="QM Subrava Bass Booster"

if [ -z "${DISPLAY:-}" ]; then
    echo "SKIP: no display (DISPLAY is not set): the Standalone's window needs an X server with a window manager, as scripts/test.sh starts (Xvfb with openbox)"
    exit 77
fi
for tool in xdotool wmctrl; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
        exit 77
    fi
done

# A home of its own: the Standalone keeps its settings and presets there.
home=$(mktemp -d)
log="$home/standalone.log"
pid=""

finish() {
    if [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; then
        kill -KILL "$pid" 2> /dev/null || true
    fi
    rm -rf "$home"
}
trap finish EXIT

fail() {
    echo "FAIL: $*"
    echo "--- the Standalone's output:"
    cat "$log"
    exit 1
}

HOME="$home" "$binary" > "$log" 2>&1 &
pid=$!

# Its own window: the host-level tests may have plug-in windows of the same name open on this display.
# Searched again and again rather than with --sync: a search gives up at once when a window it looks at
# vanishes meanwhile (an X error), as those tests' windows do.
window=""
for _ in $(seq 150); do
    window=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$title\$" 2> /dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2> /dev/null || fail "the Standalone ended before its window appeared"
    sleep 0.2
done
[ -n "$window" ] || fail "no window named \"$title\" appeared within 30 s"
echo "the window $window is up"

# Running with its window shown (timers, meters, the audio device's start), it stays up.
sleep 3
kill -0 "$pid" 2> /dev/null || fail "the Standalone ended by itself while its window was open"

wmctrl -i -c "$window"

for _ in $(seq 200); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2> /dev/null && fail "the Standalone was still running 20 s after its window was closed"

status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the Standalone quit with exit status $status after its window was closed"
echo "PASS: the Standalone showed its window and quit cleanly when it was closed"
