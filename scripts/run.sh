#!/usr/bin/env bash
# Sets up, builds the plug-in (VST3, LV2, Standalone) and the renderer, and renders the demo bass clip
# through the plug-in. Arguments go to the renderer; without any, the bass stack and sub engine are
# turned up so the clip shows what the plug-in does.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)" --target SubravaBassBooster_All subrava-render

if [ $# -eq 0 ]; then
    set -- --set bassStackMix=60 --set bassStackOct=2 --set subEngineMix=50
fi

render=build/tools/render/subrava-render
mkdir -p out
"$render" --demo out/demo-bass.wav
"$render" --in out/demo-bass.wav --out out/demo-boosted.wav "$@"
