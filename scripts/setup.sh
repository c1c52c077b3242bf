#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; packages already there are skipped. Only
# installing needs root: a user who is not root is asked through sudo.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache
    juce-modules-source librubberband-dev libfftw3-dev libx11-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang libclang-rt-dev clang-format lld
    xvfb fonts-dejavu-core
    openbox x11-utils xdotool wmctrl imagemagick
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo > /dev/null; then
            echo "setup: installing these packages needs root, and there is no sudo: ${missing[*]}" >&2
            exit 1
        fi
        echo "setup: installing ${missing[*]} with sudo" >&2
        as_root=(sudo)
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
