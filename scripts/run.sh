#!/usr/bin/env bash
# Sets up, builds the plug-in (VST3, LV2, Standalone) and the renderer, and renders the demo bass clip
# through the plug-in. Arguments go to the renderer; without any, the bass stack (both octaves) and the
# sub engine are turned up, and the output down by 6 dB so that the sum stays below full scale, where
# the plug-in clips.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)" --target SubravaBassBooster_All subrava-render

demo=0
if [ $# -eq 0 ]; then
    demo=1
    set -- --set bassStackMix=60 --set bassStackOct=2 --set subEngineMix=50 --set output=-6
fi

render=build/tools/render/subrava-render
mkdir -p out
"$render" --demo out/demo-bass.wav
"$render" --in out/demo-bass.wav --out out/demo-boosted.wav "$@"

if ((demo)); then
    echo "Listen to out/demo-bass.wav, then out/demo-boosted.wav: the same bass line, each note doubled one and two octaves lower with a sine sub following it (below 60 Hz: use headphones or speakers that reach that low)."
fi
