#!/usr/bin/env bash
# Redraws the editor window's art (src/resources/*.png, resources 1-12) from the editor's layout table
# with tools/artgen, and writes previews of the whole window on every page to <build>/art/preview.
# Run it after changing src/editor/EditorLayout.h or the generator, look at the previews, and commit
# the images with the change (ArtworkTest fails while they differ from the generator's output).
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD"

build="${BUILD_DIR:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --parallel "${JOBS:-4}" --target subrava-artgen
"$build/tools/artgen/subrava-artgen" --resources src/resources --preview "$build/art/preview"
