#pragma once

#include "dsp/xddsp/BufferCoupler.h"
#include "dsp/xddsp/Component.h"
#include "dsp/xddsp/Connector.h"
#include "dsp/xddsp/ControlConstant.h"
#include "dsp/xddsp/ConvolutionHilbertFilter.h"
#include "dsp/xddsp/IIRHilbertApproximator.h"
#include "dsp/xddsp/Rotator.h"
#include "dsp/xddsp/SignalProbe.h"
#include "dsp/xddsp/Switch.h"

#include <limits>

namespace XDDSP
{
// A phase rotator for single-precision blocks: one of four Hilbert filters splits the input into an
// analytic pair, which the rotator turns by its angle. Variant 0 is the all-pass approximator (no
// delay); 1, 2 and 3 are FIR transformers of 255, 1023 and 2047 taps (127, 511 and 1023 samples of
// delay). Only the selected filter runs.
class PhaseRotatorDSP : public Component<PhaseRotatorDSP, std::numeric_limits<int>::max()>
{
public:
    static constexpr int variantCount = 4;

    using HilbertSwitch = Switch<variantCount, signalChannels>;
    using PhaseRotator = Rotator<HilbertSwitch, HilbertSwitch, ControlConstant<signalChannels>,
                                 std::numeric_limits<int>::max()>;

    explicit PhaseRotatorDSP (Parameters& graphParameters);

    // Makes `variant` (0 to 3, not checked) the only running Hilbert filter and resets the others, so
    // a later return to one of them starts from silence. Takes effect with the next `process`.
    void selectHilbertVariant (int variant);

    void reset() override;
    void stepProcess (int start, int length) override;

    BufferCoupler<float, signalChannels> input;
    SignalProbe<Connector<signalChannels>> inputProbe;
    IIRHilbertApproximator<Connector<signalChannels>> hilbertIIR;
    ConvolutionHilbertFilter<Connector<signalChannels>, 255> hilbert255;
    ConvolutionHilbertFilter<Connector<signalChannels>, 1023> hilbert1023;
    ConvolutionHilbertFilter<Connector<signalChannels>, 2047> hilbert2047;
    PhaseRotator rotator;
    SignalProbe<Connector<signalChannels>> outputProbe;

private:
    template <typename Function>
    void forEachHilbertFilter (Function&& function)
    {
        function (hilbertIIR, 0);
        function (hilbert255, 1);
        function (hilbert1023, 2);
        function (hilbert2047, 3);
    }
};
} // namespace XDDSP
