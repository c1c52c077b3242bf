#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace subrava::test
{
// One cell of the plug-in validation matrix: how the host runs the plug-in.
struct ValidationCase
{
    double rate = 48000.0;
    int blockSize = 512;
    int oversampling = 0; // index of the `oversample` choice: 0 Off, 1 2x, 2 4x, 3 8x
    int channels = 2;
};

// Every combination of the host rates, block sizes, oversampling factors and channel counts a host
// may use.
std::vector<ValidationCase> fullValidationMatrix();

// A name gtest accepts, e.g. "48000Hz_512_4x_stereo".
std::string caseName (const ValidationCase& c);

// How gtest shows a case in test listings and failure messages.
inline void PrintTo (const ValidationCase& c, std::ostream* os) { *os << caseName (c); }

// Runs the plug-in like a demanding host: every processed module on, a first preparation followed by a
// second one without a release, then noise, silence, a full-scale square and impulses, each for
// `secondsPerSignal`, with random automation every 32 samples (blocks longer than that are split at
// those points) and a few engine rebuilds (oversampling, quality) and bypass changes along the way.
// Fails the running test on the first non-finite, subnormal or out-of-range output sample, on an
// exception, on a heap allocation inside a block after the first one, on an engine left suspended and
// when the state is not reproduced byte for byte through get, set, get.
void runValidationCase (const ValidationCase& c, double secondsPerSignal);
} // namespace subrava::test
