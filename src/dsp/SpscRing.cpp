/*
 * Float ring for one writer and one reader. storage holds one slot more than the capacity, so
 * equal indices mean empty. The writer copies and then publishes writeIndex with a release store,
 * and the reader does the same with readIndex. Each side sees the other's progress through the
 * acquire loads in the space functions.
 */
#include "dsp/SpscRing.h"

#include <algorithm>

namespace subrava::dsp
{
SpscRing::SpscRing (int capacity)
    : storage ((size_t) std::max (capacity, 0) + 1, 0.0f)
{
}

int SpscRing::wrap (int difference) const noexcept
{
    // Index differences lie in (-size, size), so adding size once brings them into range.
    return difference < 0 ? difference + (int) storage.size() : difference;
}

int SpscRing::getReadSpace() const noexcept
{
    return wrap (writeIndex.load (std::memory_order_acquire) - readIndex.load (std::memory_order_acquire));
}

int SpscRing::getWriteSpace() const noexcept
{
    // The minus one keeps a slot free: capacity 4 gives size 5, and an empty ring reports wrap
    // (-1) = 4.
    return wrap (readIndex.load (std::memory_order_acquire) - writeIndex.load (std::memory_order_acquire) - 1);
}

int SpscRing::write (const float* source, int n) noexcept
{
    const int count = std::clamp (n, 0, getWriteSpace());
    const int size = (int) storage.size();
    const int start = writeIndex.load (std::memory_order_relaxed);
    // With size 5, start 3 and count 4, two samples fill slots 3 and 4 and two wrap to slots 0 and
    // 1, leaving writeIndex at 7 % 5 = 2.
    const int firstPart = std::min (count, size - start);

    std::copy (source, source + firstPart, storage.begin() + start);
    std::copy (source + firstPart, source + count, storage.begin());

    writeIndex.store ((start + count) % size, std::memory_order_release);
    return count;
}

int SpscRing::read (float* destination, int n) noexcept
{
    const int count = std::clamp (n, 0, getReadSpace());
    const int size = (int) storage.size();
    const int start = readIndex.load (std::memory_order_relaxed);
    const int firstPart = std::min (count, size - start);

    std::copy (storage.begin() + start, storage.begin() + start + firstPart, destination);
    std::copy (storage.begin(), storage.begin() + (count - firstPart), destination + firstPart);

    readIndex.store ((start + count) % size, std::memory_order_release);
    return count;
}

int SpscRing::discard (int n) noexcept
{
    const int count = std::clamp (n, 0, getReadSpace());
    readIndex.store ((readIndex.load (std::memory_order_relaxed) + count) % (int) storage.size(), std::memory_order_release);
    return count;
}

void SpscRing::clear() noexcept
{
    writeIndex.store (readIndex.load (std::memory_order_acquire), std::memory_order_release);
}
} // namespace subrava::dsp
