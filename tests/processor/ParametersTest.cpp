#include <gtest/gtest.h>

#include <set>

#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"
#include "support/JuceTestEnvironment.h"

namespace
{
enum class Kind
{
    floating,
    choice,
    toggle,
    integer
};

struct Value
{
    Kind kind;
    float minimum;
    float maximum;
    float defaultValue; // the index of a choice, 0 or 1 for a toggle
    juce::StringArray choices;
};

Value floating (float minimum, float maximum, float defaultValue)
{
    return { Kind::floating, minimum, maximum, defaultValue, {} };
}

Value choice (juce::StringArray texts, int defaultIndex)
{
    return { Kind::choice, 0.0f, (float) (texts.size() - 1), (float) defaultIndex, std::move (texts) };
}

Value toggle (bool defaultValue)
{
    return { Kind::toggle, 0.0f, 1.0f, defaultValue ? 1.0f : 0.0f, {} };
}

Value integer (int minimum, int maximum, int defaultValue)
{
    return { Kind::integer, (float) minimum, (float) maximum, (float) defaultValue, {} };
}

struct Expected
{
    const juce::String& idConstant;
    const juce::String& nameConstant;
    juce::String key;
    juce::String name;
    Value value;
};

// Every parameter in host order, with the constants that must hold its key and display name.
const std::vector<Expected>& expectedParameters()
{
    static const std::vector<Expected> rows {
        { pageNumID, pageNumName, "pageNum", "Page Num", integer (1, 7, 1) },
        { inputID, inputName, "input", "Input", floating (-24.0f, 24.0f, 0.0f) },
        { outputID, outputName, "output", "Output", floating (-24.0f, 24.0f, 0.0f) },
        { mixID, mixName, "mix", "Mix", floating (0.0f, 100.0f, 100.0f) },
        { monoFreqID, monoFreqName, "monoFreq", "Mono Freq", floating (20.0f, 500.0f, 120.0f) },
        { qualityID, qualityName, "quality", "Quality", choice ({ "Fast", "High" }, 1) },
        { phaseID, phaseName, "phase", "Phase", toggle (false) },
        { oversampleID, oversampleName, "oversample", "Oversample", choice ({ "Off", "2x", "4x", "8x" }, 0) },
        { analogID, analogName, "analog", "Analog", choice ({ "Off", "On" }, 0) },
        { bypassID, bypassName, "bypass", "Bypass", toggle (false) },

        { bassStackInID, bassStackInName, "bassStackIn", "Bass Stack In", floating (-24.0f, 24.0f, 0.0f) },
        { bassStackOutID, bassStackOutName, "bassStackOut", "Bass Stack Out", floating (-24.0f, 24.0f, 0.0f) },
        { bassStackOctID, bassStackOctName, "bassStackOct", "Bass Stack Oct",
          choice ({ "-1", "-2", "-1 & -2" }, 0) },
        { bassStackMixID, bassStackMixName, "bassStackMix", "Bass Stack Mix", floating (0.0f, 100.0f, 0.0f) },
        { bassStackQualityID, bassStackQualityName, "bassStackQuality", "Bass Stack Quality",
          choice ({ "Fast", "High" }, 1) },
        { bassStackSoloID, bassStackSoloName, "bassStackSolo", "Bass Stack Solo", toggle (false) },

        { subEngineInID, subEngineInName, "subEngineIn", "Sub Engine In", floating (-24.0f, 24.0f, 0.0f) },
        { subEngineOutID, subEngineOutName, "subEngineOut", "Sub Engine Out", floating (-24.0f, 24.0f, 0.0f) },
        { subEngineSpdID, subEngineSpdName, "subEngineSpd", "Sub Engine Spd", floating (5.0f, 200.0f, 5.0f) },
        { subEngineMixID, subEngineMixName, "subEngineMix", "Sub Engine Mix", floating (0.0f, 100.0f, 0.0f) },
        { subEngineQualityID, subEngineQualityName, "subEngineQuality", "Sub Engine Quality",
          choice ({ "Fast", "High" }, 1) },
        { subEngineWaveID, subEngineWaveName, "subEngineWave", "Sub Engine Wave",
          choice ({ "Sine", "Wavefolded Sine", "Triangle", "Low-passed Square", "Low-passed Saw" }, 0) },
        { subEngineSoloID, subEngineSoloName, "subEngineSolo", "Sub Engine Solo", toggle (false) },

        { wobblerInID, wobblerInName, "wobblerIn", "Wobbler In", floating (-24.0f, 24.0f, 0.0f) },
        { wobblerOutID, wobblerOutName, "wobblerOut", "Wobbler Out", floating (-24.0f, 24.0f, 0.0f) },
        { wobblerRateID, wobblerRateName, "wobblerRate", "Wobbler Rate", floating (0.02f, 20.0f, 3.0f) },
        { wobblerMixID, wobblerMixName, "wobblerMix", "Wobbler Mix", floating (0.0f, 100.0f, 0.0f) },
        { wobblerQualityID, wobblerQualityName, "wobblerQuality", "Wobbler Quality",
          choice ({ "Fast", "High" }, 1) },
        { wobblerMonoSplitID, wobblerMonoSplitName, "wobblerMonoSplit", "Wobbler Mono Split", toggle (true) },
        { wobblerDepthID, wobblerDepthName, "wobblerDepth", "Wobbler Depth", floating (0.0f, 100.0f, 100.0f) },

        { rumblerInID, rumblerInName, "rumblerIn", "Rumbler In", floating (-24.0f, 24.0f, 0.0f) },
        { rumblerOutID, rumblerOutName, "rumblerOut", "Rumbler Out", floating (-24.0f, 24.0f, 0.0f) },
        { rumblerRateID, rumblerRateName, "rumblerRate", "Rumbler Rate", floating (0.02f, 20.0f, 3.0f) },
        { rumblerMixID, rumblerMixName, "rumblerMix", "Rumbler Mix", floating (0.0f, 100.0f, 0.0f) },
        { rumblerQualityID, rumblerQualityName, "rumblerQuality", "Rumbler Quality",
          choice ({ "Fast", "High" }, 1) },
        { rumblerMonoSplitID, rumblerMonoSplitName, "rumblerMonoSplit", "Rumbler Mono Split", toggle (true) },
        { rumblerDepthID, rumblerDepthName, "rumblerDepth", "Rumbler Depth", floating (0.0f, 100.0f, 100.0f) },

        { shakerInID, shakerInName, "shakerIn", "Shaker In", floating (-24.0f, 24.0f, 0.0f) },
        { shakerOutID, shakerOutName, "shakerOut", "Shaker Out", floating (-24.0f, 24.0f, 0.0f) },
        { shakerRateID, shakerRateName, "shakerRate", "Shaker Rate", floating (0.02f, 20.0f, 3.0f) },
        { shakerMixID, shakerMixName, "shakerMix", "Shaker Mix", floating (0.0f, 100.0f, 0.0f) },
        { shakerQualityID, shakerQualityName, "shakerQuality", "Shaker Quality", choice ({ "Fast", "High" }, 1) },
        { shakerMonoSplitID, shakerMonoSplitName, "shakerMonoSplit", "Shaker Mono Split", toggle (true) },
        { shakerDepthID, shakerDepthName, "shakerDepth", "Shaker Depth", floating (0.0f, 100.0f, 100.0f) },

        { enhanceInID, enhanceInName, "enhanceIn", "Enhance In", floating (-24.0f, 24.0f, 0.0f) },
        { enhanceOutID, enhanceOutName, "enhanceOut", "Enhance Out", floating (-24.0f, 24.0f, 0.0f) },
        { enhanceFreqID, enhanceFreqName, "enhanceFreq", "Enhance Freq", floating (20.0f, 500.0f, 120.0f) },
        { enhanceMixID, enhanceMixName, "enhanceMix", "Enhance Mix", floating (0.0f, 100.0f, 0.0f) },
        { enhanceQualityID, enhanceQualityName, "enhanceQuality", "Enhance Quality",
          choice ({ "Fast", "High" }, 1) },
        { enhanceMonoSplitID, enhanceMonoSplitName, "enhanceMonoSplit", "Enhance Mono Split", toggle (false) },
        { enhanceGainID, enhanceGainName, "enhanceGain", "Enhance Gain", floating (0.0f, 48.0f, 12.0f) },

        { phasedInID, phasedInName, "phasedIn", "Phased In", floating (-24.0f, 24.0f, 0.0f) },
        { phasedOutID, phasedOutName, "phasedOut", "Phased Out", floating (-24.0f, 24.0f, 0.0f) },
        { phasedAngleID, phasedAngleName, "phasedAngle", "Phased Angle", floating (-180.0f, 180.0f, 0.0f) },
        { phasedMixID, phasedMixName, "phasedMix", "Phased Mix", floating (0.0f, 100.0f, 0.0f) },
        { phasedQualityID, phasedQualityName, "phasedQuality", "Phased Quality", choice ({ "Fast", "High" }, 1) },
        { phasedMonoSplitID, phasedMonoSplitName, "phasedMonoSplit", "Phased Mono Split", toggle (true) },

        { warmthInID, warmthInName, "warmthIn", "Warmth In", floating (-24.0f, 24.0f, 0.0f) },
        { warmthOutID, warmthOutName, "warmthOut", "Warmth Out", floating (-24.0f, 24.0f, 0.0f) },
        { warmthPreID, warmthPreName, "warmthPre", "Warmth Pre", floating (0.0f, 100.0f, 0.0f) },
        { warmthMixID, warmthMixName, "warmthMix", "Warmth Mix", floating (0.0f, 100.0f, 0.0f) },
        { warmthQualityID, warmthQualityName, "warmthQuality", "Warmth Quality", choice ({ "Fast", "High" }, 1) },
        { warmthMonoSplitID, warmthMonoSplitName, "warmthMonoSplit", "Warmth Mono Split", toggle (true) },
        { warmthDriveID, warmthDriveName, "warmthDrive", "Warmth Drive", floating (0.0f, 100.0f, 50.0f) },

        { balanceInID, balanceInName, "balanceIn", "Balance In", floating (-24.0f, 24.0f, 0.0f) },
        { balanceOutID, balanceOutName, "balanceOut", "Balance Out", floating (-24.0f, 24.0f, 0.0f) },
        { balanceLvlID, balanceLvlName, "balanceLvl", "Balance Lvl", floating (0.0f, 100.0f, 50.0f) },
        { balanceMixID, balanceMixName, "balanceMix", "Balance Mix", floating (0.0f, 100.0f, 0.0f) },
        { balanceQualityID, balanceQualityName, "balanceQuality", "Balance Quality",
          choice ({ "Fast", "High" }, 1) },
        { balanceMonoSplitID, balanceMonoSplitName, "balanceMonoSplit", "Balance Mono Split", toggle (false) },

        { toneInID, toneInName, "toneIn", "Tone In", floating (-24.0f, 24.0f, 0.0f) },
        { toneOutID, toneOutName, "toneOut", "Tone Out", floating (-24.0f, 24.0f, 0.0f) },
        { toneLvlID, toneLvlName, "toneLvl", "Tone Lvl", floating (0.0f, 100.0f, 0.0f) },
        { toneMixID, toneMixName, "toneMix", "Tone Mix", floating (0.0f, 100.0f, 0.0f) },
        { toneQualityID, toneQualityName, "toneQuality", "Tone Quality", choice ({ "Fast", "High" }, 1) },
        { toneMonoSplitID, toneMonoSplitName, "toneMonoSplit", "Tone Mono Split", toggle (true) },

        { exciteInID, exciteInName, "exciteIn", "Excite In", floating (-24.0f, 24.0f, 0.0f) },
        { exciteOutID, exciteOutName, "exciteOut", "Excite Out", floating (-24.0f, 24.0f, 0.0f) },
        { exciteLvlID, exciteLvlName, "exciteLvl", "Excite Lvl", floating (0.0f, 100.0f, 20.0f) },
        { exciteMixID, exciteMixName, "exciteMix", "Excite Mix", floating (0.0f, 100.0f, 0.0f) },
        { exciteQualityID, exciteQualityName, "exciteQuality", "Excite Quality", choice ({ "Fast", "High" }, 1) },
        { exciteMonoSplitID, exciteMonoSplitName, "exciteMonoSplit", "Excite Mono Split", toggle (true) },

        { bitCrushInID, bitCrushInName, "bitCrushIn", "Bit Crush In", floating (-24.0f, 24.0f, 0.0f) },
        { bitCrushOutID, bitCrushOutName, "bitCrushOut", "Bit Crush Out", floating (-24.0f, 24.0f, 0.0f) },
        { bitCrushBitID, bitCrushBitName, "bitCrushBit", "Bit Crush Bit", floating (2.0f, 16.0f, 16.0f) },
        { bitCrushMixID, bitCrushMixName, "bitCrushMix", "Bit Crush Mix", floating (0.0f, 100.0f, 0.0f) },
        { bitCrushQualityID, bitCrushQualityName, "bitCrushQuality", "Bit Crush Quality",
          choice ({ "Fast", "High" }, 1) },
        { bitCrushMonoSplitID, bitCrushMonoSplitName, "bitCrushMonoSplit", "Bit Crush Mono Split", toggle (true) },

        { degradeInID, degradeInName, "degradeIn", "Degrade In", floating (-24.0f, 24.0f, 0.0f) },
        { degradeOutID, degradeOutName, "degradeOut", "Degrade Out", floating (-24.0f, 24.0f, 0.0f) },
        { degradeSRID, degradeSRName, "degradeSR", "Degrade SR", floating (5.0f, 100.0f, 100.0f) },
        { degradeMixID, degradeMixName, "degradeMix", "Degrade Mix", floating (0.0f, 100.0f, 0.0f) },
        { degradeQualityID, degradeQualityName, "degradeQuality", "Degrade Quality",
          choice ({ "Fast", "High" }, 1) },
        { degradeMonoSplitID, degradeMonoSplitName, "degradeMonoSplit", "Degrade Mono Split", toggle (true) },

        { tapeInID, tapeInName, "tapeIn", "Tape In", floating (-24.0f, 24.0f, 0.0f) },
        { tapeOutID, tapeOutName, "tapeOut", "Tape Out", floating (-24.0f, 24.0f, 0.0f) },
        { tapeAmtID, tapeAmtName, "tapeAmt", "Tape Amt", floating (0.0f, 100.0f, 50.0f) },
        { tapeMixID, tapeMixName, "tapeMix", "Tape Mix", floating (0.0f, 100.0f, 0.0f) },
        { tapeQualityID, tapeQualityName, "tapeQuality", "Tape Quality", choice ({ "Fast", "High" }, 1) },
        { tapeMonoSplitID, tapeMonoSplitName, "tapeMonoSplit", "Tape Mono Split", toggle (true) },
        { tapeSaturationID, tapeSaturationName, "tapeSaturation", "Tape Saturation",
          floating (0.0f, 100.0f, 50.0f) },
        { tapeHissID, tapeHissName, "tapeHiss", "Tape Hiss", floating (0.0f, 100.0f, 50.0f) },

        { oddSatInID, oddSatInName, "oddSatIn", "Odd Sat In", floating (-24.0f, 24.0f, 0.0f) },
        { oddSatOutID, oddSatOutName, "oddSatOut", "Odd Sat Out", floating (-24.0f, 24.0f, 0.0f) },
        { oddSatGainID, oddSatGainName, "oddSatGain", "Odd Sat Gain", floating (0.0f, 100.0f, 0.0f) },
        { oddSatMixID, oddSatMixName, "oddSatMix", "Odd Sat Mix", floating (0.0f, 100.0f, 0.0f) },
        { oddSatQualityID, oddSatQualityName, "oddSatQuality", "Odd Sat Quality", choice ({ "Fast", "High" }, 1) },
        { oddSatMonoSplitID, oddSatMonoSplitName, "oddSatMonoSplit", "Odd Sat Mono Split", toggle (true) },

        { evenSatInID, evenSatInName, "evenSatIn", "Even Sat In", floating (-24.0f, 24.0f, 0.0f) },
        { evenSatOutID, evenSatOutName, "evenSatOut", "Even Sat Out", floating (-24.0f, 24.0f, 0.0f) },
        { evenSatGainID, evenSatGainName, "evenSatGain", "Even Sat Gain", floating (0.0f, 100.0f, 0.0f) },
        { evenSatMixID, evenSatMixName, "evenSatMix", "Even Sat Mix", floating (0.0f, 100.0f, 0.0f) },
        { evenSatQualityID, evenSatQualityName, "evenSatQuality", "Even Sat Quality",
          choice ({ "Fast", "High" }, 1) },
        { evenSatMonoSplitID, evenSatMonoSplitName, "evenSatMonoSplit", "Even Sat Mono Split", toggle (true) },

        { widthInID, widthInName, "widthIn", "Width In", floating (-24.0f, 24.0f, 0.0f) },
        { widthOutID, widthOutName, "widthOut", "Width Out", floating (-24.0f, 24.0f, 0.0f) },
        { widthAmtID, widthAmtName, "widthAmt", "Width Amt", floating (0.0f, 100.0f, 0.0f) },
        { widthMixID, widthMixName, "widthMix", "Width Mix", floating (0.0f, 100.0f, 0.0f) },
        { widthQualityID, widthQualityName, "widthQuality", "Width Quality", choice ({ "Fast", "High" }, 1) },
        { widthMonoSplitID, widthMonoSplitName, "widthMonoSplit", "Width Mono Split", toggle (true) },

        { loPassInID, loPassInName, "loPassIn", "Lo Pass In", floating (-24.0f, 24.0f, 0.0f) },
        { loPassOutID, loPassOutName, "loPassOut", "Lo Pass Out", floating (-24.0f, 24.0f, 0.0f) },
        { loPassFreqID, loPassFreqName, "loPassFreq", "Lo Pass Freq", floating (20.0f, 12000.0f, 120.0f) },
        { loPassMixID, loPassMixName, "loPassMix", "Lo Pass Mix", floating (0.0f, 100.0f, 0.0f) },
        { loPassQualityID, loPassQualityName, "loPassQuality", "Lo Pass Quality", choice ({ "Fast", "High" }, 1) },
        { loPassMonoSplitID, loPassMonoSplitName, "loPassMonoSplit", "Lo Pass Mono Split", toggle (false) },

        { loShelfInID, loShelfInName, "loShelfIn", "Lo Shelf In", floating (-24.0f, 24.0f, 0.0f) },
        { loShelfOutID, loShelfOutName, "loShelfOut", "Lo Shelf Out", floating (-24.0f, 24.0f, 0.0f) },
        { loShelfFreqID, loShelfFreqName, "loShelfFreq", "Lo Shelf Freq", floating (20.0f, 12000.0f, 120.0f) },
        { loShelfMixID, loShelfMixName, "loShelfMix", "Lo Shelf Mix", floating (0.0f, 100.0f, 0.0f) },
        { loShelfQualityID, loShelfQualityName, "loShelfQuality", "Lo Shelf Quality",
          choice ({ "Fast", "High" }, 1) },
        { loShelfMonoSplitID, loShelfMonoSplitName, "loShelfMonoSplit", "Lo Shelf Mono Split", toggle (false) },
        { loShelfGainID, loShelfGainName, "loShelfGain", "Lo Shelf Gain", floating (-24.0f, 24.0f, 6.0f) },

        { loBandInID, loBandInName, "loBandIn", "Lo Band In", floating (-24.0f, 24.0f, 0.0f) },
        { loBandOutID, loBandOutName, "loBandOut", "Lo Band Out", floating (-24.0f, 24.0f, 0.0f) },
        { loBandFreqID, loBandFreqName, "loBandFreq", "Lo Band Freq", floating (20.0f, 12000.0f, 120.0f) },
        { loBandMixID, loBandMixName, "loBandMix", "Lo Band Mix", floating (0.0f, 100.0f, 0.0f) },
        { loBandQualityID, loBandQualityName, "loBandQuality", "Lo Band Quality", choice ({ "Fast", "High" }, 1) },
        { loBandMonoSplitID, loBandMonoSplitName, "loBandMonoSplit", "Lo Band Mono Split", toggle (false) },
        { loBandGainID, loBandGainName, "loBandGain", "Lo Band Gain", floating (-24.0f, 24.0f, 6.0f) },

        { fetCompInID, fetCompInName, "fetCompIn", "FET Comp In", floating (-24.0f, 24.0f, 0.0f) },
        { fetCompOutID, fetCompOutName, "fetCompOut", "FET Comp Out", floating (-24.0f, 24.0f, 0.0f) },
        { fetCompThrsID, fetCompThrsName, "fetCompThrs", "FET Comp Thrs", floating (-60.0f, 0.0f, -20.0f) },
        { fetCompMixID, fetCompMixName, "fetCompMix", "FET Comp Mix", floating (0.0f, 100.0f, 0.0f) },
        { fetCompQualityID, fetCompQualityName, "fetCompQuality", "FET Comp Quality",
          choice ({ "Fast", "High" }, 1) },
        { fetCompMonoSplitID, fetCompMonoSplitName, "fetCompMonoSplit", "FET Comp Mono Split", toggle (false) },
        { fetCompAttID, fetCompAttName, "fetCompAtt", "FET Comp Attack", floating (0.01f, 10.0f, 0.01f) },
        { fetCompRlsID, fetCompRlsName, "fetCompRls", "FET Comp Release", floating (0.01f, 10.0f, 0.3f) },
        { fetCompRatioID, fetCompRatioName, "fetCompRatio", "FET Comp Ratio",
          choice ({ "4", "8", "12", "20" }, 0) },

        { optoCompInID, optoCompInName, "optoCompIn", "Opto Comp In", floating (-24.0f, 24.0f, 0.0f) },
        { optoCompOutID, optoCompOutName, "optoCompOut", "Opto Comp Out", floating (-24.0f, 24.0f, 0.0f) },
        { optoCompPeakID, optoCompPeakName, "optoCompPeak", "Opto Comp Peak", floating (40.0f, 100.0f, 40.0f) },
        { optoCompMixID, optoCompMixName, "optoCompMix", "Opto Comp Mix", floating (0.0f, 100.0f, 0.0f) },
        { optoCompQualityID, optoCompQualityName, "optoCompQuality", "Opto Comp Quality",
          choice ({ "Fast", "High" }, 1) },
        { optoCompMonoSplitID, optoCompMonoSplitName, "optoCompMonoSplit", "Opto Comp Mono Split",
          toggle (false) },

        { limitInID, limitInName, "limitIn", "Limit In", floating (-24.0f, 24.0f, 0.0f) },
        { limitOutID, limitOutName, "limitOut", "Limit Out", floating (-24.0f, 24.0f, 0.0f) },
        { limitThrsID, limitThrsName, "limitThrs", "Limit Thrs", floating (-32.0f, 0.0f, 0.0f) },
        { limitMixID, limitMixName, "limitMix", "Limit Mix", floating (0.0f, 100.0f, 0.0f) },
        { limitQualityID, limitQualityName, "limitQuality", "Limit Quality", choice ({ "Fast", "High" }, 1) },
        { limitMonoSplitID, limitMonoSplitName, "limitMonoSplit", "Limit Mono Split", toggle (false) },
        { limitRlsID, limitRlsName, "limitRls", "Limit Release", floating (1.0f, 100.0f, 10.0f) },
    };

    return rows;
}

void expectFloatParameter (juce::RangedAudioParameter& parameter, const Value& expected)
{
    auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (&parameter);
    ASSERT_NE (floatParameter, nullptr);

    const auto& range = floatParameter->getNormalisableRange();
    EXPECT_FLOAT_EQ (range.start, expected.minimum);
    EXPECT_FLOAT_EQ (range.end, expected.maximum);
    EXPECT_FLOAT_EQ (range.interval, 0.01f);
    EXPECT_FLOAT_EQ (range.skew, 1.0f);
    EXPECT_FALSE (range.symmetricSkew);
    EXPECT_NEAR (floatParameter->get(), expected.defaultValue, 1.0e-5f);
    EXPECT_EQ (floatParameter->getCurrentValueAsText(), juce::String (expected.defaultValue, 2));
}

void expectChoiceParameter (juce::RangedAudioParameter& parameter, const Value& expected)
{
    auto* choiceParameter = dynamic_cast<juce::AudioParameterChoice*> (&parameter);
    ASSERT_NE (choiceParameter, nullptr);

    const auto defaultIndex = (int) expected.defaultValue;
    EXPECT_EQ (choiceParameter->choices, expected.choices);
    EXPECT_EQ (choiceParameter->getIndex(), defaultIndex);
    EXPECT_EQ (choiceParameter->getCurrentValueAsText(), expected.choices[defaultIndex]);
}

void expectBoolParameter (juce::RangedAudioParameter& parameter, const Value& expected)
{
    auto* boolParameter = dynamic_cast<juce::AudioParameterBool*> (&parameter);
    ASSERT_NE (boolParameter, nullptr);

    const bool defaultValue = expected.defaultValue > 0.5f;
    EXPECT_EQ (boolParameter->get(), defaultValue);
    EXPECT_EQ (boolParameter->getCurrentValueAsText(), defaultValue ? "On" : "Off");
}

void expectIntParameter (juce::RangedAudioParameter& parameter, const Value& expected)
{
    auto* intParameter = dynamic_cast<juce::AudioParameterInt*> (&parameter);
    ASSERT_NE (intParameter, nullptr);

    EXPECT_EQ (intParameter->getRange(), juce::Range<int> ((int) expected.minimum, (int) expected.maximum));
    EXPECT_EQ (intParameter->getNormalisableRange().interval, 1.0f);
    EXPECT_EQ (intParameter->get(), (int) expected.defaultValue);
    EXPECT_EQ (intParameter->getCurrentValueAsText(), juce::String ((int) expected.defaultValue));
}

class ParameterLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        subrava::test::ensureJuceInitialised();
        instance = std::make_unique<QMSubravaBassBoosterAudioProcessor>();
    }

    QMSubravaBassBoosterAudioProcessor& processor() { return *instance; }

    std::unique_ptr<QMSubravaBassBoosterAudioProcessor> instance;
};
} // namespace

TEST (ParameterIdentifiers, EveryConstantHoldsItsKeyOrDisplayName)
{
    for (const auto& row : expectedParameters())
    {
        EXPECT_EQ (row.idConstant, row.key);
        EXPECT_EQ (row.nameConstant, row.name);
    }
}

TEST (ParameterIdentifiers, KeysNamesAndHostIntegersAreDistinct)
{
    std::set<juce::String> keys, names;
    std::set<int> hostIntegers;

    for (const auto& row : expectedParameters())
    {
        keys.insert (row.idConstant);
        names.insert (row.nameConstant);
        hostIntegers.insert (row.idConstant.hashCode() & 0x7fffffff);
    }

    EXPECT_EQ (keys.size(), 162u);
    EXPECT_EQ (names.size(), 162u);
    EXPECT_EQ (hostIntegers.size(), 162u);

    // The host integer is the 31-multiplier string hash with the top bit cleared.
    EXPECT_EQ (mixID.hashCode() & 0x7fffffff, 31 * (31 * 109 + 105) + 120);
}

TEST (ParameterIdentifiers, AllParameterIDsListsEveryKeyInHostOrder)
{
    const auto& rows = expectedParameters();
    const auto& ids = allParameterIDs();

    ASSERT_EQ (ids.size(), (int) rows.size());

    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ (ids[i], rows[(size_t) i].key) << "at index " << i;
}

TEST_F (ParameterLayoutTest, EveryParameterMatchesItsRowInHostOrder)
{
    auto& p = processor();
    const auto& rows = expectedParameters();
    const auto& hostParameters = p.getParameters();

    ASSERT_EQ (hostParameters.size(), (int) rows.size());

    for (int index = 0; index < hostParameters.size(); ++index)
    {
        const auto& row = rows[(size_t) index];
        SCOPED_TRACE (juce::String ("host index ") + juce::String (index) + " (" + row.key + ")");

        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (hostParameters[index]);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->getParameterID(), row.key);
        EXPECT_EQ (parameter->getName (1024), row.name);
        EXPECT_EQ (parameter->getVersionHint(), 1);
        EXPECT_EQ (p.parameters.getParameter (row.key), parameter);

        EXPECT_TRUE (parameter->getLabel().isEmpty());
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_FALSE (parameter->isOrientationInverted());
        EXPECT_FLOAT_EQ (parameter->getValue(), parameter->getDefaultValue());

        switch (row.value.kind)
        {
            case Kind::floating:
                expectFloatParameter (*parameter, row.value);
                break;
            case Kind::choice:
                expectChoiceParameter (*parameter, row.value);
                break;
            case Kind::toggle:
                expectBoolParameter (*parameter, row.value);
                break;
            case Kind::integer:
                expectIntParameter (*parameter, row.value);
                break;
        }
    }
}

TEST_F (ParameterLayoutTest, ParameterClassesAreSplit107Float29Choice25Bool1Int)
{
    int floats = 0, choices = 0, bools = 0, ints = 0;

    for (auto* parameter : processor().getParameters())
    {
        floats += dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr ? 1 : 0;
        choices += dynamic_cast<juce::AudioParameterChoice*> (parameter) != nullptr ? 1 : 0;
        bools += dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr ? 1 : 0;
        ints += dynamic_cast<juce::AudioParameterInt*> (parameter) != nullptr ? 1 : 0;
    }

    EXPECT_EQ (floats, 107);
    EXPECT_EQ (choices, 29);
    EXPECT_EQ (bools, 25);
    EXPECT_EQ (ints, 1);
}

TEST_F (ParameterLayoutTest, FloatValuesSnapToAHundredthGridFromTheMinimum)
{
    auto* rate = dynamic_cast<juce::AudioParameterFloat*> (processor().parameters.getParameter (wobblerRateID));
    ASSERT_NE (rate, nullptr);

    rate->setValueNotifyingHost (rate->convertTo0to1 (3.014f));
    EXPECT_NEAR (rate->get(), 3.01f, 1.0e-5f);

    rate->setValueNotifyingHost (0.0f);
    EXPECT_NEAR (rate->get(), 0.02f, 1.0e-6f);

    rate->setValueNotifyingHost (rate->convertTo0to1 (7.777f));
    EXPECT_EQ (rate->getCurrentValueAsText(), "7.78");
}

TEST_F (ParameterLayoutTest, KeysAreCaseSensitive)
{
    auto& tree = processor().parameters;
    EXPECT_NE (tree.getParameter ("bitCrushBit"), nullptr);
    EXPECT_EQ (tree.getParameter ("bitcrushBit"), nullptr);
    EXPECT_EQ (tree.getParameter ("BitCrushBit"), nullptr);
}
