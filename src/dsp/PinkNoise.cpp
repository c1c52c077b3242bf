#include "dsp/PinkNoise.h"

PinkNoise::PinkNoise (int numRows)
{
    const auto numRowsUsed = juce::jlimit (1, 24, numRows);

    random.setSeedRandomly();
    rows.resize ((size_t) numRowsUsed);

    for (auto& row : rows)
    {
        row = random.nextFloat();
        runningSum += row;
    }

    mask = (1 << numRowsUsed) - 1;
    scale = 1.0f / (float) (numRowsUsed + 1);
}

float PinkNoise::getNextSample() noexcept
{
    counter = (counter + 1) & mask;

    // The row due on this call is the one indexed by the counter's trailing zero bits; when the
    // counter wraps to zero no row is due.
    if (counter != 0)
    {
        int k = 0;

        for (auto bits = counter; (bits & 1) == 0; bits >>= 1)
            ++k;

        auto& row = rows[(size_t) k];
        runningSum -= row;
        row = random.nextFloat();
        runningSum += row;
    }

    const auto white = random.nextFloat();
    return (white + runningSum) * scale;
}
