/*
 * Replaces malloc, calloc, realloc, free, the aligned allocators and every operator new and delete
 * with versions that forward to the C library's internal __libc_ functions. While the calling
 * thread records, each call first stores its backtrace in a fixed static table, so logging itself
 * never reaches the heap. The queries then walk that table and match each backtrace's frames
 * against the load bases of this executable and of the plug-in to say which of them made the call.
 * prepareLog must run before startRecording, and reading the log is meant for after stopRecording.
 */
#include "HeapCallLog.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>

// These glibc entry points reach the real allocator directly, so the replacements below can
// forward to them without calling themselves.
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);
}

namespace
{
// Frames beyond this depth are cut off, so a very deep call is judged only by its innermost 48
// frames.
constexpr int maxFrames = 48;
// Calls past this many are still counted by numLogged but not stored: after 5000 calls numCalls
// gives 5000 while only 4096 are examined.
constexpr size_t maxLogged = 4096;

struct LoggedCall
{
    std::array<void*, maxFrames> frames;
    int depth;
    bool isFree;
};

std::array<LoggedCall, maxLogged> table;
std::atomic<size_t> numLogged { 0 };
// Per thread, so only a thread that called startRecording logs anything, whatever other threads
// allocate meanwhile.
thread_local bool recording = false;
// Guards against re-entry while a backtrace is being taken: a heap call made from inside logCall
// is passed over rather than logged or recursed into.
thread_local bool inside = false;

// Its own frame and its caller's (the replaced function's) come first in every backtrace.
constexpr int ownFrames = 2;

// Kept out of line so that it adds exactly one frame of its own, which ownFrames relies on when
// skipping.
__attribute__ ((noinline)) void logCall (bool isFree) noexcept
{
    if (! recording || inside)
        return;

    inside = true;
    // The atomic add gives each logging thread a slot of its own in the table.
    const auto index = numLogged.fetch_add (1);

    if (index < maxLogged)
    {
        auto& call = table[index];
        call.depth = ::backtrace (call.frames.data(), maxFrames);
        call.isFree = isFree;
    }

    inside = false;
}

void* alignedOrNull (size_t alignment, size_t size) noexcept
{
    // memalign needs an alignment of at least a pointer's size, and a zero size is raised to 1 so
    // that operator new still returns a distinct non-null pointer.
    return __libc_memalign (std::max (alignment, sizeof (void*)), size == 0 ? 1 : size);
}

void* newOrThrow (size_t size)
{
    if (auto* p = __libc_malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* newAlignedOrThrow (size_t size, std::align_val_t alignment)
{
    if (auto* p = alignedOrNull ((size_t) alignment, size))
        return p;

    throw std::bad_alloc();
}

const void* baseOf (const void* address)
{
    Dl_info info {};
    return ::dladdr (address, &info) != 0 ? info.dli_fbase : nullptr;
}

// The first frame past the allocator that lies in this executable or in the plug-in decides: a frame in a
// system library (the C++ runtime, the C library) is passed over to its caller.
subrava::test::heap::Origin originOf (const LoggedCall& call, const void* pluginBase)
{
    // Computed once from logCall's own address, which lies in this executable.
    static const void* const hostBase = baseOf (reinterpret_cast<const void*> (&logCall));

    for (int i = ownFrames; i < call.depth; ++i)
    {
        // A return address points past its call instruction.
        const auto* base = baseOf (static_cast<const char*> (call.frames[(size_t) i]) - 1);

        if (base == pluginBase)
            return subrava::test::heap::Origin::plugin;

        if (base == hostBase)
            return subrava::test::heap::Origin::host;
    }

    // A backtrace with no frame in either binary counts as the host's.
    return subrava::test::heap::Origin::host;
}

size_t numRecorded() { return std::min (numLogged.load(), maxLogged); }
} // namespace

namespace subrava::test::heap
{
void prepareLog()
{
    // The result is discarded: the call is made only so the unwinder is loaded here rather than
    // during a recorded call.
    void* frames[4];
    ::backtrace (frames, 4);
    // Only the counter is reset; old table entries stay and are overwritten as new calls arrive.
    numLogged = 0;
}

void startRecording() noexcept { recording = true; }
void stopRecording() noexcept { recording = false; }

size_t numCalls() { return numLogged.load(); }

size_t numCallsFrom (Origin origin, const void* pluginSymbol)
{
    const auto* pluginBase = baseOf (pluginSymbol);
    size_t count = 0;

    for (size_t i = 0; i < numRecorded(); ++i)
        if (originOf (table[i], pluginBase) == origin)
            ++count;

    return count;
}

std::string describeCallsFrom (Origin origin, const void* pluginSymbol, size_t limit)
{
    const auto* pluginBase = baseOf (pluginSymbol);
    std::ostringstream out;

    // shown counts only calls of the requested origin, so a limit of 0 yields an empty string.
    for (size_t i = 0, shown = 0; i < numRecorded() && shown < limit; ++i)
    {
        const auto& call = table[i];

        if (originOf (call, pluginBase) != origin)
            continue;

        ++shown;
        out << (call.isFree ? "free/delete" : "allocation") << ":\n";

        for (int f = ownFrames; f < call.depth; ++f)
        {
            Dl_info info {};
            const auto* address = static_cast<const char*> (call.frames[(size_t) f]) - 1;
            out << "    ";

            if (::dladdr (address, &info) != 0 && info.dli_fname != nullptr)
            {
                out << info.dli_fname;

                if (info.dli_sname != nullptr)
                {
                    int status = 0;
                    // On failure status is nonzero and the mangled name is printed instead;
                    // demangled is then null, which std::free accepts.
                    char* demangled = abi::__cxa_demangle (info.dli_sname, nullptr, nullptr, &status);
                    out << " " << (status == 0 ? demangled : info.dli_sname);
                    std::free (demangled);
                }

                // Printed as an offset from the library's base, which does not change with where
                // the library was loaded.
                out << " +" << (const void*) (address - static_cast<const char*> (info.dli_fbase));
            }
            else
            {
                out << (const void*) address;
            }

            out << "\n";
        }
    }

    return out.str();
}
} // namespace subrava::test::heap

// The replaced allocator: every call goes to the C library's own, logged on the way.
extern "C"
{
    void* malloc (size_t size)
    {
        logCall (false);
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        logCall (false);
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, size_t size)
    {
        logCall (false);
        return __libc_realloc (p, size);
    }

    void free (void* p)
    {
        logCall (true);
        __libc_free (p);
    }

    void* memalign (size_t alignment, size_t size)
    {
        logCall (false);
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        logCall (false);
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        logCall (false);
        auto* p = __libc_memalign (alignment, size);

        if (p == nullptr)
            return 12; // ENOMEM

        *result = p;
        return 0;
    }
}

void* operator new (std::size_t size)
{
    logCall (false);
    return newOrThrow (size);
}

void* operator new[] (std::size_t size)
{
    logCall (false);
    return newOrThrow (size);
}

void* operator new (std::size_t size, std::align_val_t alignment)
{
    logCall (false);
    return newAlignedOrThrow (size, alignment);
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    logCall (false);
    return newAlignedOrThrow (size, alignment);
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    logCall (false);
    // The nothrow forms return null on failure instead of throwing std::bad_alloc.
    return __libc_malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    logCall (false);
    return __libc_malloc (size == 0 ? 1 : size);
}

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    logCall (false);
    return alignedOrNull ((size_t) alignment, size);
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    logCall (false);
    return alignedOrNull ((size_t) alignment, size);
}

// Every delete. The log is called from each operator itself (the helper is always inlined), so that the
// operator's caller comes right after it in the backtrace.
namespace
{
__attribute__ ((always_inline)) inline void loggedFree (void* p) noexcept
{
    logCall (true);
    __libc_free (p);
}
} // namespace

void operator delete (void* p) noexcept { loggedFree (p); }
void operator delete[] (void* p) noexcept { loggedFree (p); }
void operator delete (void* p, std::size_t) noexcept { loggedFree (p); }
void operator delete[] (void* p, std::size_t) noexcept { loggedFree (p); }
void operator delete (void* p, std::align_val_t) noexcept { loggedFree (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { loggedFree (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { loggedFree (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { loggedFree (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { loggedFree (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { loggedFree (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { loggedFree (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { loggedFree (p); }
