#include <gtest/gtest.h>

#include "processor/Parameters.h"
#include "support/ProcessorHarness.h"

using namespace subrava::test;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

// The eighteen FX modules that hold state but take no part in the audio path.
const juce::StringArray inertPrefixes { "enhance", "phased", "warmth", "balance", "tone", "excite",
                                        "bitCrush", "degrade", "tape", "oddSat", "evenSat", "width",
                                        "loPass", "loShelf", "loBand", "fetComp", "optoComp", "limit" };

bool belongsToInertModule (const juce::String& id)
{
    for (const auto& prefix : inertPrefixes)
        if (id.startsWith (prefix))
            return true;

    return false;
}

juce::AudioBuffer<float> renderWith (int oversampleChoice, juce::int64 seed)
{
    ProcessorHarness h;
    h.set (oversampleID, (float) oversampleChoice);
    h.set (wobblerMixID, 50.0f);

    if (seed != 0)
    {
        juce::Random random (seed);

        for (const auto& id : allParameterIDs())
            if (belongsToInertModule (id))
                h->parameters.getParameter (id)->setValueNotifyingHost (random.nextFloat());
    }

    h.prepare (rate, blockSize);
    const auto output = h.render (noise (2, 12000, 0.5f, 11), blockSize);

    for (auto* ring : { &h->enhanceModule.scopeBuffer, &h->tapeModule.scopeBuffer, &h->limitModule.scopeBuffer,
                        &h->phasedModule.scopeBuffer, &h->widthModule.scopeBuffer, &h->fetCompModule.scopeBuffer })
        for (const auto& sample : *ring)
            EXPECT_EQ (sample.load(), 0.0f);

    return output;
}
} // namespace

// These modules are prepared, reset and fed their parameters, but whatever those hold, the output of
// the plug-in (analog layer off) stays the same to the bit.
TEST (InertModules, OutputDoesNotDependOnTheirParameters)
{
    for (int oversampleChoice : { 0, 1 })
    {
        const auto reference = renderWith (oversampleChoice, 0);

        for (juce::int64 seed : { 5, 6 })
        {
            const auto output = renderWith (oversampleChoice, seed);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < output.getNumSamples(); ++i)
                    ASSERT_EQ (output.getSample (c, i), reference.getSample (c, i))
                        << "oversampling " << oversampleChoice << ", seed " << seed << ", sample " << i;
        }
    }
}
