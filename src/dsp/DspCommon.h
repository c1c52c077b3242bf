#pragma once

// Conventions every module of the engine follows.
//
// Threads: a module's parameter fields (gains, mix, rates, switches ...) are written by the processor
// on whichever thread changed the parameter (the message thread, or the audio thread itself in VST3
// and LV2 hosts) and read by the audio thread. They are therefore std::atomic values with the
// names the modules document; writers store them (plain assignment is fine), and `process` loads
// each one once per block with std::memory_order_relaxed and uses that snapshot for the block.
// Values the editor reads back from the audio thread (scope samples, LFO phase, pan) are published
// the same way: relaxed atomic stores of the values, then a sequentially consistent store of the
// ring's write index.

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace subrava::dsp
{
// A gain at or below this is silence.
constexpr float silenceDecibels = -100.0f;

// A dB value as a linear gain; silenceDecibels and below give 0.
inline float decibelsToGain (float decibels) noexcept
{
    return decibels <= silenceDecibels ? 0.0f : std::pow (10.0f, 0.05f * decibels);
}

// The sum of a[k] * b[k]. Four running sums, so the compiler can keep several products in flight.
inline float dotProduct (const float* a, const float* b, int length) noexcept
{
    float s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f;
    int k = 0;

    for (; k + 4 <= length; k += 4)
    {
        s0 += a[k] * b[k];
        s1 += a[k + 1] * b[k + 1];
        s2 += a[k + 2] * b[k + 2];
        s3 += a[k + 3] * b[k + 3];
    }

    for (; k < length; ++k)
        s0 += a[k] * b[k];

    return (s0 + s1) + (s2 + s3);
}

constexpr int scopeSize = 4096;
using ScopeSamples = std::array<std::atomic<float>, scopeSize>;

// Writes at most the first scopeSize samples of `data` into the ring at `writeIndex`, clamped to
// [-1, 1], then publishes the new write index (also when n is 0).
inline void writeScope (ScopeSamples& ring, std::atomic<int>& writeIndex, const float* data, int n) noexcept
{
    int index = writeIndex.load (std::memory_order_relaxed);
    const int count = std::min (n, scopeSize);

    for (int i = 0; i < count; ++i)
    {
        ring[(size_t) index].store (std::clamp (data[i], -1.0f, 1.0f), std::memory_order_relaxed);
        index = (index + 1) % scopeSize;
    }

    writeIndex.store (index);
}

inline void clearScope (ScopeSamples& ring, std::atomic<int>& writeIndex) noexcept
{
    for (auto& sample : ring)
        sample.store (0.0f, std::memory_order_relaxed);

    writeIndex.store (0);
}
} // namespace subrava::dsp
