#pragma once

#include <atomic>
#include <vector>

namespace subrava::dsp
{
// A single-producer, single-consumer ring of floats holding up to `capacity` samples. Its storage has
// one slot more than the capacity, which always stays empty, so a full ring and an empty ring have
// different indices. One thread may write while another reads; neither ever waits or allocates.
class SpscRing
{
public:
    explicit SpscRing (int capacity);

    int getCapacity() const noexcept { return (int) storage.size() - 1; }
    int getReadSpace() const noexcept;
    int getWriteSpace() const noexcept;

    // Both return the number of samples moved: at most n, and no more than the ring has room or data for.
    int write (const float* source, int n) noexcept;
    int read (float* destination, int n) noexcept;

    // Consumer side: skips up to n samples; returns how many.
    int discard (int n) noexcept;

    // Producer side: drops everything not yet read.
    void clear() noexcept;

private:
    int wrap (int difference) const noexcept;

    std::vector<float> storage;
    std::atomic<int> writeIndex { 0 };
    std::atomic<int> readIndex { 0 };
};
} // namespace subrava::dsp
