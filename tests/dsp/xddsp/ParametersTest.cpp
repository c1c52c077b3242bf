/*
 * Tests `Parameters` as a registry of listeners and `Output<2>` as one of them. Listeners join
 * when they are constructed, are called in registration order on `setSampleRate` and
 * `setBufferSize`, and drop out when destroyed. Values that are zero or negative are ignored, and
 * the defaults stay at a 1-sample buffer and 44100 Hz. An `Output<2>` holds channels times
 * buffer-size samples and resizes whenever the buffer size changes.
 */
#include "dsp/xddsp/Output.h"
#include "dsp/xddsp/Parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using XDDSP::Parameters;

// Writes each callback, prefixed with its name, to a log shared by all listeners. Passing the
// registry to the base constructor is what enrols it.
struct RecordingListener : Parameters::ParameterListener
{
    RecordingListener (Parameters& registryToJoin, std::string listenerName, std::vector<std::string>& callLog)
        : ParameterListener (registryToJoin), name (std::move (listenerName)), log (callLog)
    {
    }

    void updateSampleRate (double rate, double interval) override
    {
        // Logs interval times rate rather than the interval itself. `to_string` prints six
        // decimals, so 1/48000 would show as 0.000021, while the product shows 1.000000 only if
        // the interval is the reciprocal of the rate.
        log.push_back (name + " rate " + std::to_string (rate) + " " + std::to_string (interval * rate));
    }

    void updateBufferSize (int size) override { log.push_back (name + " size " + std::to_string (size)); }

    std::string name;
    // A reference to the test's vector. The tests declare the log before the listeners, so it
    // outlives them.
    std::vector<std::string>& log;
};

TEST (XddspParameters, NotifiesListenersInRegistrationOrderAndForgetsDestroyedOnes)
{
    Parameters parameters;
    std::vector<std::string> log;
    RecordingListener first (parameters, "a", log);
    // Created on the heap so that it can be destroyed in the middle of the test.
    auto second = std::make_unique<RecordingListener> (parameters, "b", log);
    RecordingListener third (parameters, "c", log);

    parameters.setSampleRate (48000.0);
    parameters.setBufferSize (256);
    // All three listeners see the rate change before any of them sees the size change, each in the
    // order they registered.
    EXPECT_EQ (log, (std::vector<std::string> { "a rate 48000.000000 1.000000", "b rate 48000.000000 1.000000",
                                                "c rate 48000.000000 1.000000", "a size 256", "b size 256",
                                                "c size 256" }));
    EXPECT_DOUBLE_EQ (parameters.sampleInterval, 1.0 / 48000.0);

    // Destroying the middle listener must take it out of `listeners` and keep the other two in
    // their order.
    second.reset();
    log.clear();
    parameters.setBufferSize (64);
    EXPECT_EQ (log, (std::vector<std::string> { "a size 64", "c size 64" }));
    EXPECT_EQ (parameters.listeners, (std::vector<Parameters::ParameterListener*> { &first, &third }));
}

TEST (XddspParameters, IgnoresValuesThatAreNotPositive)
{
    Parameters parameters;
    std::vector<std::string> log;
    RecordingListener listener (parameters, "a", log);

    parameters.setBufferSize (0);
    parameters.setBufferSize (-8);
    parameters.setSampleRate (0.0);
    parameters.setSampleRate (-44100.0);

    EXPECT_TRUE (log.empty());
    // The defaults are unchanged, because no setter accepted a value.
    EXPECT_EQ (parameters.bufferSize, 1);
    EXPECT_EQ (parameters.sampleRate, 44100.0);
    EXPECT_EQ (parameters.sampleInterval, 1.0 / 44100.0);
}

TEST (XddspOutputBuffer, HoldsTwoChannelsOfOneBlockAndKeepsSamplesWhenResized)
{
    Parameters parameters;
    XDDSP::Output<2> output (parameters);
    // The default buffer size of 1 gives 2 entries, one per channel.
    EXPECT_EQ (output.buffer.data.size(), 2u);

    parameters.setBufferSize (512);
    ASSERT_EQ (output.buffer.data.size(), 1024u);
    // Capacity equal to the size shows the buffer is not over-reserved.
    EXPECT_EQ (output.buffer.data.capacity(), 1024u);

    // Channels are stored one after another, so channel 1 starts at offset bufferSize: 512 + 7 is
    // sample 7 of channel 1.
    output.buffer.data[512 + 7] = 0.25;
    EXPECT_EQ (output.get (1, 7), 0.25);

    // After the resize the raw vector keeps the value at index 3, and the new tail up to entry
    // 2047 is zero.
    output.buffer.data[3] = -0.5;
    parameters.setBufferSize (1024);
    EXPECT_EQ (output.buffer.data.size(), 2048u);
    EXPECT_EQ (output.buffer.data[3], -0.5);
    EXPECT_EQ (output.buffer.data[2047], 0.0);
}
} // namespace
