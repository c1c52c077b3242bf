/*
 * Replaces the C allocation functions and every form of operator new and delete with versions that
 * bump thread-local counters and then forward to glibc's internal __libc_* entry points. A
 * ScopedAllocationCounter records the counters when it is built and reports the growth since then;
 * while at least one is alive on a thread, that thread's calls are counted. Allocations on other
 * threads never show, because each thread has its own counters. Under a sanitizer none of the
 * replacements are compiled in, and allocationsAreCounted reports false so that tests can skip
 * their checks.
 */
#include "support/AllocationCounter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
  // Clang reports sanitizers through __has_feature, and GCC through the __SANITIZE_* macros below,
  // so both are checked.
  #define SUBRAVA_SANITIZED 1
 #endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define SUBRAVA_SANITIZED 1
#endif

namespace
{
// A depth rather than a flag lets counters nest: the inner one's destructor leaves the outer one
// armed.
thread_local int armedDepth = 0;
thread_local size_t allocationCount = 0;
thread_local size_t freeCount = 0;

inline void noteAllocation() noexcept
{
    if (armedDepth > 0)
        ++allocationCount;
}

inline void noteFree() noexcept
{
    if (armedDepth > 0)
    {
        // A free also raises the total, so allocations() covers every call into the heap and
        // frees() is the part of it that released memory.
        ++allocationCount;
        ++freeCount;
    }
}
} // namespace

namespace subrava::test
{
// The counters only grow, so nested counters each read their own difference from a shared total;
// for example, an outer counter started at 3 and an inner one started at 5 both see 7 after two
// more calls.
ScopedAllocationCounter::ScopedAllocationCounter() : countAtStart (allocationCount), freesAtStart (freeCount) { ++armedDepth; }
ScopedAllocationCounter::~ScopedAllocationCounter() { --armedDepth; }
size_t ScopedAllocationCounter::allocations() const { return allocationCount - countAtStart; }
size_t ScopedAllocationCounter::frees() const { return freeCount - freesAtStart; }

bool allocationsAreCounted()
{
#if SUBRAVA_SANITIZED
    return false;
#else
    return true;
#endif
}
} // namespace subrava::test

#if ! SUBRAVA_SANITIZED
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);

    // noteFree runs before the pointer is looked at, so free(nullptr) counts as well.
    void free (void* ptr)
    {
        noteFree();
        __libc_free (ptr);
    }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        // The call is counted before the allocator runs, so a failed allocation is still counted.
        noteAllocation();
        void* p = __libc_memalign (alignment, size);

        if (p == nullptr)
            return 12; // ENOMEM

        *result = p;
        return 0;
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* memalign (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* malloc (size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* ptr, size_t size)
    {
        // realloc counts once as an allocation, whether it grows, shrinks or releases the block.
        noteAllocation();
        return __libc_realloc (ptr, size);
    }
}
#endif

#if ! SUBRAVA_SANITIZED
// The allocation inside operator new would otherwise be counted twice, so it goes to the C library's
// allocator directly.
namespace
{
void* allocate (std::size_t size)
{
    noteAllocation();

    // A zero-byte request becomes one byte, so operator new still returns a distinct non-null
    // pointer.
    void* p = __libc_malloc (size == 0 ? 1 : size);

    if (p == nullptr)
        throw std::bad_alloc();

    return p;
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    // Alignments below pointer size are raised to it; for example, a 4-byte alignment becomes 8 on
    // a 64-bit build.
    const auto align = std::max (static_cast<std::size_t> (alignment), sizeof (void*));

    void* p = __libc_memalign (align, size == 0 ? 1 : size);

    if (p == nullptr)
        throw std::bad_alloc();

    return p;
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        // A failure is still counted once by allocate; the bad_alloc is turned into the null
        // result the nothrow form promises.
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}

// Each delete counts once, as a free; the memory goes back to the C library's allocator directly.
namespace
{
void release (void* p) noexcept
{
    // Every delete form, sized, aligned or nothrow, lands here, so each one counts as exactly one
    // free, a null pointer included.
    noteFree();
    __libc_free (p);
}
} // namespace

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try
    {
        return allocateAligned (size, alignment);
    }
    catch (...)
    {
        return nullptr;
    }
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try
    {
        return allocateAligned (size, alignment);
    }
    catch (...)
    {
        return nullptr;
    }
}

void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
#endif
