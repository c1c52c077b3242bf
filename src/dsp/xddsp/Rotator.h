#pragma once

#include "dsp/xddsp/Component.h"
#include "dsp/xddsp/Output.h"

#include <cmath>

namespace XDDSP
{
// Turns the phase of every frequency component by `angle` (radians, read once per step and channel)
// from an analytic pair: output = inputA cos(angle) + inputB sin(angle), inputB lagging inputA by 90
// degrees. A positive angle moves the phase back; an angle of pi inverts the signal.
template <typename InputA, typename InputB, typename ControlInput, int MaxStep>
class Rotator : public Component<Rotator<InputA, InputB, ControlInput, MaxStep>, MaxStep>
{
public:
    Rotator (Parameters& graphParameters, InputA inPhase, InputB quadrature, ControlInput angleControl)
        : inputA (inPhase), inputB (quadrature), angle (angleControl), output (graphParameters)
    {
    }

    void reset() override { output.buffer.clear(); }

    void stepProcess (int start, int length) override
    {
        for (int c = 0; c < signalChannels; ++c)
        {
            const double theta = angle.get (c, 0);
            const double cosTheta = std::cos (theta);
            const double sinTheta = std::sin (theta);
            double* destination = output.buffer.channelData (c);

            for (int i = start; i < start + length; ++i)
                destination[i] = inputA.get (c, i) * cosTheta + inputB.get (c, i) * sinTheta;
        }
    }

    InputA inputA;
    InputB inputB;
    ControlInput angle;
    Output<signalChannels> output;
};
} // namespace XDDSP
