#pragma once

#include <cstddef>

namespace subrava::test
{
// Counts heap allocations (operator new and the C allocator, aligned forms included) made by the
// calling thread while a ScopedAllocationCounter is alive on it. Sanitizers own the allocator, so
// under them nothing is counted: allocation checks are made by the plain build.
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    size_t allocations() const;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

private:
    size_t countAtStart;
};

// False under a sanitizer.
bool allocationsAreCounted();
} // namespace subrava::test
