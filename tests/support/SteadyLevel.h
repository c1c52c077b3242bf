#pragma once

#include <string>
#include <vector>

namespace subrava::test
{
// One run of the bass stack module alone (one channel, both layers on, mix 1) on a steady sine at
// 44.1 kHz times the oversampling factor: where the note starts, which quality, and optionally a note
// it changes to legato (the level is then that of the second note).
struct SteadyLevelCase
{
    int factor = 1;          // oversampling factor: 1, 2, 4 or 8
    int quality = 0;         // 0 Fast, 1 High
    double note = 110.0;     // Hz; the measured note
    int onset = 0;           // working-rate samples of silence before the first note
    double legatoFrom = 0.0; // Hz; a note played before `note` without a gap (0 for none)

    std::string describe() const;
};

// The steady level of each layer (dB against the input's), measured by fitting sinusoids at exactly one
// and two octaves below the note over the last part of the note, and what the two fits leave over (dB
// against the whole output: how much is off pitch or noise).
struct SteadyLevel
{
    double oneDownDb = 0.0;
    double twoDownDb = 0.0;
    double strayDb = 0.0;
};

SteadyLevel measureSteadyLevel (const SteadyLevelCase& c);

// Checks every case's levels against one value per note and layer (their mean over the cases), within
// `toleranceDb`, and that value against the input's level within `toleranceDb` too; the stray energy
// at most `maxStrayDb`. Reports failures through gtest; returns the levels, in the cases' order.
std::vector<SteadyLevel> expectSteadyLevels (const std::vector<SteadyLevelCase>& cases, double toleranceDb, double maxStrayDb);
} // namespace subrava::test
