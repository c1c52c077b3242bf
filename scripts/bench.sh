#!/usr/bin/env bash
# Builds Release and runs the benchmarks on one core. Extra arguments go to the benchmark executable,
# e.g. --benchmark_filter=Chain.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)" --target subrava-bench

core=$(( $(nproc) - 1 ))
exec taskset -c "$core" ./build/bench/subrava-bench "$@"
