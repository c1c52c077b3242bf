/*
 * Measures how loud the module's one- and two-octave-down layers come out on a steady sine, and
 * checks those levels across cases through gtest. measureSteadyLevel builds a mono module at the
 * case's oversampled rate and renders a phase-continuous tone block by block, optionally after a
 * legato note. It then fits sinusoids at half and a quarter of the note's frequency over a late
 * window of the note. fitSinusoids solves that least-squares problem through the normal equations
 * and also reports the leftover power. expectSteadyLevels pools the results per note, then checks
 * each note's mean and each case against that mean.
 */
#include "SteadyLevel.h"

#include "dsp/BassStack.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <sstream>

namespace subrava::test
{
namespace
{
constexpr double hostRate = 44100.0;
constexpr double amplitude = 0.5;
constexpr double twoPi = 6.283185307179586;
constexpr double legatoSeconds = 0.5;
constexpr double noteSeconds = 1.0;
constexpr double settleSeconds = 0.4; // after the layer's onset, before the level is read
constexpr int blockSize = 512;

// Least-squares amplitudes of sinusoids at `frequencies` (any phase) in `samples`, and the power that is
// left over as a share of the whole.
std::pair<std::vector<double>, double> fitSinusoids (const float* samples, int length, double rate,
                                                     const std::vector<double>& frequencies)
{
    // Each frequency gets two basis columns, a sine and a cosine, which together capture any
    // phase. Two frequencies give a 4x4 system.
    const size_t n = 2 * frequencies.size();
    std::vector<double> normal (n * n, 0.0), right (n, 0.0), basis (n);
    double total = 0.0;

    for (int i = 0; i < length; ++i)
    {
        for (size_t k = 0; k < frequencies.size(); ++k)
        {
            const double angle = twoPi * frequencies[k] * i / rate;
            basis[2 * k] = std::sin (angle);
            basis[2 * k + 1] = std::cos (angle);
        }

        for (size_t r = 0; r < n; ++r)
        {
            // Builds the normal equations sample by sample: `normal` accumulates B^T B and `right`
            // accumulates B^T x.
            right[r] += basis[r] * samples[i];

            for (size_t c = 0; c < n; ++c)
                normal[r * n + c] += basis[r] * basis[c];
        }

        total += (double) samples[i] * samples[i];
    }

    // Gaussian elimination with partial pivoting.
    std::vector<double> solution = right;

    for (size_t col = 0; col < n; ++col)
    {
        size_t pivot = col;

        // The row with the largest magnitude in this column becomes the pivot, which keeps the
        // division below well conditioned.
        for (size_t r = col + 1; r < n; ++r)
            if (std::abs (normal[r * n + col]) > std::abs (normal[pivot * n + col]))
                pivot = r;

        for (size_t c = 0; c < n; ++c)
            std::swap (normal[col * n + c], normal[pivot * n + c]);

        std::swap (solution[col], solution[pivot]);

        for (size_t r = col + 1; r < n; ++r)
        {
            const double f = normal[r * n + col] / normal[col * n + col];

            for (size_t c = col; c < n; ++c)
                normal[r * n + c] -= f * normal[col * n + c];

            // The right-hand side gets the same row operations as the matrix.
            solution[r] -= f * solution[col];
        }
    }

    // Back substitution runs from the last row upward. The `col-- > 0` form steps col from n-1
    // down to 0 without unsigned wrap-around.
    for (size_t col = n; col-- > 0;)
    {
        for (size_t c = col + 1; c < n; ++c)
            solution[col] -= normal[col * n + c] * solution[c];

        solution[col] /= normal[col * n + col];
    }

    // What the fit explains: the projection of the samples onto the basis.
    double explained = 0.0;

    // Because s solves (B^T B)s = B^T x, the product s·(B^T x) equals the energy of the fitted
    // signal.
    for (size_t r = 0; r < n; ++r)
        explained += solution[r] * right[r];

    std::vector<double> amplitudes;

    for (size_t k = 0; k < frequencies.size(); ++k)
        amplitudes.push_back (std::hypot (solution[2 * k], solution[2 * k + 1]));

    // The leftover share is clamped at 0 against rounding. The floor on `total` keeps a silent
    // window from dividing by zero.
    return { amplitudes, std::max (0.0, total - explained) / std::max (total, 1.0e-30) };
}
} // namespace

std::string SteadyLevelCase::describe() const
{
    std::ostringstream text;
    text << note << " Hz";

    if (legatoFrom > 0.0)
        text << " after " << legatoFrom << " Hz";

    text << ", " << factor << "x, " << (quality == 0 ? "Fast" : "High") << ", onset " << onset;
    return text.str();
}

SteadyLevel measureSteadyLevel (const SteadyLevelCase& c)
{
    // With factor 4 the rate is 176400 Hz and blocks are 2048 samples, so each block covers the
    // same time as a 512-sample block at 44.1 kHz.
    const double rate = hostRate * c.factor;
    dsp::BassStackModule module;
    module.setQuality (c.quality);
    module.oversamplingFactor = c.factor;
    module.prepare ({ rate, (juce::uint32) (blockSize * c.factor), 1 });
    module.octave = 2.0f;
    module.mix = 1.0f;
    module.scopeEnabled = false;

    // Latency is read after prepare, because both the signal length and the measurement window are
    // shifted by it.
    const int latency = module.latencySamples.load();
    const int legato = c.legatoFrom > 0.0 ? (int) (legatoSeconds * rate) : 0;
    const int noteStart = c.onset + legato;
    // The length covers the note plus the latency, so the end of the note has reached the output
    // before rendering stops. With factor 1, onset 0 and no legato, that is 44100 + latency
    // samples.
    const int length = noteStart + (int) (noteSeconds * rate) + latency;

    // Phase-continuous across the legato change, as a played line is.
    std::vector<float> signal ((size_t) length, 0.0f);
    double phase = 0.0;

    // Samples before c.onset stay zero. The phase accumulates sample by sample, so switching
    // frequency at noteStart leaves no phase jump.
    for (int i = c.onset; i < noteStart + (int) (noteSeconds * rate); ++i)
    {
        signal[(size_t) i] = (float) (amplitude * std::sin (phase));
        phase += twoPi * (i < noteStart ? c.legatoFrom : c.note) / rate;
    }

    juce::AudioBuffer<float> buffer (1, blockSize * c.factor);

    for (int start = 0; start < length; start += buffer.getNumSamples())
    {
        const int n = std::min (buffer.getNumSamples(), length - start);
        // Only the last block shrinks. avoidReallocating keeps the storage for it.
        buffer.setSize (1, n, true, false, true);
        buffer.copyFrom (0, 0, signal.data() + start, n);
        module.process (buffer);
        // The rendered block replaces its input inside `signal`, so once the loop ends `signal`
        // holds the module's output.
        std::copy_n (buffer.getReadPointer (0), n, signal.begin() + start);
    }

    // From a while after the note's onset reached the output to just before its end did.
    const int from = noteStart + latency + (int) (settleSeconds * rate);
    // The window ends 20 ms before the note's end reaches the output. At 44.1 kHz with onset 0 and
    // no legato, it spans latency+17640 to latency+43218.
    const int to = noteStart + latency + (int) ((noteSeconds - 0.02) * rate);
    const auto [amplitudes, stray] = fitSinusoids (signal.data() + from, to - from, rate, { 0.5 * c.note, 0.25 * c.note });

    // Layer levels are in dB against the input amplitude, so 0 dB means as loud as the input: an
    // amplitude of 0.25 gives about -6.02 dB. Stray is a power share, so it takes 10·log10. The
    // 1e-12 keeps log10 finite on silence.
    return { 20.0 * std::log10 (amplitudes[0] / amplitude + 1.0e-12), 20.0 * std::log10 (amplitudes[1] / amplitude + 1.0e-12),
             10.0 * std::log10 (stray + 1.0e-12) };
}

std::vector<SteadyLevel> expectSteadyLevels (const std::vector<SteadyLevelCase>& cases, double toleranceDb, double maxStrayDb)
{
    std::vector<SteadyLevel> levels;
    // Keyed on the note's frequency, so cases with the same note pool together regardless of their
    // order.
    std::map<double, std::array<double, 3>> sums; // per note: one down, two down, count

    for (const auto& c : cases)
    {
        levels.push_back (measureSteadyLevel (c));
        auto& sum = sums[c.note];
        sum[0] += levels.back().oneDownDb;
        sum[1] += levels.back().twoDownDb;
        sum[2] += 1.0;
    }

    for (const auto& [note, sum] : sums)
    {
        // Each note's mean must lie within toleranceDb of 0 dB, the input's own level.
        EXPECT_NEAR (sum[0] / sum[2], 0.0, toleranceDb) << note << " Hz one octave down, mean of its cases";
        EXPECT_NEAR (sum[1] / sum[2], 0.0, toleranceDb) << note << " Hz two octaves down, mean of its cases";
    }

    for (size_t i = 0; i < cases.size(); ++i)
    {
        // Every note was already inserted by the first loop, so operator[] here only reads.
        const auto& sum = sums[cases[i].note];
        EXPECT_NEAR (levels[i].oneDownDb, sum[0] / sum[2], toleranceDb) << cases[i].describe() << ", one octave down";
        EXPECT_NEAR (levels[i].twoDownDb, sum[1] / sum[2], toleranceDb) << cases[i].describe() << ", two octaves down";
        EXPECT_LT (levels[i].strayDb, maxStrayDb) << cases[i].describe();
    }

    return levels;
}
} // namespace subrava::test
