/*
 * Feeds one input to four Hilbert splitters and hands their real and imaginary outputs to the
 * rotator's inputA and inputB lists, which are given the same selection index. Only the selected
 * splitter is active; the others are held reset.
 */
#include "dsp/xddsp/PhaseRotatorDSP.h"

namespace XDDSP
{
using SignalConnector = Connector<signalChannels>;

PhaseRotatorDSP::PhaseRotatorDSP (Parameters& graphParameters)
    : inputProbe (SignalConnector (input)),
      hilbertIIR (graphParameters, SignalConnector (input)),
      hilbert255 (graphParameters, SignalConnector (input)),
      hilbert1023 (graphParameters, SignalConnector (input)),
      hilbert2047 (graphParameters, SignalConnector (input)),
      rotator (graphParameters, {}, {}, {}),
      outputProbe (SignalConnector (rotator.output))
{
    // Wired here, once every member exists; list positions pair each real output with its
    // imaginary partner.
    rotator.inputA.inputs = { &hilbertIIR.realOutput, &hilbert255.realOutput,
                              &hilbert1023.realOutput, &hilbert2047.realOutput };
    rotator.inputB.inputs = { &hilbertIIR.imaginaryOutput, &hilbert255.imaginaryOutput,
                              &hilbert1023.imaginaryOutput, &hilbert2047.imaginaryOutput };
}

void PhaseRotatorDSP::selectHilbertVariant (int variant)
{
    forEachHilbertFilter ([variant] (auto& filter, int index) {
        filter.active = (index == variant);

        // Inactive components skip process, so resetting them clears stale state and output before
        // they can be selected again.
        if (! filter.active)
            filter.reset();
    });

    rotator.inputA.selected = variant;
    rotator.inputB.selected = variant;
}

void PhaseRotatorDSP::reset()
{
    inputProbe.reset();
    forEachHilbertFilter ([] (auto& filter, int) { filter.reset(); });
    rotator.reset();
    outputProbe.reset();
}

void PhaseRotatorDSP::stepProcess (int start, int length)
{
    // Each stage reads outputs written earlier in this step, so this order must be kept.
    inputProbe.process (start, length);
    forEachHilbertFilter ([start, length] (auto& filter, int) { filter.process (start, length); });
    rotator.process (start, length);
    outputProbe.process (start, length);
}
} // namespace XDDSP
