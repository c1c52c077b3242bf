#include "processor/Parameters.h"

// Global parameters
const juce::String pageNumID { "pageNum" };
const juce::String pageNumName { "Page Num" };
const juce::String inputID { "input" };
const juce::String inputName { "Input" };
const juce::String mixID { "mix" };
const juce::String mixName { "Mix" };
const juce::String outputID { "output" };
const juce::String outputName { "Output" };
const juce::String monoFreqID { "monoFreq" };
const juce::String monoFreqName { "Mono Freq" };
const juce::String qualityID { "quality" };
const juce::String qualityName { "Quality" };
const juce::String phaseID { "phase" };
const juce::String phaseName { "Phase" };
const juce::String oversampleID { "oversample" };
const juce::String oversampleName { "Oversample" };
const juce::String analogID { "analog" };
const juce::String analogName { "Analog" };
const juce::String bypassID { "bypass" };
const juce::String bypassName { "Bypass" };

// Bass Stack
const juce::String bassStackInID { "bassStackIn" };
const juce::String bassStackInName { "Bass Stack In" };
const juce::String bassStackOutID { "bassStackOut" };
const juce::String bassStackOutName { "Bass Stack Out" };
const juce::String bassStackOctID { "bassStackOct" };
const juce::String bassStackOctName { "Bass Stack Oct" };
const juce::String bassStackMixID { "bassStackMix" };
const juce::String bassStackMixName { "Bass Stack Mix" };
const juce::String bassStackSoloID { "bassStackSolo" };
const juce::String bassStackSoloName { "Bass Stack Solo" };
const juce::String bassStackQualityID { "bassStackQuality" };
const juce::String bassStackQualityName { "Bass Stack Quality" };

// Sub Engine
const juce::String subEngineInID { "subEngineIn" };
const juce::String subEngineInName { "Sub Engine In" };
const juce::String subEngineOutID { "subEngineOut" };
const juce::String subEngineOutName { "Sub Engine Out" };
const juce::String subEngineSpdID { "subEngineSpd" };
const juce::String subEngineSpdName { "Sub Engine Spd" };
const juce::String subEngineMixID { "subEngineMix" };
const juce::String subEngineMixName { "Sub Engine Mix" };
const juce::String subEngineSoloID { "subEngineSolo" };
const juce::String subEngineSoloName { "Sub Engine Solo" };
const juce::String subEngineQualityID { "subEngineQuality" };
const juce::String subEngineQualityName { "Sub Engine Quality" };
const juce::String subEngineWaveID { "subEngineWave" };
const juce::String subEngineWaveName { "Sub Engine Wave" };

// Wobbler
const juce::String wobblerInID { "wobblerIn" };
const juce::String wobblerInName { "Wobbler In" };
const juce::String wobblerOutID { "wobblerOut" };
const juce::String wobblerOutName { "Wobbler Out" };
const juce::String wobblerRateID { "wobblerRate" };
const juce::String wobblerRateName { "Wobbler Rate" };
const juce::String wobblerMixID { "wobblerMix" };
const juce::String wobblerMixName { "Wobbler Mix" };
const juce::String wobblerQualityID { "wobblerQuality" };
const juce::String wobblerQualityName { "Wobbler Quality" };
const juce::String wobblerMonoSplitID { "wobblerMonoSplit" };
const juce::String wobblerMonoSplitName { "Wobbler Mono Split" };
const juce::String wobblerDepthID { "wobblerDepth" };
const juce::String wobblerDepthName { "Wobbler Depth" };

// Rumbler
const juce::String rumblerInID { "rumblerIn" };
const juce::String rumblerInName { "Rumbler In" };
const juce::String rumblerOutID { "rumblerOut" };
const juce::String rumblerOutName { "Rumbler Out" };
const juce::String rumblerRateID { "rumblerRate" };
const juce::String rumblerRateName { "Rumbler Rate" };
const juce::String rumblerMixID { "rumblerMix" };
const juce::String rumblerMixName { "Rumbler Mix" };
const juce::String rumblerQualityID { "rumblerQuality" };
const juce::String rumblerQualityName { "Rumbler Quality" };
const juce::String rumblerMonoSplitID { "rumblerMonoSplit" };
const juce::String rumblerMonoSplitName { "Rumbler Mono Split" };
const juce::String rumblerDepthID { "rumblerDepth" };
const juce::String rumblerDepthName { "Rumbler Depth" };

// Shaker
const juce::String shakerInID { "shakerIn" };
const juce::String shakerInName { "Shaker In" };
const juce::String shakerOutID { "shakerOut" };
const juce::String shakerOutName { "Shaker Out" };
const juce::String shakerRateID { "shakerRate" };
const juce::String shakerRateName { "Shaker Rate" };
const juce::String shakerMixID { "shakerMix" };
const juce::String shakerMixName { "Shaker Mix" };
const juce::String shakerQualityID { "shakerQuality" };
const juce::String shakerQualityName { "Shaker Quality" };
const juce::String shakerMonoSplitID { "shakerMonoSplit" };
const juce::String shakerMonoSplitName { "Shaker Mono Split" };
const juce::String shakerDepthID { "shakerDepth" };
const juce::String shakerDepthName { "Shaker Depth" };

// Enhance
const juce::String enhanceInID { "enhanceIn" };
const juce::String enhanceInName { "Enhance In" };
const juce::String enhanceOutID { "enhanceOut" };
const juce::String enhanceOutName { "Enhance Out" };
const juce::String enhanceFreqID { "enhanceFreq" };
const juce::String enhanceFreqName { "Enhance Freq" };
const juce::String enhanceMixID { "enhanceMix" };
const juce::String enhanceMixName { "Enhance Mix" };
const juce::String enhanceQualityID { "enhanceQuality" };
const juce::String enhanceQualityName { "Enhance Quality" };
const juce::String enhanceMonoSplitID { "enhanceMonoSplit" };
const juce::String enhanceMonoSplitName { "Enhance Mono Split" };
const juce::String enhanceGainID { "enhanceGain" };
const juce::String enhanceGainName { "Enhance Gain" };

// Phased
const juce::String phasedInID { "phasedIn" };
const juce::String phasedInName { "Phased In" };
const juce::String phasedOutID { "phasedOut" };
const juce::String phasedOutName { "Phased Out" };
const juce::String phasedAngleID { "phasedAngle" };
const juce::String phasedAngleName { "Phased Angle" };
const juce::String phasedMixID { "phasedMix" };
const juce::String phasedMixName { "Phased Mix" };
const juce::String phasedQualityID { "phasedQuality" };
const juce::String phasedQualityName { "Phased Quality" };
const juce::String phasedMonoSplitID { "phasedMonoSplit" };
const juce::String phasedMonoSplitName { "Phased Mono Split" };

// Warmth
const juce::String warmthInID { "warmthIn" };
const juce::String warmthInName { "Warmth In" };
const juce::String warmthOutID { "warmthOut" };
const juce::String warmthOutName { "Warmth Out" };
const juce::String warmthPreID { "warmthPre" };
const juce::String warmthPreName { "Warmth Pre" };
const juce::String warmthMixID { "warmthMix" };
const juce::String warmthMixName { "Warmth Mix" };
const juce::String warmthQualityID { "warmthQuality" };
const juce::String warmthQualityName { "Warmth Quality" };
const juce::String warmthMonoSplitID { "warmthMonoSplit" };
const juce::String warmthMonoSplitName { "Warmth Mono Split" };
const juce::String warmthDriveID { "warmthDrive" };
const juce::String warmthDriveName { "Warmth Drive" };

// Balance
const juce::String balanceInID { "balanceIn" };
const juce::String balanceInName { "Balance In" };
const juce::String balanceOutID { "balanceOut" };
const juce::String balanceOutName { "Balance Out" };
const juce::String balanceLvlID { "balanceLvl" };
const juce::String balanceLvlName { "Balance Lvl" };
const juce::String balanceMixID { "balanceMix" };
const juce::String balanceMixName { "Balance Mix" };
const juce::String balanceQualityID { "balanceQuality" };
const juce::String balanceQualityName { "Balance Quality" };
const juce::String balanceMonoSplitID { "balanceMonoSplit" };
const juce::String balanceMonoSplitName { "Balance Mono Split" };

// Tone
const juce::String toneInID { "toneIn" };
const juce::String toneInName { "Tone In" };
const juce::String toneOutID { "toneOut" };
const juce::String toneOutName { "Tone Out" };
const juce::String toneLvlID { "toneLvl" };
const juce::String toneLvlName { "Tone Lvl" };
const juce::String toneMixID { "toneMix" };
const juce::String toneMixName { "Tone Mix" };
const juce::String toneQualityID { "toneQuality" };
const juce::String toneQualityName { "Tone Quality" };
const juce::String toneMonoSplitID { "toneMonoSplit" };
const juce::String toneMonoSplitName { "Tone Mono Split" };

// Excite
const juce::String exciteInID { "exciteIn" };
const juce::String exciteInName { "Excite In" };
const juce::String exciteOutID { "exciteOut" };
const juce::String exciteOutName { "Excite Out" };
const juce::String exciteLvlID { "exciteLvl" };
const juce::String exciteLvlName { "Excite Lvl" };
const juce::String exciteMixID { "exciteMix" };
const juce::String exciteMixName { "Excite Mix" };
const juce::String exciteQualityID { "exciteQuality" };
const juce::String exciteQualityName { "Excite Quality" };
const juce::String exciteMonoSplitID { "exciteMonoSplit" };
const juce::String exciteMonoSplitName { "Excite Mono Split" };

// Bit Crush
const juce::String bitCrushInID { "bitCrushIn" };
const juce::String bitCrushInName { "Bit Crush In" };
const juce::String bitCrushOutID { "bitCrushOut" };
const juce::String bitCrushOutName { "Bit Crush Out" };
const juce::String bitCrushBitID { "bitCrushBit" };
const juce::String bitCrushBitName { "Bit Crush Bit" };
const juce::String bitCrushMixID { "bitCrushMix" };
const juce::String bitCrushMixName { "Bit Crush Mix" };
const juce::String bitCrushQualityID { "bitCrushQuality" };
const juce::String bitCrushQualityName { "Bit Crush Quality" };
const juce::String bitCrushMonoSplitID { "bitCrushMonoSplit" };
const juce::String bitCrushMonoSplitName { "Bit Crush Mono Split" };

// Degrade
const juce::String degradeInID { "degradeIn" };
const juce::String degradeInName { "Degrade In" };
const juce::String degradeOutID { "degradeOut" };
const juce::String degradeOutName { "Degrade Out" };
const juce::String degradeSRID { "degradeSR" };
const juce::String degradeSRName { "Degrade SR" };
const juce::String degradeMixID { "degradeMix" };
const juce::String degradeMixName { "Degrade Mix" };
const juce::String degradeQualityID { "degradeQuality" };
const juce::String degradeQualityName { "Degrade Quality" };
const juce::String degradeMonoSplitID { "degradeMonoSplit" };
const juce::String degradeMonoSplitName { "Degrade Mono Split" };

// Tape
const juce::String tapeInID { "tapeIn" };
const juce::String tapeInName { "Tape In" };
const juce::String tapeOutID { "tapeOut" };
const juce::String tapeOutName { "Tape Out" };
const juce::String tapeAmtID { "tapeAmt" };
const juce::String tapeAmtName { "Tape Amt" };
const juce::String tapeMixID { "tapeMix" };
const juce::String tapeMixName { "Tape Mix" };
const juce::String tapeQualityID { "tapeQuality" };
const juce::String tapeQualityName { "Tape Quality" };
const juce::String tapeMonoSplitID { "tapeMonoSplit" };
const juce::String tapeMonoSplitName { "Tape Mono Split" };
const juce::String tapeSaturationID { "tapeSaturation" };
const juce::String tapeSaturationName { "Tape Saturation" };
const juce::String tapeHissID { "tapeHiss" };
const juce::String tapeHissName { "Tape Hiss" };

// Odd Sat
const juce::String oddSatInID { "oddSatIn" };
const juce::String oddSatInName { "Odd Sat In" };
const juce::String oddSatOutID { "oddSatOut" };
const juce::String oddSatOutName { "Odd Sat Out" };
const juce::String oddSatGainID { "oddSatGain" };
const juce::String oddSatGainName { "Odd Sat Gain" };
const juce::String oddSatMixID { "oddSatMix" };
const juce::String oddSatMixName { "Odd Sat Mix" };
const juce::String oddSatQualityID { "oddSatQuality" };
const juce::String oddSatQualityName { "Odd Sat Quality" };
const juce::String oddSatMonoSplitID { "oddSatMonoSplit" };
const juce::String oddSatMonoSplitName { "Odd Sat Mono Split" };

// Even Sat
const juce::String evenSatInID { "evenSatIn" };
const juce::String evenSatInName { "Even Sat In" };
const juce::String evenSatOutID { "evenSatOut" };
const juce::String evenSatOutName { "Even Sat Out" };
const juce::String evenSatGainID { "evenSatGain" };
const juce::String evenSatGainName { "Even Sat Gain" };
const juce::String evenSatMixID { "evenSatMix" };
const juce::String evenSatMixName { "Even Sat Mix" };
const juce::String evenSatQualityID { "evenSatQuality" };
const juce::String evenSatQualityName { "Even Sat Quality" };
const juce::String evenSatMonoSplitID { "evenSatMonoSplit" };
const juce::String evenSatMonoSplitName { "Even Sat Mono Split" };

// Width
const juce::String widthInID { "widthIn" };
const juce::String widthInName { "Width In" };
const juce::String widthOutID { "widthOut" };
const juce::String widthOutName { "Width Out" };
const juce::String widthAmtID { "widthAmt" };
const juce::String widthAmtName { "Width Amt" };
const juce::String widthMixID { "widthMix" };
const juce::String widthMixName { "Width Mix" };
const juce::String widthQualityID { "widthQuality" };
const juce::String widthQualityName { "Width Quality" };
const juce::String widthMonoSplitID { "widthMonoSplit" };
const juce::String widthMonoSplitName { "Width Mono Split" };

// Lo Pass
const juce::String loPassInID { "loPassIn" };
const juce::String loPassInName { "Lo Pass In" };
const juce::String loPassOutID { "loPassOut" };
const juce::String loPassOutName { "Lo Pass Out" };
const juce::String loPassFreqID { "loPassFreq" };
const juce::String loPassFreqName { "Lo Pass Freq" };
const juce::String loPassMixID { "loPassMix" };
const juce::String loPassMixName { "Lo Pass Mix" };
const juce::String loPassQualityID { "loPassQuality" };
const juce::String loPassQualityName { "Lo Pass Quality" };
const juce::String loPassMonoSplitID { "loPassMonoSplit" };
const juce::String loPassMonoSplitName { "Lo Pass Mono Split" };

// Lo Shelf
const juce::String loShelfInID { "loShelfIn" };
const juce::String loShelfInName { "Lo Shelf In" };
const juce::String loShelfOutID { "loShelfOut" };
const juce::String loShelfOutName { "Lo Shelf Out" };
const juce::String loShelfFreqID { "loShelfFreq" };
const juce::String loShelfFreqName { "Lo Shelf Freq" };
const juce::String loShelfMixID { "loShelfMix" };
const juce::String loShelfMixName { "Lo Shelf Mix" };
const juce::String loShelfQualityID { "loShelfQuality" };
const juce::String loShelfQualityName { "Lo Shelf Quality" };
const juce::String loShelfMonoSplitID { "loShelfMonoSplit" };
const juce::String loShelfMonoSplitName { "Lo Shelf Mono Split" };
const juce::String loShelfGainID { "loShelfGain" };
const juce::String loShelfGainName { "Lo Shelf Gain" };

// Lo Band
const juce::String loBandInID { "loBandIn" };
const juce::String loBandInName { "Lo Band In" };
const juce::String loBandOutID { "loBandOut" };
const juce::String loBandOutName { "Lo Band Out" };
const juce::String loBandFreqID { "loBandFreq" };
const juce::String loBandFreqName { "Lo Band Freq" };
const juce::String loBandMixID { "loBandMix" };
const juce::String loBandMixName { "Lo Band Mix" };
const juce::String loBandQualityID { "loBandQuality" };
const juce::String loBandQualityName { "Lo Band Quality" };
const juce::String loBandMonoSplitID { "loBandMonoSplit" };
const juce::String loBandMonoSplitName { "Lo Band Mono Split" };
const juce::String loBandGainID { "loBandGain" };
const juce::String loBandGainName { "Lo Band Gain" };

// FET Comp
const juce::String fetCompInID { "fetCompIn" };
const juce::String fetCompInName { "FET Comp In" };
const juce::String fetCompOutID { "fetCompOut" };
const juce::String fetCompOutName { "FET Comp Out" };
const juce::String fetCompThrsID { "fetCompThrs" };
const juce::String fetCompThrsName { "FET Comp Thrs" };
const juce::String fetCompMixID { "fetCompMix" };
const juce::String fetCompMixName { "FET Comp Mix" };
const juce::String fetCompQualityID { "fetCompQuality" };
const juce::String fetCompQualityName { "FET Comp Quality" };
const juce::String fetCompMonoSplitID { "fetCompMonoSplit" };
const juce::String fetCompMonoSplitName { "FET Comp Mono Split" };
const juce::String fetCompAttID { "fetCompAtt" };
const juce::String fetCompAttName { "FET Comp Attack" };
const juce::String fetCompRlsID { "fetCompRls" };
const juce::String fetCompRlsName { "FET Comp Release" };
const juce::String fetCompRatioID { "fetCompRatio" };
const juce::String fetCompRatioName { "FET Comp Ratio" };

// Opto Comp
const juce::String optoCompInID { "optoCompIn" };
const juce::String optoCompInName { "Opto Comp In" };
const juce::String optoCompOutID { "optoCompOut" };
const juce::String optoCompOutName { "Opto Comp Out" };
const juce::String optoCompPeakID { "optoCompPeak" };
const juce::String optoCompPeakName { "Opto Comp Peak" };
const juce::String optoCompMixID { "optoCompMix" };
const juce::String optoCompMixName { "Opto Comp Mix" };
const juce::String optoCompQualityID { "optoCompQuality" };
const juce::String optoCompQualityName { "Opto Comp Quality" };
const juce::String optoCompMonoSplitID { "optoCompMonoSplit" };
const juce::String optoCompMonoSplitName { "Opto Comp Mono Split" };

// Limit
const juce::String limitInID { "limitIn" };
const juce::String limitInName { "Limit In" };
const juce::String limitOutID { "limitOut" };
const juce::String limitOutName { "Limit Out" };
const juce::String limitThrsID { "limitThrs" };
const juce::String limitThrsName { "Limit Thrs" };
const juce::String limitMixID { "limitMix" };
const juce::String limitMixName { "Limit Mix" };
const juce::String limitQualityID { "limitQuality" };
const juce::String limitQualityName { "Limit Quality" };
const juce::String limitMonoSplitID { "limitMonoSplit" };
const juce::String limitMonoSplitName { "Limit Mono Split" };
const juce::String limitRlsID { "limitRls" };
const juce::String limitRlsName { "Limit Release" };

const juce::StringArray& allParameterIDs()
{
    static const juce::StringArray ids {
        pageNumID, inputID, outputID, mixID, monoFreqID, qualityID, phaseID, oversampleID, analogID,
        bypassID,
        bassStackInID, bassStackOutID, bassStackOctID, bassStackMixID, bassStackQualityID,
        bassStackSoloID,
        subEngineInID, subEngineOutID, subEngineSpdID, subEngineMixID, subEngineQualityID,
        subEngineWaveID, subEngineSoloID,
        wobblerInID, wobblerOutID, wobblerRateID, wobblerMixID, wobblerQualityID, wobblerMonoSplitID,
        wobblerDepthID,
        rumblerInID, rumblerOutID, rumblerRateID, rumblerMixID, rumblerQualityID, rumblerMonoSplitID,
        rumblerDepthID,
        shakerInID, shakerOutID, shakerRateID, shakerMixID, shakerQualityID, shakerMonoSplitID,
        shakerDepthID,
        enhanceInID, enhanceOutID, enhanceFreqID, enhanceMixID, enhanceQualityID, enhanceMonoSplitID,
        enhanceGainID,
        phasedInID, phasedOutID, phasedAngleID, phasedMixID, phasedQualityID, phasedMonoSplitID,
        warmthInID, warmthOutID, warmthPreID, warmthMixID, warmthQualityID, warmthMonoSplitID,
        warmthDriveID,
        balanceInID, balanceOutID, balanceLvlID, balanceMixID, balanceQualityID, balanceMonoSplitID,
        toneInID, toneOutID, toneLvlID, toneMixID, toneQualityID, toneMonoSplitID,
        exciteInID, exciteOutID, exciteLvlID, exciteMixID, exciteQualityID, exciteMonoSplitID,
        bitCrushInID, bitCrushOutID, bitCrushBitID, bitCrushMixID, bitCrushQualityID,
        bitCrushMonoSplitID,
        degradeInID, degradeOutID, degradeSRID, degradeMixID, degradeQualityID, degradeMonoSplitID,
        tapeInID, tapeOutID, tapeAmtID, tapeMixID, tapeQualityID, tapeMonoSplitID, tapeSaturationID,
        tapeHissID,
        oddSatInID, oddSatOutID, oddSatGainID, oddSatMixID, oddSatQualityID, oddSatMonoSplitID,
        evenSatInID, evenSatOutID, evenSatGainID, evenSatMixID, evenSatQualityID, evenSatMonoSplitID,
        widthInID, widthOutID, widthAmtID, widthMixID, widthQualityID, widthMonoSplitID,
        loPassInID, loPassOutID, loPassFreqID, loPassMixID, loPassQualityID, loPassMonoSplitID,
        loShelfInID, loShelfOutID, loShelfFreqID, loShelfMixID, loShelfQualityID, loShelfMonoSplitID,
        loShelfGainID,
        loBandInID, loBandOutID, loBandFreqID, loBandMixID, loBandQualityID, loBandMonoSplitID,
        loBandGainID,
        fetCompInID, fetCompOutID, fetCompThrsID, fetCompMixID, fetCompQualityID, fetCompMonoSplitID,
        fetCompAttID, fetCompRlsID, fetCompRatioID,
        optoCompInID, optoCompOutID, optoCompPeakID, optoCompMixID, optoCompQualityID,
        optoCompMonoSplitID,
        limitInID, limitOutID, limitThrsID, limitMixID, limitQualityID, limitMonoSplitID, limitRlsID
    };

    return ids;
}
