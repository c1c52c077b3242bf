#pragma once

#include <cstddef>

namespace subrava::test
{
// Counts the calls into the heap (operator new and delete and the C allocator, every form) made by the
// calling thread while a ScopedAllocationCounter is alive on it. A free or delete counts as much as an
// allocation, that of a null pointer too: on the audio thread either is a call into the allocator, and
// hosts' checkers flag both. Sanitizers own the allocator, so under them nothing is counted: these
// checks are made by the plain build.
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    // Every call: allocations and frees.
    size_t allocations() const;

    // The frees and deletes alone, null pointers included.
    size_t frees() const;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

private:
    size_t countAtStart;
    size_t freesAtStart;
};

// False under a sanitizer.
bool allocationsAreCounted();
} // namespace subrava::test
