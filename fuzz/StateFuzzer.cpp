// Feeds arbitrary bytes to setStateInformation, as a host restoring a damaged or hostile session would.

#include "FuzzedProcessor.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& processor = subrava::fuzz::fuzzedProcessor();
    subrava::fuzz::restoreBaseline();
    processor.setStateInformation (data, (int) size);
    subrava::fuzz::checkEngine();
    return 0;
}
