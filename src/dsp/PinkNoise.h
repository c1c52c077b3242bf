#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Pink (1/f) noise by the Voss-McCartney method: row k of the generator is renewed every
// 2^(k + 1) calls and the output is the sum of all rows and a fresh white value, scaled into [0, 1).
// One caller at a time; nothing allocates after construction.
class PinkNoise
{
public:
    // The number of rows sets the lowest octave the noise reaches; it is limited to 1 ... 24.
    explicit PinkNoise (int numRows);

    float getNextSample() noexcept;

private:
    friend struct PinkNoiseInspector;

    juce::Random random;
    std::vector<float> rows;
    float runningSum = 0.0f;
    int counter = 0;
    int mask = 0;
    float scale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE (PinkNoise)
};
