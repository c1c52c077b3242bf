/*
 * Builds both settings tables at compile time by interpolating between three measured rows, and
 * fills peakSteps with the control value of each row. It also gives prepare and reset their own
 * steps inside the shared module frame.
 */
#include "dsp/Opto_Comp.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
namespace
{
using SettingsRow = OptoCompModule::SettingsRow;
using SettingsTable = OptoCompModule::SettingsTable;

// peakSteps[i] = 40 + 5 * i, so the 13 steps run from 40 to 100.
constexpr float firstStep = 40.0f;
constexpr float stepSize = 5.0f;

// The measured rows at peak 40, 70 and 100 (steps 0, 6 and 12); the steps between them lie on the
// straight line from one measured row to the next.
constexpr SettingsTable tableThrough (const SettingsRow& at40, const SettingsRow& at70, const SettingsRow& at100)
{
    SettingsTable table {};
    // With 13 steps this is 6, so step 6 lands exactly on the 70 row.
    constexpr int stepsPerSegment = (OptoCompModule::numSteps - 1) / 2;

    for (int step = 0; step < OptoCompModule::numSteps; ++step)
    {
        // Steps 0 to 6 blend the 40 row into the 70 row, steps 7 to 12 the 70 row into the 100
        // row; e.g. step 9 has position (9 - 6) / 6 = 0.5, halfway between 70 and 100.
        const bool upperSegment = step > stepsPerSegment;
        const auto& from = upperSegment ? at70 : at40;
        const auto& to = upperSegment ? at100 : at70;
        const float position = (float) (step - (upperSegment ? stepsPerSegment : 0)) / (float) stepsPerSegment;

        for (size_t column = 0; column < from.size(); ++column)
            table[(size_t) step][column] = from[column] * (1.0f - position) + to[column] * position;
    }

    return table;
}

constexpr SettingsTable tableA = tableThrough ({ -13.075953f, 5.4356103f, 30.516525f, 470.1765f, 0.6978067f },
                                               { -19.835796f, 4.28901f, 3.8497214f, 254.9122f, 0.42380124f },
                                               { -35.34008f, 3.711196f, 0.9788835f, 244.12866f, 0.30028522f });

constexpr SettingsTable tableB = tableThrough ({ -12.927043f, 6.5118766f, 34.95326f, 450.67975f, 0.7328264f },
                                               { -19.922066f, 4.6528664f, 3.6811776f, 246.35675f, 0.40876532f },
                                               { -34.903114f, 4.4714584f, 0.9657101f, 256.31766f, 0.31624997f });
} // namespace

OptoCompModule::OptoCompModule()
    : settingsTableA (tableA),
      settingsTableB (tableB)
{
    for (size_t step = 0; step < peakSteps.size(); ++step)
        peakSteps[step] = firstStep + stepSize * (float) step;
}

void OptoCompModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this, &spec] {
        // Resized on every prepare, so a maximum block of 512 gives 513 values.
        workBuffer.resize ((size_t) spec.maximumBlockSize + 1);
        workBuffer.back() = 1.0f;
    });
}

void OptoCompModule::reset()
{
    resetFxModule (*this, [this] { workBuffer.clear(); });
}
} // namespace subrava::dsp
