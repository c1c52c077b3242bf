#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace subrava::dsp
{
// A whole-sample delay over blocks: a ring per channel, read and written with block copies. Sized by
// prepare; process never allocates.
class BlockDelay
{
public:
    // Allocates for `numChannels` channels and delays of up to `maximumDelay` samples, and clears.
    void prepare (int numChannels, int maximumDelay);

    // Sets the delay (limited to the prepared maximum) and clears the history.
    void setDelay (int newDelay);
    int getDelay() const noexcept { return delay; }

    void reset() noexcept;

    // Delays the first `numChannels` channels of `buffer` in place (channels beyond the prepared
    // ones are left alone).
    void process (juce::AudioBuffer<float>& buffer, int numChannels) noexcept;

private:
    juce::AudioBuffer<float> ring;
    int delay = 0;
    int writePosition = 0;
};
} // namespace subrava::dsp
