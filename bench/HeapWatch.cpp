/*
 * Tracks the process's heap by defining the malloc family over glibc's __libc_ entry points,
 * adding or subtracting each block's usable size in a running total and raising a peak from it.
 * heapInUse and heapPeak read these totals; resetHeapPeak restarts the peak at the current use.
 */
#include "HeapWatch.h"

#include <atomic>
#include <cerrno>
#include <malloc.h>

namespace
{
std::atomic<size_t> inUse { 0 };
std::atomic<size_t> peak { 0 };

void* noteAllocated (void* p) noexcept
{
    if (p != nullptr)
    {
        // Usable size, not the requested size, so free subtracts exactly what was added; now is
        // the total including this block.
        const size_t now = inUse.fetch_add (malloc_usable_size (p), std::memory_order_relaxed) + malloc_usable_size (p);

        // Loops only while now beats the peak; a failed exchange reloads seen, so a larger racing
        // value ends it.
        for (size_t seen = peak.load (std::memory_order_relaxed);
             now > seen && ! peak.compare_exchange_weak (seen, now, std::memory_order_relaxed);)
        {
        }
    }

    return p;
}

void noteFreed (void* p) noexcept
{
    if (p != nullptr)
        inUse.fetch_sub (malloc_usable_size (p), std::memory_order_relaxed);
}
} // namespace

namespace subrava::bench
{
size_t heapInUse() noexcept { return inUse.load (std::memory_order_relaxed); }
size_t heapPeak() noexcept { return peak.load (std::memory_order_relaxed); }
void resetHeapPeak() noexcept { peak.store (heapInUse(), std::memory_order_relaxed); }
} // namespace subrava::bench

extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);

    void* malloc (size_t size) { return noteAllocated (__libc_malloc (size)); }
    void* calloc (size_t count, size_t size) { return noteAllocated (__libc_calloc (count, size)); }
    void* memalign (size_t alignment, size_t size) { return noteAllocated (__libc_memalign (alignment, size)); }
    void* aligned_alloc (size_t alignment, size_t size) { return memalign (alignment, size); }

    void free (void* p)
    {
        noteFreed (p);
        __libc_free (p);
    }

    void* realloc (void* p, size_t size)
    {
        // The old block's size leaves the count before glibc may move or release it.
        noteFreed (p);
        return noteAllocated (__libc_realloc (p, size));
    }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        void* p = memalign (alignment, size);

        if (p == nullptr)
            return ENOMEM;

        *result = p;
        return 0;
    }
}
