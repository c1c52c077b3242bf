#pragma once

#include <cstddef>
#include <string>

namespace subrava::test
{
// The host's view of the heap. This executable replaces malloc, calloc, realloc, free, the aligned
// allocators and every form of operator new and delete, and exports them (see heap-symbols.list), so a
// plug-in it loads calls them too. While a thread is recording, each of its calls into the heap (a
// free or delete of a null pointer included) is logged with its backtrace into a table made beforehand,
// so that logging allocates nothing itself.
namespace heap
{
enum class Origin
{
    plugin, // the innermost caller of this executable's or the plug-in's code lies in the plug-in
    host    // it lies in the host (this executable, JUCE's hosting included)
};

// Readies the backtraces (their first use loads the unwinder) and empties the log. Not while recording.
void prepareLog();

// Starts and stops logging the calling thread's heap calls.
void startRecording() noexcept;
void stopRecording() noexcept;

// Calls logged since prepareLog: every one, and those whose origin is the library that holds `symbol`.
size_t numCalls();
size_t numCallsFrom (Origin origin, const void* pluginSymbol);

// The first `limit` calls of that origin, each as its backtrace's symbols, for a failure message.
std::string describeCallsFrom (Origin origin, const void* pluginSymbol, size_t limit);
} // namespace heap
} // namespace subrava::test
