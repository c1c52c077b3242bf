#pragma once

#include "dsp/xddsp/Component.h"
#include "dsp/xddsp/Connector.h"
#include "dsp/xddsp/ConvolutionFilter.h"
#include "dsp/xddsp/DynamicCircularBuffer.h"
#include "dsp/xddsp/Output.h"

#include <array>
#include <limits>

namespace XDDSP
{
// An FIR Hilbert transformer of Length taps (odd) with its matching delay: `imaginaryOutput` is the
// input convolved with the transformer, `realOutput` the input delayed to the transformer's centre,
// (Length - 1) / 2 samples.
template <typename InputType, int Length>
class ConvolutionHilbertFilter
    : public Component<ConvolutionHilbertFilter<InputType, Length>, std::numeric_limits<int>::max()>
{
public:
    static_assert (Length % 2 == 1, "the transformer needs a centre tap");

    static constexpr int centre = (Length - 1) / 2;

    ConvolutionHilbertFilter (Parameters& graphParameters, InputType inputToSplit)
        : convolver (graphParameters, inputToSplit),
          input (convolver.input),
          realOutput (graphParameters),
          imaginaryOutput (convolver.output)
    {
        for (auto& line : delay)
        {
            line.setSize ((unsigned) Length);
            line.reset();
        }

        // Ideal Hilbert response 2 / (n pi) at odd offsets n from the centre, 0 at even ones.
        constexpr double pi = (double) 3.1415927f;

        for (int k = 0; k < Length; ++k)
        {
            const int n = k - centre;
            kernel[(size_t) k] = (n % 2 != 0) ? 2.0 / ((double) n * pi) : 0.0;
        }

        convolver.responseSource[0] = { true, kernel.data(), (unsigned) Length };
        convolver.initialiseConvolution();
    }

    void reset() override
    {
        convolver.reset();
        realOutput.buffer.clear();

        for (auto& line : delay)
            line.reset();
    }

    void stepProcess (int start, int length) override
    {
        convolver.process (start, length);

        for (int c = 0; c < signalChannels; ++c)
        {
            auto& line = delay[(size_t) c];
            double* real = realOutput.buffer.channelData (c);

            for (int i = start; i < start + length; ++i)
                real[i] = line.writeAndRead (input.get (c, i), (unsigned) centre);
        }
    }

    ConvolutionFilter<InputType> convolver;
    std::array<DynamicCircularBuffer<double>, (size_t) signalChannels> delay;
    std::array<double, (size_t) Length> kernel {};
    InputType& input;
    Output<signalChannels> realOutput;
    Connector<signalChannels> imaginaryOutput;
};
} // namespace XDDSP
