#include <gtest/gtest.h>

#include "processor/Parameters.h"
#include "support/ProcessorHarness.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace subrava::test;

namespace
{
constexpr double rate = 48000.0;
constexpr int bin = 32;
constexpr double binFrequency = bin * rate / 2048.0; // 750 Hz: whole periods in every block below

using Spectrum = std::array<float, 1024>;

struct Spectra
{
    bool inputReady, outputReady;
    Spectrum input, output;
};

// What the spectrum display does: copy both sides under the lock.
Spectra readSpectra (QMSubravaBassBoosterAudioProcessor& p)
{
    Spectra s;
    const juce::SpinLock::ScopedLockType lock (p.spectrumLock);
    s.inputReady = p.inputSpectrumReady;
    s.outputReady = p.outputSpectrumReady;
    std::copy (std::begin (p.inputSpectrumDb), std::end (p.inputSpectrumDb), s.input.begin());
    std::copy (std::begin (p.outputSpectrumDb), std::end (p.outputSpectrumDb), s.output.begin());
    return s;
}

bool allEqual (const Spectrum& spectrum, float value)
{
    return std::all_of (spectrum.begin(), spectrum.end(), [value] (float v) { return v == value; });
}

// Processes `input` in blocks of `blockSize`, calling `afterBlock (index)` after each.
template <typename Callback>
void renderBlocks (ProcessorHarness& h, juce::AudioBuffer<float> input, int blockSize, Callback afterBlock)
{
    for (int start = 0, index = 0; start < input.getNumSamples(); start += blockSize, ++index)
    {
        juce::AudioBuffer<float> block (input.getArrayOfWritePointers(), input.getNumChannels(), start,
                                        juce::jmin (blockSize, input.getNumSamples() - start));
        h.process (block);
        afterBlock (index);
    }
}

constexpr float rmsOfFullScaleSine = 0.70710678f;
} // namespace

TEST (Analysis, LevelsAreTheBlockRmsOfEachChannelAndTheOutputIsMeasuredBeforeTheClip)
{
    ProcessorHarness h;
    h.prepare (rate, 512);
    auto input = sine (2, 24576, binFrequency, rate, 1.0f);
    input.applyGain (1, 0, input.getNumSamples(), 0.5f);

    h.render (input, 512);
    EXPECT_NEAR (h->inputLevels[0].load(), rmsOfFullScaleSine, 1.0e-5f);
    EXPECT_NEAR (h->inputLevels[1].load(), 0.5f * rmsOfFullScaleSine, 1.0e-5f);
    EXPECT_NEAR (h->outputLevels[0].load(), rmsOfFullScaleSine, 1.0e-5f);
    EXPECT_NEAR (h->outputLevels[1].load(), 0.5f * rmsOfFullScaleSine, 1.0e-5f);

    h.set (outputID, 6.0f);
    const auto output = h.render (input, 512);
    const float gain = std::pow (10.0f, 0.3f);
    EXPECT_NEAR (h->outputLevels[0].load(), gain * rmsOfFullScaleSine, 1.0e-4f);
    EXPECT_EQ (output.getMagnitude (0, 0, output.getNumSamples()), 1.0f);
}

TEST (Analysis, AnEmptyBlockGivesLevelsOfZero)
{
    ProcessorHarness h;
    h.prepare (rate, 512);
    h.render (sine (2, 2048, binFrequency, rate, 1.0f), 512);
    ASSERT_GT (h->inputLevels[0].load(), 0.0f);

    juce::AudioBuffer<float> empty (2, 0);
    h.process (empty);

    for (int c = 0; c < 2; ++c)
    {
        EXPECT_EQ (h->inputLevels[(size_t) c].load(), 0.0f);
        EXPECT_EQ (h->outputLevels[(size_t) c].load(), 0.0f);
    }
}

TEST (Analysis, AMonoBusLeavesTheSecondLevelsAlone)
{
    ProcessorHarness h;
    h.prepare (rate, 512, 1);
    h->inputLevels[1] = 0.25f;
    h->outputLevels[1] = 0.75f;

    h.render (sine (1, 8192, binFrequency, rate, 1.0f), 512);

    EXPECT_NEAR (h->inputLevels[0].load(), rmsOfFullScaleSine, 1.0e-5f);
    EXPECT_EQ (h->inputLevels[1].load(), 0.25f);
    EXPECT_EQ (h->outputLevels[1].load(), 0.75f);
}

TEST (Analysis, SilenceGivesZeroLevelsAndTheSpectrumFloor)
{
    // Written zeros, and a buffer that JUCE has flagged as clear.
    for (bool flaggedClear : { false, true })
    {
        ProcessorHarness h;
        h.prepare (rate, 256);
        h.render (noise (2, 2048, 0.5f, 1), 256);

        juce::AudioBuffer<float> silence (2, 2048);
        silence.clear();

        if (flaggedClear)
        {
            for (int b = 0; b < 8; ++b)
            {
                juce::AudioBuffer<float> block (2, 256);
                block.clear();
                h.process (block);
            }
        }
        else
        {
            renderBlocks (h, silence, 256, [] (int) {});
        }

        SCOPED_TRACE (flaggedClear ? "flagged clear" : "written zeros");

        for (int c = 0; c < 2; ++c)
        {
            EXPECT_EQ (h->inputLevels[(size_t) c].load(), 0.0f);
            EXPECT_EQ (h->outputLevels[(size_t) c].load(), 0.0f);
        }

        // The last frame holds only silence.
        const auto s = readSpectra (h.processor());
        EXPECT_TRUE (s.inputReady && s.outputReady);
        EXPECT_TRUE (allEqual (s.input, -100.0f));
        EXPECT_TRUE (allEqual (s.output, -100.0f));
    }
}

TEST (Analysis, TheFirstSpectrumNeeds2048SamplesThenOneFollowsEvery1024)
{
    ProcessorHarness h;
    h.prepare (rate, 256);

    // Each block a little louder, so that every published frame differs from the one before.
    auto input = sine (2, 24 * 256, binFrequency, rate, 0.01f);

    for (int b = 0; b < 24; ++b)
        input.applyGain (b * 256, 256, (float) (b + 1));

    std::vector<int> publishedAt;
    Spectrum previous {};

    renderBlocks (h, input, 256,
                  [&] (int index) {
                      const auto s = readSpectra (h.processor());
                      EXPECT_EQ (s.inputReady, index >= 7) << index;
                      EXPECT_EQ (s.outputReady, index >= 7) << index;

                      if (! s.inputReady)
                      {
                          EXPECT_TRUE (allEqual (s.input, 0.0f));
                          EXPECT_TRUE (allEqual (s.output, 0.0f));
                      }
                      else if (s.input != previous)
                      {
                          publishedAt.push_back (index + 1);
                      }

                      previous = s.input;
                  });

    // Counted in blocks: the 8th, then every 4th.
    EXPECT_EQ (publishedAt, (std::vector<int> { 8, 12, 16, 20, 24 }));
}

TEST (Analysis, ABinCentredSineReadsThroughTheWholeWindowFirstAndTheFallingHalfAfter)
{
    ProcessorHarness h;
    h.prepare (rate, 1024);
    std::vector<Spectra> frames;

    renderBlocks (h, sine (2, 4096, binFrequency, rate, 1.0f), 1024,
                  [&] (int) { frames.push_back (readSpectra (h.processor())); });

    ASSERT_TRUE (frames[1].inputReady);
    const auto& first = frames[1].input;
    const auto& second = frames[2].input;
    EXPECT_EQ (std::max_element (first.begin(), first.end()) - first.begin(), bin);
    EXPECT_NEAR (first[bin], 54.2f, 0.1f);
    EXPECT_EQ (std::max_element (second.begin(), second.end()) - second.begin(), bin);
    EXPECT_NEAR (second[bin], 48.2f, 0.1f);
    EXPECT_NEAR (frames[3].input[bin], 48.2f, 0.1f);
}

TEST (Analysis, OneLongBlockCompletesThreeFrames)
{
    ProcessorHarness h;
    h.prepare (rate, 4096);

    // Silence up to the last 1024 samples: only the third frame can see the sine.
    auto input = sine (2, 4096, binFrequency, rate, 1.0f);
    input.clear (0, 3072);
    h.process (input);

    const auto s = readSpectra (h.processor());
    ASSERT_TRUE (s.inputReady);
    EXPECT_EQ (h->inputAnalyser.fifoIndex, 1024);
    EXPECT_EQ (h->outputAnalyser.fifoIndex, 1024);
    EXPECT_NEAR (s.input[bin], 48.2f, 0.1f);
}

// The editor copies a spectrum under the lock on the message thread, below the audio thread: pre-empted in
// the middle of its copy on the audio thread's core, it could never let go while the audio thread waited.
// A frame that meets a copy is left out instead, and the next one is published.
TEST (Analysis, AFrameThatMeetsTheEditorsCopyIsLeftOutNotWaitedFor)
{
    ProcessorHarness h;
    h.prepare (rate, 2048);
    const auto input = sine (2, 3072, binFrequency, rate, 1.0f);

    std::atomic<bool> copying { false }, processed { false };
    bool processedDuringTheCopy = false;

    std::thread editor ([&] {
        const juce::SpinLock::ScopedLockType lock (h->spectrumLock);
        copying = true;
        const auto givingUp = std::chrono::steady_clock::now() + std::chrono::seconds (2);

        while (! processed && std::chrono::steady_clock::now() < givingUp)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));

        processedDuringTheCopy = processed;
    });

    while (! copying)
        std::this_thread::yield();

    // The first 2048 samples complete the first frame on both sides.
    renderBlocks (h, input, 2048, [&] (int index) {
        if (index == 0)
        {
            processed = true;
            editor.join();
            EXPECT_TRUE (processedDuringTheCopy) << "the audio thread waited for the editor's copy";

            const auto s = readSpectra (h.processor());
            EXPECT_FALSE (s.inputReady);
            EXPECT_FALSE (s.outputReady);
        }
    });

    // The frame after it, the sine's falling half, as it comes after a published one.
    const auto s = readSpectra (h.processor());
    EXPECT_TRUE (s.inputReady);
    EXPECT_TRUE (s.outputReady);
    EXPECT_NEAR (s.input[bin], 48.2f, 0.1f);
}

//==============================================================================
// The processor's buses are mono or stereo; the analyser itself takes any width: the levels of the
// first two channels, the spectrum of the mix of all of them.
TEST (SignalAnalyser, LevelsCoverTheFirstTwoChannelsAndTheSpectrumTheMixOfAll)
{
    subrava::SignalAnalyser::Levels levels { { 0.0f, 0.0f } };
    float spectrumDb[subrava::SignalAnalyser::spectrumBins];
    bool ready = false;
    juce::SpinLock lock;
    subrava::SignalAnalyser analyser (levels, spectrumDb, ready, lock);
    analyser.prepare (2048);

    // Channel 2 cancels channel 0 in the mix, so what is left of it is channel 1's sine, a quarter of
    // it (the mix scales every channel by 1/4).
    const auto full = sine (1, 2048, binFrequency, rate, 1.0f);
    juce::AudioBuffer<float> block (4, 2048);
    block.clear();
    block.copyFrom (0, 0, full, 0, 0, 2048);
    block.addFrom (1, 0, full, 0, 0, 2048, 0.5f);
    block.addFrom (2, 0, full, 0, 0, 2048, -1.0f);
    block.addFrom (3, 0, full, 0, 0, 2048, 0.25f);

    analyser.measureLevels (block);
    EXPECT_NEAR (levels[0].load(), rmsOfFullScaleSine, 1.0e-5f);
    EXPECT_NEAR (levels[1].load(), 0.5f * rmsOfFullScaleSine, 1.0e-5f);

    analyser.analyseSpectrum (block);
    ASSERT_TRUE (ready);

    // A bin-centred sine of amplitude a under the whole Hann window: a times half the window's sum.
    double windowSum = 0.0;
    for (int i = 0; i < 2048; ++i)
        windowSum += 0.5 * (1.0 - std::cos (2.0 * juce::MathConstants<double>::pi * i / 2047.0));

    const double mixAmplitude = (0.5 + 0.25) / 4.0;
    EXPECT_NEAR (spectrumDb[bin], 20.0 * std::log10 (mixAmplitude * windowSum / 2.0), 0.05);
    EXPECT_LT (spectrumDb[4 * bin], spectrumDb[bin] - 60.0f);
}
