#!/usr/bin/env bash
# Writes pictures of the plug-in's window for people to look at, all into out/pictures (emptied first):
# the editor on every page with a bass line playing, and the other views that EditorSnapshotsTest draws
# (window_*.png), and the running Standalone on a virtual display (Xvfb with openbox; standalone.png).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
export CCACHE_BASEDIR="$PWD"

build=build
out=out/pictures
title="QM Subrava Bass Booster"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" --target EditorSnapshotsTest SubravaBassBooster_Standalone

rm -rf "$build/snapshots" "$out"
mkdir -p "$out"
"$build/tests/EditorSnapshotsTest" > "$out/.snapshots.log" 2>&1 || {
    cat "$out/.snapshots.log" >&2
    echo "pictures: EditorSnapshotsTest failed" >&2
    exit 1
}
rm -f "$out/.snapshots.log"
cp "$build"/snapshots/*.png "$out/"

# The Standalone, with a home of its own (it keeps its settings there), on a display of its own.
source scripts/display.sh
start_display
home=$(mktemp -d)
pid=""

cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; then
        kill "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
    fi
    rm -rf "$home"
    stop_display
}
trap cleanup EXIT

HOME="$home" "$build/SubravaBassBooster_artefacts/Release/Standalone/SubravaBassBooster" > "$home/log" 2>&1 &
pid=$!
window=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$pid" --name "^$title\$" 2> /dev/null | head -n 1) || true
if [ -z "$window" ]; then
    cat "$home/log" >&2
    echo "pictures: the Standalone's window did not appear" >&2
    exit 1
fi

# Its meters and displays have drawn a few frames by then.
sleep 2
import -window "$window" "$out/standalone.png"
wmctrl -i -c "$window"

echo "Wrote $(find "$out" -name '*.png' | wc -l) pictures to $out:"
ls "$out"
