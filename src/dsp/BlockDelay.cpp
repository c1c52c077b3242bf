#include "dsp/BlockDelay.h"

namespace subrava::dsp
{
void BlockDelay::prepare (int numChannels, int maximumDelay)
{
    ring.setSize (juce::jmax (1, numChannels), juce::jmax (1, maximumDelay));
    delay = juce::jlimit (0, maximumDelay, delay);
    reset();
}

void BlockDelay::setDelay (int newDelay)
{
    delay = juce::jlimit (0, ring.getNumSamples(), newDelay);
    reset();
}

void BlockDelay::reset() noexcept
{
    ring.clear();
    writePosition = 0;
}

void BlockDelay::process (juce::AudioBuffer<float>& buffer, int numChannels) noexcept
{
    if (delay == 0)
        return;

    const int channels = juce::jmin (numChannels, ring.getNumChannels(), buffer.getNumChannels());
    const int n = buffer.getNumSamples();

    // The ring holds the last `delay` samples, oldest at writePosition; each sample is swapped with
    // the one `delay` samples older, a contiguous run at a time.
    for (int done = 0; done < n;)
    {
        const int run = juce::jmin (n - done, delay - writePosition);

        for (int c = 0; c < channels; ++c)
        {
            auto* io = buffer.getWritePointer (c, done);
            auto* stored = ring.getWritePointer (c, writePosition);

            for (int i = 0; i < run; ++i)
                std::swap (io[i], stored[i]);
        }

        done += run;
        writePosition = (writePosition + run) % delay;
    }
}
} // namespace subrava::dsp
