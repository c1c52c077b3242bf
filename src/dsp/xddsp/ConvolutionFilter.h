/*
 * Wraps one ConvolutionEngine per channel in a component. A block-size change recomputes the
 * partition and FFT sizes and repartitions the responses. Each step gathers the input into a
 * contiguous buffer at the step's offset, then convolves it into the output buffer, or copies it
 * there unchanged while no response is ready. Because MaxStep is the largest int, each process
 * call makes a single step over the whole range.
 */
#pragma once

#include "dsp/xddsp/Component.h"
#include "dsp/xddsp/ConvolutionEngine.h"
#include "dsp/xddsp/FftDynamicSize.h"
#include "dsp/xddsp/Output.h"
#include "dsp/xddsp/Parameters.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace XDDSP
{
// Convolves each channel of its input with an impulse response, with no latency, for steps of any
// length up to the graph's block size. Until channel 0 has a response the input passes unchanged;
// a channel 1 without its own response uses channel 0's. The responses are referenced, not copied,
// and partitioned again on every block-size change.
template <typename InputType>
class ConvolutionFilter : public Component<ConvolutionFilter<InputType>, std::numeric_limits<int>::max()>,
                          public Parameters::ParameterListener
{
public:
    // Samples are read, not owned, so they must stay valid until the next repartition.
    struct ResponseSource
    {
        bool isSet = false;
        const double* samples = nullptr;
        unsigned length = 0;
    };

    ConvolutionFilter (Parameters& graphParameters, InputType inputToConvolve)
        : ParameterListener (graphParameters),
          parameters (graphParameters),
          input (inputToConvolve),
          output (graphParameters)
    {
        responses.resize ((size_t) signalChannels);
        // Runs before the engines exist; initialiseConvolution returns early here because every
        // responseSource starts unset.
        ConvolutionFilter::updateBufferSize (parameters.bufferSize);

        for (int c = 0; c < signalChannels; ++c)
        {
            ConvolutionEngine::ConvolutionEngine engine;
            engine.parameters = &convolutionParameters;
            // Each engine points at the shared convolutionParameters, so later size changes reach
            // all of them without rewiring.
            engines.push_back (engine);
        }
    }

    void updateBufferSize (int newBufferSize) override
    {
        inputBuffer.resize ((size_t) newBufferSize);
        convolutionParameters.bufferSize.setToNextPowerTwo ((unsigned) newBufferSize);
        convolutionParameters.partitionSize = (unsigned) convolutionParameters.bufferSize.size;
        // For example, a block size of 100 gives partitions of 128 and an FFT of 256. Since no
        // step exceeds one block, each step fits in one partition, as processSamples requires.
        convolutionParameters.fftSize = 2 * convolutionParameters.partitionSize;
        initialiseConvolution();
    }

    // Partitions and transforms the responses for the current block size, then clears the engines.
    void initialiseConvolution()
    {
        // Cleared first so that, without a channel-0 response, steps fall back to passing the
        // input through.
        ready = false;

        if (! responseSource[0].isSet)
            return;

        partition (responseSource[0], responses[0]);
        engines[0].response = &responses[0];

        if (responseSource[1].isSet)
        {
            partition (responseSource[1], responses[1]);
            engines[1].response = &responses[1];
        }
        else
        {
            // Channel 1 shares channel 0's partitions rather than a copy.
            engines[1].response = &responses[0];
        }

        ready = true;

        // Engines are reset only after responses are attached, because reset sizes the accumulator
        // from the response length.
        for (auto& engine : engines)
            engine.reset();
    }

    void reset() override
    {
        for (auto& engine : engines)
            engine.reset();

        // Responses stay partitioned; only the engines' signal state and the output are cleared.
        output.buffer.clear();
    }

    void stepProcess (int start, int length) override
    {
        for (int c = 0; c < signalChannels; ++c)
        {
            double* destination = output.buffer.channelData (c) + start;

            if (ready)
            {
                // Gathering at the step's own offset keeps the writes inside inputBuffer, which is
                // sized to the block.
                double* source = inputBuffer.data() + start;

                for (int i = 0; i < length; ++i)
                    source[i] = input.get (c, start + i);

                engines[(size_t) c].processSamples (source, destination, (unsigned) length);
            }
            else
            {
                for (int i = 0; i < length; ++i)
                    destination[i] = input.get (c, start + i);
            }
        }
    }

    bool ready = false;
    Parameters& parameters;
    ConvolutionEngine::ConvolutionParameters convolutionParameters;
    std::array<ResponseSource, (size_t) signalChannels> responseSource {};
    std::vector<ConvolutionEngine::ImpulseResponse> responses;
    std::vector<ConvolutionEngine::ConvolutionEngine> engines;
    std::vector<double> inputBuffer;
    InputType input;
    Output<signalChannels> output;

private:
    void partition (const ResponseSource& source, ConvolutionEngine::ImpulseResponse& response)
    {
        const unsigned partitionSize = convolutionParameters.partitionSize;
        const unsigned fftSize = convolutionParameters.fftSize;

        response.length = source.length;
        // length / partitionSize + 1 partitions: 255 samples at 128 give 2 (128 and 127 samples),
        // while 256 give 3, the last all zero.
        response.setup (source.length / partitionSize + 1, fftSize);

        unsigned first = 0;

        for (auto& kernel : response.partitions)
        {
            // The inner min stops the unsigned subtraction from wrapping once first passes the
            // end, giving a count of 0.
            const unsigned count = std::min (partitionSize, source.length - std::min (first, source.length));
            std::fill (kernel.begin(), kernel.end(), 0.0);
            std::copy (source.samples + first, source.samples + first + count, kernel.begin());
            // Normalised here, so the engine's unscaled inverse restores the true scale.
            fftDynamicSize (kernel.data(), fftSize, true);
            first += partitionSize;
        }
    }
};
} // namespace XDDSP
