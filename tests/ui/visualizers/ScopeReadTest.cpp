/*
 * Checks that scope reading turns a ring of scopeSize samples into 512 display points: the newest
 * 512 × factor samples before the write index, oldest first, averaged in groups of factor = 2 to
 * the power of the oversampling index. The ring is filled with seeded values, and expectedRead
 * computes the reference on its own. readers() puts the common readScope helper and the sub engine
 * and bass stack displays behind one signature, so a single loop compares each of them with that
 * reference. Further tests cover write and oversampling indices out of range, and displays with no
 * module or processor.
 */
#include "ui/visualizers/ScopeRead.h"

#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ProcessorHarness.h"
#include "ui/visualizers/BassStackVisualizer.h"
#include "ui/visualizers/SubEngineVisualizer.h"
#include "ui/visualizers/VisualizerTesting.h"

#include <functional>
#include <vector>

using namespace subrava::test;
using subrava::dsp::scopeSize;
using subrava::dsp::ScopeSamples;
using subrava::ui::DisplayBuffer;

namespace
{
// Distinct values in a scrambled order, so that a copy from a shifted position cannot match.
float ringValue (int position, int seed)
{
    // The remainder, from 0 to scopeSize - 1, is scaled to the range from -1 up to just under 1.
    // The seed shifts the whole sequence, so rings filled with different seeds hold different
    // contents.
    return (float) ((position * 7919 + seed * 104729) % scopeSize) / (float) scopeSize * 2.0f - 1.0f;
}

void fillRing (ScopeSamples& ring, int seed)
{
    for (int j = 0; j < scopeSize; ++j)
        ring[(size_t) j].store (ringValue (j, seed));
}

// The newest 512 f ring samples as one temporary array, then each point the sum of f of them in
// order, divided by f (f = 1: the first 512 values as they are).
DisplayBuffer expectedRead (int seed, int writeIndex, int oversampleIndex)
{
    // An index of 3 gives 8, and -1 or 0 gives 1. There is no upper limit here, so the tests pass
    // 3 as the reference for an index of 9.
    const int factor = oversampleIndex < 1 ? 1 : 1 << oversampleIndex;
    // The array still holds 512 × factor slots. Any slot past count stays 0.
    const int count = std::min (512 * factor, scopeSize);
    std::vector<float> samples ((size_t) (512 * factor), 0.0f);

    for (int n = 0; n < count; ++n)
    {
        // Oldest first. With a write index of 100 and a count of 512, n = 0 gives j = -412, which
        // wraps to scopeSize - 412. n = 511 gives 99, the slot just before the write index.
        int j = writeIndex - count + n;

        // One wrap is enough because count never exceeds scopeSize and the tests pass only
        // non-negative write indices here.
        if (j < 0)
            j += scopeSize;

        samples[(size_t) n] = ringValue (j, seed);
    }

    DisplayBuffer display {};

    for (int k = 0; k < 512; ++k)
    {
        if (factor < 2)
        {
            display[(size_t) k] = samples[(size_t) k];
            continue;
        }

        // Summing in index order keeps the float result bit-for-bit comparable, since the test
        // uses exact equality.
        float sum = samples[(size_t) (k * factor)];

        for (int m = 1; m < factor; ++m)
            sum += samples[(size_t) (k * factor + m)];

        display[(size_t) k] = sum / (float) factor;
    }

    return display;
}

// name labels failures. seed must match the seed that read passes to fillRing, so the reference
// rebuilds the same ring.
struct Reader
{
    const char* name;
    int seed;
    // Prepares the processor's rings and index, reads, and returns the display values.
    std::function<DisplayBuffer (QMSubravaBassBoosterAudioProcessor&, int writeIndex)> read;
};

std::vector<Reader> readers()
{
    std::vector<Reader> list;

    // Reads the Wobbler's ring straight through readScope, taking the oversampling index from the
    // processor.
    list.push_back ({ "the common helper", 1, [] (QMSubravaBassBoosterAudioProcessor& p, int writeIndex) {
                         auto& module = p.wobblerModule;
                         fillRing (module.scopeBuffer, 1);
                         module.scopeWriteIndex = writeIndex;
                         DisplayBuffer display {};
                         subrava::ui::readScope (module.scopeBuffer, module.scopeWriteIndex, p.oversampleIndex, display);
                         return display;
                     } });

    // The display reads only when both module and processor are set, and it reads during
    // timerCallback.
    list.push_back ({ "the sub engine display", 2, [] (QMSubravaBassBoosterAudioProcessor& p, int writeIndex) {
                         fillRing (p.subEngineModule.scopeBuffer, 2);
                         p.subEngineModule.scopeWriteIndex = writeIndex;
                         subrava::ui::SubEngineVisualizer display;
                         display.module = &p.subEngineModule;
                         display.processor = &p;
                         display.timerCallback();
                         return display.displayBuffer;
                     } });

    // Each of the bass stack's rings, with different contents in the other two.
    for (int ring = 0; ring < 3; ++ring)
        list.push_back ({ ring == 0 ? "the bass stack's input ring" : ring == 1 ? "the bass stack's octave -1 ring"
                                                                                : "the bass stack's octave -2 ring",
                          3 + ring, [ring] (QMSubravaBassBoosterAudioProcessor& p, int writeIndex) {
                              // The other two rings get seeds of their own, so reading the wrong
                              // ring would not match the reference.
                              for (int r = 0; r < 3; ++r)
                                  fillRing (p.bassStackModule.scopeBuffers[(size_t) r], 3 + r);

                              p.bassStackModule.scopeWriteIndex = writeIndex;
                              subrava::ui::BassStackVisualizer display;
                              display.module = &p.bassStackModule;
                              display.processor = &p;
                              display.timerCallback();
                              return display.displayBuffers[(size_t) ring];
                          } });

    return list;
}
} // namespace

// With factor 1 the points are the newest 512 samples, oldest first; with factor 8 each is the mean of
// 8 and together they span the whole ring; a write index of 0 reads up to the ring's last position;
// a negative oversampling index reads like 0.
TEST (ScopeRead, TakesTheNewestSamplesOldestFirstAveragedByTheOversamplingFactor)
{
    ensureGuiTestEnvironment();
    ProcessorHarness h;

    // Every reader meets three write indices and three oversampling indices. A write index of 0
    // wraps the whole read to the ring's end. With factor 1, 600 needs no wrap.
    for (const auto& reader : readers())
        for (const int writeIndex : { 0, 100, 600 })
            for (const int oversampleIndex : { -1, 0, 3 })
            {
                h->oversampleIndex = oversampleIndex;
                const auto actual = reader.read (h.processor(), writeIndex);
                const auto expected = expectedRead (reader.seed, writeIndex, oversampleIndex);

                for (size_t k = 0; k < expected.size(); ++k)
                    ASSERT_EQ (actual[k], expected[k]) << reader.name << ", write index " << writeIndex
                                                       << ", oversampling index " << oversampleIndex << ", point " << k;
            }
}

TEST (ScopeRead, AnIndexOutsideTheRingOrTheOversamplingRangeReadsLikeTheNearestValidOne)
{
    ScopeSamples ring {};
    fillRing (ring, 7);
    // One full ring past 100 must read like 100, and an oversampling index of 9 like 3.
    std::atomic<int> writeIndex { 100 + scopeSize };
    DisplayBuffer display {};
    subrava::ui::readScope (ring, writeIndex, 9, display);
    EXPECT_EQ (display, expectedRead (7, 100, 3));

    // A negative index one ring below 600 must read like 600.
    writeIndex = -scopeSize + 600;
    subrava::ui::readScope (ring, writeIndex, 0, display);
    EXPECT_EQ (display, expectedRead (7, 600, 0));
}

// Without a module or a processor the displays keep what they last read, and still repaint.
TEST (ScopeRead, WithoutModuleOrProcessorTheDisplayKeepsItsValuesAndStillRepaints)
{
    ensureGuiTestEnvironment();
    ProcessorHarness h;
    h->oversampleIndex = 0;
    fillRing (h->subEngineModule.scopeBuffer, 2);
    for (int r = 0; r < 3; ++r)
        fillRing (h->bassStackModule.scopeBuffers[(size_t) r], 3 + r);

    using Connection = std::pair<bool, bool>; // module set, processor set

    // Each case leaves out the module, the processor, or both.
    for (const auto& [withModule, withProcessor] : { Connection { false, true }, Connection { true, false }, Connection { false, false } })
    {
        subrava::ui::SubEngineVisualizer subEngine;
        subrava::ui::BassStackVisualizer bassStack;
        // Marker values. Because the rings were filled at setup, any read would replace them with
        // ring data.
        subEngine.displayBuffer.fill (0.25f);
        for (auto& buffer : bassStack.displayBuffers)
            buffer.fill (-0.5f);

        subEngine.module = withModule ? &h->subEngineModule : nullptr;
        subEngine.processor = withProcessor ? &h.processor() : nullptr;
        bassStack.module = withModule ? &h->bassStackModule : nullptr;
        bassStack.processor = withProcessor ? &h.processor() : nullptr;

        RepaintProbe subEngineRepaints (subEngine), bassStackRepaints (bassStack);
        subEngine.timerCallback();
        bassStack.timerCallback();

        DisplayBuffer quarter, minusHalf;
        quarter.fill (0.25f);
        minusHalf.fill (-0.5f);
        EXPECT_EQ (subEngine.displayBuffer, quarter);
        for (const auto& buffer : bassStack.displayBuffers)
            EXPECT_EQ (buffer, minusHalf);

        // The timer repaints once even though nothing was read.
        EXPECT_EQ (subEngineRepaints.repaints(), 1);
        EXPECT_EQ (bassStackRepaints.repaints(), 1);
    }
}
