// Where each layer's notes start, the way a listener hears them: a bass line through the plug-in with
// one layer soloed, each note's onset taken where its 20 ms RMS envelope rises through half its level,
// set against the input's onsets delayed by the latency the plug-in reports (the dry path's delay).

#include <gtest/gtest.h>

#include "processor/Parameters.h"
#include "support/NoteTiming.h"
#include "support/ProcessorHarness.h"

#include <cmath>
#include <ostream>
#include <string>

using namespace subrava::test;

namespace
{
constexpr double toleranceMs = 5.0;

// A two-octave note's onset moves by up to about 15 ms with where it falls in the stretcher's frames,
// so the mean over this line's notes moves with how the rate change lines the stream up against them.
constexpr double twoOctaveToleranceMs = 6.0;

enum class Layer
{
    oneOctaveDown,
    twoOctavesDown,
    subEngine
};

struct Case
{
    double rate;
    int oversampling;
    int quality;
    Layer layer;
};

std::string describe (const Case& c)
{
    const char* layers[] = { "OneOctaveDown", "TwoOctavesDown", "SubEngine" };
    return std::to_string ((int) c.rate / 1000) + "kHz_" + std::to_string (1 << c.oversampling) + "x_"
           + (c.quality == 0 ? "Fast_" : "High_") + layers[(int) c.layer];
}

void PrintTo (const Case& c, std::ostream* stream)
{
    *stream << describe (c);
}

class LayerTiming : public ::testing::TestWithParam<Case>
{
};
} // namespace

TEST_P (LayerTiming, NotesStartOnAverageWithTheDryPath)
{
    const auto c = GetParam();

    ProcessorHarness h;
    h.set (oversampleID, (float) c.oversampling);
    h.set (qualityID, (float) c.quality);
    h.set (bassStackQualityID, (float) c.quality);
    h.prepare (c.rate, 512);

    if (c.layer == Layer::subEngine)
    {
        h.set (subEngineMixID, 100.0f);
        h.set (subEngineSoloID, 1.0f);
    }
    else
    {
        h.set (bassStackMixID, 100.0f);
        h.set (bassStackOctID, c.layer == Layer::oneOctaveDown ? 0.0f : 1.0f);
        h.set (bassStackSoloID, 1.0f);
    }

    const auto line = makeBassLine (c.rate);
    juce::AudioBuffer<float> input (2, (int) line.samples.size());

    for (int channel = 0; channel < 2; ++channel)
        input.copyFrom (channel, 0, line.samples.data(), input.getNumSamples());

    const auto output = h.render (input, 512);
    const int latency = h->getLatencySamples();

    const auto dry = findNoteEdges (line.samples.data(), (int) line.samples.size(), line, 0);
    const auto heard = findNoteEdges (output.getReadPointer (0), output.getNumSamples(), line, latency);

    for (size_t k = 0; k < heard.size(); ++k)
        EXPECT_TRUE (heard[k].found) << "note " << k;

    EXPECT_NEAR (meanOnsetOffsetMs (heard, dry, latency, c.rate), 0.0,
                 c.layer == Layer::twoOctavesDown ? twoOctaveToleranceMs : toleranceMs);
}

INSTANTIATE_TEST_SUITE_P (At48kHz, LayerTiming,
                          ::testing::Values (Case { 48000.0, 0, 0, Layer::oneOctaveDown }, Case { 48000.0, 0, 0, Layer::twoOctavesDown },
                                             Case { 48000.0, 0, 0, Layer::subEngine }, Case { 48000.0, 0, 1, Layer::oneOctaveDown },
                                             Case { 48000.0, 0, 1, Layer::twoOctavesDown }, Case { 48000.0, 0, 1, Layer::subEngine },
                                             Case { 48000.0, 1, 0, Layer::oneOctaveDown }, Case { 48000.0, 1, 0, Layer::twoOctavesDown },
                                             Case { 48000.0, 1, 0, Layer::subEngine }, Case { 48000.0, 1, 1, Layer::oneOctaveDown },
                                             Case { 48000.0, 1, 1, Layer::twoOctavesDown }, Case { 48000.0, 1, 1, Layer::subEngine }),
                          [] (const auto& info) { return describe (info.param); });

INSTANTIATE_TEST_SUITE_P (At96kHz, LayerTiming,
                          ::testing::Values (Case { 96000.0, 0, 0, Layer::oneOctaveDown }, Case { 96000.0, 0, 0, Layer::twoOctavesDown },
                                             Case { 96000.0, 0, 0, Layer::subEngine }, Case { 96000.0, 0, 1, Layer::oneOctaveDown },
                                             Case { 96000.0, 0, 1, Layer::twoOctavesDown }, Case { 96000.0, 0, 1, Layer::subEngine }),
                          [] (const auto& info) { return describe (info.param); });
