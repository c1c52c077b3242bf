#!/usr/bin/env bash
# Builds Release and runs the benchmarks on two cores. Extra arguments go to the benchmark executable,
# e.g. --benchmark_filter=Chain.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)" --target subrava-bench

# Two fixed cores, the last two: in real-time mode the bass stack does its Rubber Band frames on a worker
# thread of its own, and a host gives its audio thread and such workers more than one core. Pinned to
# one core, the worker would wait behind the audio thread (SCHED_FIFO in BM_RealTime) and the real-time
# figures would measure the scheduler, not the plug-in. The single-threaded benchmarks use one of the two.
last=$(( $(nproc) - 1 ))
cores=$(( last > 0 ? last - 1 : 0 ))-$last
exec taskset -c "$cores" ./build/bench/subrava-bench "$@"
