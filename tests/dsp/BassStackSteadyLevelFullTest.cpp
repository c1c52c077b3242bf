// The whole steady-level table (run on demand, label full): five notes from 41.2 to 196 Hz, three onsets
// within one hop, three legato changes, at every oversampling factor and both qualities; each layer's
// level within 1 dB of one value per note.

#include "support/SteadyLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using subrava::test::SteadyLevelCase;

TEST (BassStackSteadyLevelFull, EveryNoteOnsetFactorAndQuality)
{
    constexpr double notes[] = { 41.2, 55.0, 110.0, 146.8, 196.0 };
    constexpr int onsets[] = { 0, 23, 171 };
    constexpr std::pair<double, double> legato[] = { { 98.0, 146.8 }, { 55.0, 41.2 }, { 196.0, 110.0 } };
    std::vector<SteadyLevelCase> cases;

    for (int factor : { 1, 2, 4, 8 })
    {
        for (int quality : { 0, 1 })
        {
            for (double note : notes)
                for (int onset : onsets)
                    cases.push_back ({ factor, quality, note, onset * factor + (onset == 23 ? factor / 2 : 0) });

            for (const auto& [from, to] : legato)
                cases.push_back ({ factor, quality, to, 0, from });
        }
    }

    const auto levels = subrava::test::expectSteadyLevels (cases, 1.0, -18.0);

    // The spread of each setting, for the record.
    for (int factor : { 1, 2, 4, 8 })
    {
        for (int quality : { 0, 1 })
        {
            double low = 1.0e9, high = -1.0e9, stray = -1.0e9;

            for (size_t i = 0; i < cases.size(); ++i)
            {
                if (cases[i].factor != factor || cases[i].quality != quality)
                    continue;

                const auto& level = levels[i];
                low = std::min ({ low, level.oneDownDb, level.twoDownDb });
                high = std::max ({ high, level.oneDownDb, level.twoDownDb });
                stray = std::max (stray, level.strayDb);
            }

            std::printf ("%dx %s: layers from %+.2f to %+.2f dB, stray at most %.1f dB\n", factor, quality == 0 ? "Fast" : "High",
                         low, high, stray);
        }
    }
}
