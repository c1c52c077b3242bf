// Each octave layer holds one steady level per note, whatever the oversampling factor, the quality,
// where in the pitch shifters' hop the note starts and what note came before it. A representative part of
// the table (every factor and quality, each note more than once); BassStackSteadyLevelFullTest runs the
// whole of it.

#include "support/SteadyLevel.h"

#include <gtest/gtest.h>

using subrava::test::SteadyLevelCase;

TEST (BassStackSteadyLevel, EveryFactorAndQualityHoldsTheLevelOfEachNote)
{
    constexpr double notes[] = { 41.2, 55.0, 110.0, 146.8, 196.0 };
    constexpr int onsets[] = { 0, 23, 171 }; // host-rate samples: three points within one hop
    constexpr std::pair<double, double> legato[] = { { 98.0, 146.8 }, { 55.0, 41.2 }, { 196.0, 110.0 } };
    std::vector<SteadyLevelCase> cases;

    for (int setting = 0; setting < 8; ++setting)
    {
        const int factor = 1 << (setting / 2);
        const int quality = setting % 2;

        // Onsets off the factor's grid too, so the rate conversion meets the note at every phase.
        cases.push_back ({ factor, quality, notes[setting % 5], onsets[setting % 3] * factor + setting % factor });
        cases.push_back ({ factor, quality, notes[(setting + 2) % 5], onsets[(setting + 1) % 3] * factor });
        cases.push_back ({ factor, quality, legato[setting % 3].second, onsets[(setting + 2) % 3] * factor, legato[setting % 3].first });
    }

    subrava::test::expectSteadyLevels (cases, 1.0, -18.0);
}
