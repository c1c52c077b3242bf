#!/usr/bin/env bash
# Sets up, builds the plug-in (VST3, LV2, Standalone) and renders the demo bass clip through it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)"

render=build/tools/render/subrava-render
mkdir -p out
"$render" --demo out/demo-bass.wav
"$render" --in out/demo-bass.wav --out out/demo-boosted.wav "$@"
