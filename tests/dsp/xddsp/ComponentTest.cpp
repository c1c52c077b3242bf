/*
 * Tests for the XDDSP building blocks. RecordingComponent, a Component subclass that logs each
 * call, shows how process splits a block into steps of at most MaxStep samples and then calls
 * finishProcess once. Inactive components do no work at all. The remaining tests read values
 * through couplers (raw buffers, constants with an optional transform, a switch and a connector)
 * and check the running extremes that SignalProbe keeps.
 */
#include "XddspTestSignals.h"

#include "dsp/xddsp/BufferCoupler.h"
#include "dsp/xddsp/Component.h"
#include "dsp/xddsp/Connector.h"
#include "dsp/xddsp/ControlConstant.h"
#include "dsp/xddsp/Output.h"
#include "dsp/xddsp/SignalProbe.h"
#include "dsp/xddsp/Switch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using xddsp_test::SignalSource;

// Records its cycle and doubles its input into its output.
template <int MaxStep>
struct RecordingComponent : XDDSP::Component<RecordingComponent<MaxStep>, MaxStep>
{
    // Reads from whatever coupler it is given and builds its output from the shared parameters.
    RecordingComponent (XDDSP::Parameters& parameters, XDDSP::Coupler<2>& source)
        : input (source), output (parameters)
    {
    }

    // Writes only the indices from start to start + length, so earlier steps keep their output.
    void stepProcess (int start, int length) override
    {
        calls.push_back ("step " + std::to_string (start) + " " + std::to_string (length));

        for (int c = 0; c < 2; ++c)
            for (int i = start; i < start + length; ++i)
                output.buffer.channelData (c)[i] = 2.0 * input.get (c, i);
    }

    void finishProcess() override { calls.push_back ("finish"); }

    std::vector<std::string> calls;
    XDDSP::Connector<2> input;
    XDDSP::Output<2> output;
};

struct XddspComponent : ::testing::Test
{
    // Set before the fixture's members below and each test's components are built with it.
    XddspComponent() { parameters.setBufferSize (16); }

    XDDSP::Parameters parameters;
    SignalSource source { { xddsp_test::randomSamples (16, 1), xddsp_test::randomSamples (16, 2) } };
};

TEST_F (XddspComponent, CutsABlockIntoStepsOfAtMostMaxStepThenFinishes)
{
    RecordingComponent<4> component (parameters, source);
    // Ten samples from index 2 split into steps 4, 4 and 2, starting at 2, 6 and 10.
    component.process (2, 10);

    EXPECT_EQ (component.calls, (std::vector<std::string> { "step 2 4", "step 6 4", "step 10 2", "finish" }));

    for (int c = 0; c < 2; ++c)
        for (int i = 2; i < 12; ++i)
            EXPECT_EQ (component.output.get (c, i), 2.0 * source.get (c, i));
}

TEST_F (XddspComponent, ExactMultipleOfTheStepAndEmptyBlocksStillRunOneLastStep)
{
    RecordingComponent<4> component (parameters, source);
    // Eight splits into two full steps with no empty step after them, while a zero-length block
    // still gets one step of length 0.
    component.process (0, 8);
    component.process (5, 0);

    EXPECT_EQ (component.calls, (std::vector<std::string> { "step 0 4", "step 4 4", "finish", "step 5 0", "finish" }));

    // With MaxStep at the int maximum, the whole block runs as one step.
    RecordingComponent<2147483647> oneStep (parameters, source);
    oneStep.process (0, 16);
    EXPECT_EQ (oneStep.calls, (std::vector<std::string> { "step 0 16", "finish" }));
}

TEST_F (XddspComponent, InactiveComponentLeavesItsOutputAlone)
{
    RecordingComponent<4> component (parameters, source);
    // Filled with 7 so that any write during process would show.
    component.output.buffer.data.assign (component.output.buffer.data.size(), 7.0);
    component.active = false;
    // Inactive means neither stepProcess nor finishProcess runs.
    component.process (0, 16);

    EXPECT_TRUE (component.calls.empty());
    EXPECT_EQ (component.output.get (1, 15), 7.0);
}

TEST (XddspCouplers, ReadTheirSourcesAsConfigured)
{
    float left[] = { 0.5f, -1.5f };
    float right[] = { 2.0f, 4.0f };
    XDDSP::BufferCoupler<float, 2> buffers;
    buffers.channels = { left, right };
    EXPECT_EQ (buffers.get (0, 1), -1.5);
    EXPECT_EQ (buffers.get (1, 0), 2.0);

    XDDSP::ControlConstant<2> first, second;
    first.setValue (0.75);
    // The transform applies when setValue runs: rawValue keeps 0.75 and get returns 7.5 at any
    // index.
    second.transform = [] (double v) { return v * 10.0; };
    second.setValue (0.75);

    for (int c = 0; c < 2; ++c)
    {
        EXPECT_EQ (first.get (c, 0), 0.75);
        EXPECT_EQ (first.get (c, 100), 0.75);
        EXPECT_EQ (second.rawValue[(size_t) c], 0.75);
        EXPECT_EQ (second.get (c, 3), 7.5);
    }

    XDDSP::Switch<4, 2> selector;
    selector.inputs = { &buffers, &first, &second, &buffers };
    // Without a selection, input 0 is read, here right[1] = 4.
    EXPECT_EQ (selector.get (1, 1), 4.0);
    selector.selected = 2;
    EXPECT_EQ (selector.get (1, 1), 7.5);

    // The connector forwards reads to the switch, which now selects input 2.
    XDDSP::Connector<2> connector (selector);
    EXPECT_EQ (connector.get (0, 0), 7.5);
}

TEST (XddspSignalProbe, TracksStepValueAndExtremesFromZero)
{
    XDDSP::Parameters parameters;
    parameters.setBufferSize (4);
    SignalSource source { { std::vector<double> { -0.5, -2.0, -1.0, -0.25 }, std::vector<double> { 1.0, 3.0, -4.0, 2.0 } } };
    XDDSP::SignalProbe<XDDSP::Connector<2>> probe { XDDSP::Connector<2> (source) };

    probe.process (0, 4);
    // stepValue holds the first sample of the step. Maximum and minimum start from 0, so channel
    // 0, which is all negative, keeps a maximum of 0.
    EXPECT_EQ (probe.stepValue, (std::array<double, 2> { -0.5, 1.0 }));
    EXPECT_EQ (probe.maximum, (std::array<double, 2> { 0.0, 3.0 }));
    EXPECT_EQ (probe.minimum, (std::array<double, 2> { -2.0, -4.0 }));

    // reset zeroes all three arrays.
    probe.reset();
    EXPECT_EQ (probe.maximum, (std::array<double, 2> {}));
    EXPECT_EQ (probe.minimum, (std::array<double, 2> {}));
    EXPECT_EQ (probe.stepValue, (std::array<double, 2> {}));
}
} // namespace
