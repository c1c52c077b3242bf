#include "processor/SignalAnalyser.h"

#include <algorithm>
#include <cmath>

namespace subrava
{
SignalAnalyser::SignalAnalyser (Levels& levelsToWrite, Spectrum& spectrumToWrite, bool& readyFlag, juce::SpinLock& lock)
    : levels (levelsToWrite), spectrumDb (spectrumToWrite), spectrumReady (readyFlag), spectrumLock (lock)
{
    std::fill (std::begin (fftData), std::end (fftData), 0.0f);
    std::fill (std::begin (spectrumDb), std::end (spectrumDb), 0.0f);

    for (int i = 0; i < fftSize; ++i)
        window[i] = 0.5f * (1.0f - std::cos ((float) i * 6.2831855f / (float) (fftSize - 1)));
}

void SignalAnalyser::prepare (int maximumBlockSize)
{
    monoMix.setSize (1, maximumBlockSize);
}

void SignalAnalyser::measureLevels (const juce::AudioBuffer<float>& block) noexcept
{
    const int n = block.getNumSamples();

    for (int c = 0; c < juce::jmin (block.getNumChannels(), 2); ++c)
    {
        double sum = 0.0;

        if (n > 0 && ! block.hasBeenCleared())
            for (auto *x = block.getReadPointer (c), *end = x + n; x != end; ++x)
                sum += (double) (*x * *x);

        levels[(size_t) c].store (n > 0 ? (float) std::sqrt (sum / (double) n) : 0.0f);
    }
}

void SignalAnalyser::analyseSpectrum (const juce::AudioBuffer<float>& block) noexcept
{
    const int channels = block.getNumChannels();
    const int n = block.getNumSamples();

    if (channels == 0)
        return;

    auto* mono = monoMix.getWritePointer (0);
    const float scale = 1.0f / (float) channels;

    if (block.hasBeenCleared())
        juce::FloatVectorOperations::clear (mono, n);
    else
    {
        juce::FloatVectorOperations::copyWithMultiply (mono, block.getReadPointer (0), scale, n);

        for (int c = 1; c < channels; ++c)
            juce::FloatVectorOperations::addWithMultiply (mono, block.getReadPointer (c), scale, n);
    }

    for (int i = 0; i < n; ++i)
    {
        fftData[fifoIndex] = mono[i] * window[fifoIndex];

        if (++fifoIndex < fftSize)
            continue;

        // The complex transform: with FFTW behind juce::dsp::FFT, the real-only one allocates a
        // scratch buffer on every call.
        for (int j = 0; j < fftSize; ++j)
            spectrumIn[(size_t) j] = { fftData[j], 0.0f };

        fft.perform (spectrumIn.data(), spectrumOut.data(), false);

        // The editor holds the lock only for a copy, but on the message thread, below this one: pre-empted
        // in the middle of its copy on this thread's core, it would never let go while this thread spun.
        // A frame that meets a copy is left out; the display keeps the one before a frame longer.
        if (const juce::SpinLock::ScopedTryLockType lock (spectrumLock); lock.isLocked())
        {
            for (int k = 0; k < spectrumBins; ++k)
                spectrumDb[k] = juce::jmax (floorDb, 20.0f * std::log10 (juce::jmax (std::abs (spectrumOut[(size_t) k]), magnitudeFloor)));

            spectrumReady = true;
        }

        // The next frame starts half-way with silence in its first half.
        std::fill (fftData, fftData + 2 * fftSize, 0.0f);
        fifoIndex = fftSize / 2;
    }
}
} // namespace subrava
