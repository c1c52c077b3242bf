/*
 * Checks the Q and the filter banks of the low-pass, low-shelf and low-band modules and of Tone's
 * formant bank. LoPass is constructed with Q 1.5, but both reset and prepare set it to 0.71, while
 * the shelf and band keep 1.5. Every bank must pass a signal unchanged, both after construction
 * and after a prepare.
 */
#include "dsp/LoBand.h"
#include "dsp/LoPass.h"
#include "dsp/LoShelf.h"
#include "dsp/Tone.h"

#include <gtest/gtest.h>

using namespace subrava::dsp;

TEST (LoPass, ResetSetsQTo071WhileTheShelfAndBandKeep15)
{
    LoPassModule loPass;
    LoShelfModule loShelf;
    LoBandModule loBand;
    EXPECT_FLOAT_EQ (loPass.q, 1.5f);

    loPass.reset();
    loShelf.reset();
    loBand.reset();
    EXPECT_FLOAT_EQ (loPass.q, 0.71f);
    EXPECT_FLOAT_EQ (loShelf.q, 1.5f);
    EXPECT_FLOAT_EQ (loBand.q, 1.5f);

    // q is changed before prepare to show that prepare itself restores 0.71, not only reset.
    loPass.q = 3.0f;
    loPass.prepare ({ 96000.0, 256, 2 });
    EXPECT_FLOAT_EQ (loPass.q, 0.71f);
}

namespace
{
// Every filter of the bank passes a signal unchanged.
template <typename Filters>
void expectPassThrough (Filters& filters, const char* label)
{
    // Each filter gets 64 samples of a sine with a 0.25 offset and must return each one exactly.
    // ASSERT_EQ ends the check at the first changed sample.
    for (size_t index = 0; index < filters.size(); ++index)
    {
        for (int i = 0; i < 64; ++i)
        {
            const float x = std::sin (0.37f * (float) i) + 0.25f;
            ASSERT_EQ (filters[index].processSample (x), x) << label << " filter " << index << ", sample " << i;
        }
    }
}
} // namespace

TEST (LoPass, LowFilterAndFormantBanksPassSignalBeforeAndAfterPrepare)
{
    LoPassModule loPass;
    LoShelfModule loShelf;
    LoBandModule loBand;
    ToneModule tone;

    // The first pass checks the banks as constructed and the second pass checks them after one
    // prepare at 48 kHz. The prepare at the end of the second pass is not checked.
    for (int pass = 0; pass < 2; ++pass)
    {
        expectPassThrough (loPass.filters, "LoPass");
        expectPassThrough (loShelf.filters, "LoShelf");
        expectPassThrough (loBand.filters, "LoBand");
        expectPassThrough (tone.formantFilters, "Tone");

        const juce::dsp::ProcessSpec spec { 48000.0, 128, 2 };
        loPass.prepare (spec);
        loShelf.prepare (spec);
        loBand.prepare (spec);
        tone.prepare (spec);
    }
}
