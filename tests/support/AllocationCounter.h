#pragma once

#include <cstddef>

namespace subrava::test
{
// Counts heap allocations (operator new, and malloc/calloc/realloc where no sanitizer owns them)
// made by the calling thread while a ScopedAllocationCounter is alive on it.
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

// False when the build cannot see plain malloc calls (under a sanitizer only operator new counts).
bool mallocIsCounted();
} // namespace subrava::test
