#include "dsp/RealFFT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
TEST (RealFFTTest, ForwardIsUnscaledAndInverseRestoresTheInput)
{
    subrava::dsp::RealFFT fft;
    fft.prepare (16);

    std::vector<float> ones (16, 1.0f), real (9), imag (9), restored (16);
    fft.forward (ones.data(), real.data(), imag.data());
    EXPECT_FLOAT_EQ (real[0], 16.0f);
    EXPECT_NEAR (real[1], 0.0f, 1e-5f);

    std::vector<float> signal (16);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = std::sin (0.7f * (float) i) + 0.25f * (float) (i % 3);

    fft.forward (signal.data(), real.data(), imag.data());
    fft.inverse (real.data(), imag.data(), restored.data());

    for (size_t i = 0; i < signal.size(); ++i)
        EXPECT_NEAR (restored[i], signal[i], 1e-5f) << "sample " << i;
}
} // namespace
