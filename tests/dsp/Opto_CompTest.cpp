/*
 * Checks the opto compressor's work buffer sizing and its two settings tables, which hold a
 * five-value row for each peak step. The steps run from 40 to 100 in steps of 5, which gives
 * thirteen rows. Rows at 40, 70 and 100 must equal the listed values exactly. Every row must
 * continue the trend of falling first and third columns, with the other columns kept inside fixed
 * ranges.
 */
#include "dsp/Opto_Comp.h"

#include <gtest/gtest.h>

using subrava::dsp::OptoCompModule;

TEST (OptoComp, WorkBufferHasRoomForABlockButIsEmptyAfterPrepare)
{
    OptoCompModule opto;
    // After prepare for a 512-sample block, the buffer has room for at least 513 values but holds
    // none.
    opto.prepare ({ 44100.0, 512, 2 });
    EXPECT_TRUE (opto.workBuffer.empty());
    EXPECT_GE (opto.workBuffer.capacity(), 513u);

    // A later prepare with a smaller block still leaves at least 513 of room.
    opto.prepare ({ 44100.0, 256, 2 });
    EXPECT_TRUE (opto.workBuffer.empty());
    EXPECT_GE (opto.workBuffer.capacity(), 513u);
}

TEST (OptoComp, TablesHoldTheMeasuredRowsAtTheirPeakSteps)
{
    struct Row
    {
        // A pointer to member picks table A or table B, so one Row type covers both tables.
        const OptoCompModule::SettingsTable OptoCompModule::*table;
        float peak;
        OptoCompModule::SettingsRow values;
    };
    const Row rows[] {
        { &OptoCompModule::settingsTableA, 40.0f, { -13.075953f, 5.4356103f, 30.516525f, 470.1765f, 0.6978067f } },
        { &OptoCompModule::settingsTableA, 70.0f, { -19.835796f, 4.28901f, 3.8497214f, 254.9122f, 0.42380124f } },
        { &OptoCompModule::settingsTableA, 100.0f, { -35.34008f, 3.711196f, 0.9788835f, 244.12866f, 0.30028522f } },
        { &OptoCompModule::settingsTableB, 40.0f, { -12.927043f, 6.5118766f, 34.95326f, 450.67975f, 0.7328264f } },
        { &OptoCompModule::settingsTableB, 70.0f, { -19.922066f, 4.6528664f, 3.6811776f, 246.35675f, 0.40876532f } },
        { &OptoCompModule::settingsTableB, 100.0f, { -34.903114f, 4.4714584f, 0.9657101f, 256.31766f, 0.31624997f } },
    };

    OptoCompModule opto;
    for (const auto& row : rows)
    {
        // find turns a peak into its step index. If the peak is not a step, the index equals
        // numSteps and ASSERT_LT stops the test before any out-of-range read.
        const auto step = std::find (opto.peakSteps.begin(), opto.peakSteps.end(), row.peak) - opto.peakSteps.begin();
        ASSERT_LT (step, OptoCompModule::numSteps) << row.peak;
        // Rows are compared with EXPECT_EQ, so all five floats must match exactly.
        EXPECT_EQ ((opto.*row.table)[(size_t) step], row.values) << "peak " << row.peak;
    }
}

TEST (OptoComp, RowsBetweenTheMeasuredOnesFollowTheirTrends)
{
    OptoCompModule opto;
    EXPECT_EQ (opto.peakSteps.front(), 40.0f);
    EXPECT_EQ (opto.peakSteps.back(), 100.0f);

    for (const auto* table : { &opto.settingsTableA, &opto.settingsTableB })
    {
        for (size_t step = 1; step < (size_t) OptoCompModule::numSteps; ++step)
        {
            const auto& previous = (*table)[step - 1];
            const auto& row = (*table)[step];
            // Each step is exactly 5 above the one before it.
            EXPECT_EQ (opto.peakSteps[step] - opto.peakSteps[step - 1], 5.0f);
            EXPECT_LT (row[0], previous[0]) << step; // threshold-like column falls with the peak
            EXPECT_LT (row[2], previous[2]) << step;
            // Columns 1, 3 and 4 are checked only against fixed bounds, not against the row
            // before.
            EXPECT_GE (row[1], 3.7f);
            EXPECT_LE (row[1], 6.52f);
            EXPECT_GE (row[3], 233.0f);
            EXPECT_LE (row[3], 471.0f);
            EXPECT_GE (row[4], 0.04f);
            EXPECT_LE (row[4], 0.74f);
        }
    }
}
