#pragma once

#include <cstddef>

namespace subrava::bench
{
// Bytes of heap the whole process holds, and the most it has held since the last resetHeapPeak(),
// counted by the benchmark executable's own malloc family (every library's allocations pass it).
size_t heapInUse() noexcept;
size_t heapPeak() noexcept;
void resetHeapPeak() noexcept;
} // namespace subrava::bench
