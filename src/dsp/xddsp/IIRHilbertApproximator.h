#pragma once

#include "dsp/xddsp/Component.h"
#include "dsp/xddsp/Output.h"

#include <array>
#include <limits>

namespace XDDSP
{
// Two chains of eight second-order all-pass sections whose outputs stay 90 degrees apart across the
// audio band at unit gain: `realOutput` is the in-phase part, `imaginaryOutput` (chain 1, one
// sample later) the quadrature part lagging it. No pure delay.
template <typename InputType>
class IIRHilbertApproximator : public Component<IIRHilbertApproximator<InputType>, std::numeric_limits<int>::max()>
{
public:
    static constexpr int sections = 8;

    // Per channel: two values per section of chain 1, then of chain 2, then chain 1's previous output.
    static constexpr int stateSize = 4 * sections + 1;

    IIRHilbertApproximator (Parameters& graphParameters, InputType inputToSplit)
        : input (inputToSplit), imaginaryOutput (graphParameters), realOutput (graphParameters)
    {
    }

    void reset() override
    {
        for (auto& channelState : state)
            channelState.fill (0.0);

        imaginaryOutput.buffer.clear();
        realOutput.buffer.clear();
    }

    void stepProcess (int start, int length) override
    {
        for (int c = 0; c < signalChannels; ++c)
        {
            auto& s = state[(size_t) c];
            double* imaginary = imaginaryOutput.buffer.channelData (c);
            double* real = realOutput.buffer.channelData (c);

            for (int i = start; i < start + length; ++i)
            {
                const double x = input.get (c, i);

                const double chain1 = runChain (chain1Coefficients, s.data(), x);
                imaginary[i] = s[stateSize - 1];
                s[stateSize - 1] = chain1;

                real[i] = runChain (chain2Coefficients, s.data() + 2 * sections, x);
            }
        }
    }

    std::array<std::array<double, stateSize>, (size_t) signalChannels> state {};
    InputType input;
    Output<signalChannels> imaginaryOutput;
    Output<signalChannels> realOutput;

private:
    using Coefficients = std::array<double, (size_t) sections>;

    static constexpr Coefficients chain1Coefficients {
        (double) 0.9995335936546326f, (double) 0.9970231056213379f, (double) 0.9911840558052063f,
        (double) 0.975597083568573f, (double) 0.9338894486427307f, (double) 0.8275593519210815f,
        (double) 0.5909579396247864f, (double) 0.21985206007957458f
    };

    static constexpr Coefficients chain2Coefficients {
        (double) 0.9984784126281738f, (double) 0.9947860836982727f, (double) 0.9852871894836426f,
        (double) 0.9597163200378418f, (double) 0.8924666047096252f, (double) 0.7296724319458008f,
        (double) 0.41320082545280457f, (double) 0.061990078538656235f
    };

    // x through the chain's sections in order; each section is (z^-2 - a) / (1 - a z^-2) and keeps
    // two state values.
    static double runChain (const Coefficients& coefficients, double* sectionState, double x) noexcept
    {
        for (const double a : coefficients)
        {
            double& s0 = sectionState[0];
            double& s1 = sectionState[1];
            const double y = s1 - a * x;
            s1 = s0;
            s0 = a * y + x;
            x = y;
            sectionState += 2;
        }

        return x;
    }
};
} // namespace XDDSP
