# Sourced by the scripts that open real windows (the host-level tests, the pictures): a virtual X display
# (Xvfb) with a window manager (openbox) inside it. A JUCE host's plug-in window needs the window
# manager: on a bare X server it dies at once on the window's properties.
#   start_display   starts both, exports DISPLAY and stops them again when the calling script exits;
#                   returns 1 (with a message) when Xvfb or openbox is missing or does not come up.
#   stop_display    stops them and gives DISPLAY its earlier value back (safe to call when nothing was
#                   started).

subrava_xvfb_pid=""
subrava_wm_pid=""
subrava_display_before=""

stop_display() {
    # Only the two processes started here, by their ids.
    if [ -n "$subrava_wm_pid" ]; then kill "$subrava_wm_pid" 2> /dev/null || true; fi
    if [ -n "$subrava_xvfb_pid" ]; then kill "$subrava_xvfb_pid" 2> /dev/null || true; fi
    if [ -n "$subrava_wm_pid" ]; then wait "$subrava_wm_pid" 2> /dev/null || true; fi
    if [ -n "$subrava_xvfb_pid" ]; then wait "$subrava_xvfb_pid" 2> /dev/null || true; fi
    if [ -n "$subrava_display_before" ]; then
        export DISPLAY="${subrava_display_before#saved:}"
        [ -n "$DISPLAY" ] || unset DISPLAY
        subrava_display_before=""
    fi
    subrava_wm_pid=""
    subrava_xvfb_pid=""
}

start_display() {
    local tool
    for tool in Xvfb openbox xprop; do
        if ! command -v "$tool" > /dev/null; then
            echo "display: $tool is not installed (scripts/setup.sh installs it): no X display" >&2
            return 1
        fi
    done

    trap stop_display EXIT
    subrava_display_before="saved:${DISPLAY:-}"

    # Xvfb picks a free display number itself and writes it once it takes connections.
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$number_file" > /dev/null 2>&1 &
    subrava_xvfb_pid=$!

    local tries
    for tries in $(seq 100); do
        [ -s "$number_file" ] && break
        sleep 0.1
    done

    local number
    number=$(tr -dc '0-9' < "$number_file")
    rm -f "$number_file"
    if [ -z "$number" ]; then
        echo "display: Xvfb did not start: no X display" >&2
        stop_display
        return 1
    fi
    export DISPLAY=":$number"

    openbox --sm-disable > /dev/null 2>&1 &
    subrava_wm_pid=$!

    # The window manager is up once it has announced itself on the root window.
    for tries in $(seq 100); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; then
            echo "display: Xvfb with openbox on $DISPLAY" >&2
            return 0
        fi
        sleep 0.1
    done

    echo "display: openbox did not start on $DISPLAY: no X display" >&2
    stop_display
    return 1
}
