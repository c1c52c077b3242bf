#pragma once

// The identity of every host parameter. For each parameter key there is `<key>ID`, holding the key,
// which names the parameter everywhere (host automation, the saved state, preset files, routing,
// control attachments), and `<key>Name`, holding the display name hosts show. Code always refers to
// a parameter through these constants rather than repeating its text; keys compare case-sensitively.
//
// The constants are built during static initialisation and never change afterwards, so any thread may
// read them without a lock; nothing may read them during static initialisation.

#include <juce_core/juce_core.h>

// Global parameters
extern const juce::String pageNumID, pageNumName;
extern const juce::String inputID, inputName;
extern const juce::String mixID, mixName;
extern const juce::String outputID, outputName;
extern const juce::String monoFreqID, monoFreqName;
extern const juce::String qualityID, qualityName;
extern const juce::String phaseID, phaseName;
extern const juce::String oversampleID, oversampleName;
extern const juce::String analogID, analogName;
extern const juce::String bypassID, bypassName;

// Bass Stack
extern const juce::String bassStackInID, bassStackInName;
extern const juce::String bassStackOutID, bassStackOutName;
extern const juce::String bassStackOctID, bassStackOctName;
extern const juce::String bassStackMixID, bassStackMixName;
extern const juce::String bassStackSoloID, bassStackSoloName;
extern const juce::String bassStackQualityID, bassStackQualityName;

// Sub Engine
extern const juce::String subEngineInID, subEngineInName;
extern const juce::String subEngineOutID, subEngineOutName;
extern const juce::String subEngineSpdID, subEngineSpdName;
extern const juce::String subEngineMixID, subEngineMixName;
extern const juce::String subEngineSoloID, subEngineSoloName;
extern const juce::String subEngineQualityID, subEngineQualityName;
extern const juce::String subEngineWaveID, subEngineWaveName;

// Wobbler
extern const juce::String wobblerInID, wobblerInName;
extern const juce::String wobblerOutID, wobblerOutName;
extern const juce::String wobblerRateID, wobblerRateName;
extern const juce::String wobblerMixID, wobblerMixName;
extern const juce::String wobblerQualityID, wobblerQualityName;
extern const juce::String wobblerMonoSplitID, wobblerMonoSplitName;
extern const juce::String wobblerDepthID, wobblerDepthName;

// Rumbler
extern const juce::String rumblerInID, rumblerInName;
extern const juce::String rumblerOutID, rumblerOutName;
extern const juce::String rumblerRateID, rumblerRateName;
extern const juce::String rumblerMixID, rumblerMixName;
extern const juce::String rumblerQualityID, rumblerQualityName;
extern const juce::String rumblerMonoSplitID, rumblerMonoSplitName;
extern const juce::String rumblerDepthID, rumblerDepthName;

// Shaker
extern const juce::String shakerInID, shakerInName;
extern const juce::String shakerOutID, shakerOutName;
extern const juce::String shakerRateID, shakerRateName;
extern const juce::String shakerMixID, shakerMixName;
extern const juce::String shakerQualityID, shakerQualityName;
extern const juce::String shakerMonoSplitID, shakerMonoSplitName;
extern const juce::String shakerDepthID, shakerDepthName;

// Enhance
extern const juce::String enhanceInID, enhanceInName;
extern const juce::String enhanceOutID, enhanceOutName;
extern const juce::String enhanceFreqID, enhanceFreqName;
extern const juce::String enhanceMixID, enhanceMixName;
extern const juce::String enhanceQualityID, enhanceQualityName;
extern const juce::String enhanceMonoSplitID, enhanceMonoSplitName;
extern const juce::String enhanceGainID, enhanceGainName;

// Phased
extern const juce::String phasedInID, phasedInName;
extern const juce::String phasedOutID, phasedOutName;
extern const juce::String phasedAngleID, phasedAngleName;
extern const juce::String phasedMixID, phasedMixName;
extern const juce::String phasedQualityID, phasedQualityName;
extern const juce::String phasedMonoSplitID, phasedMonoSplitName;

// Warmth
extern const juce::String warmthInID, warmthInName;
extern const juce::String warmthOutID, warmthOutName;
extern const juce::String warmthPreID, warmthPreName;
extern const juce::String warmthMixID, warmthMixName;
extern const juce::String warmthQualityID, warmthQualityName;
extern const juce::String warmthMonoSplitID, warmthMonoSplitName;
extern const juce::String warmthDriveID, warmthDriveName;

// Balance
extern const juce::String balanceInID, balanceInName;
extern const juce::String balanceOutID, balanceOutName;
extern const juce::String balanceLvlID, balanceLvlName;
extern const juce::String balanceMixID, balanceMixName;
extern const juce::String balanceQualityID, balanceQualityName;
extern const juce::String balanceMonoSplitID, balanceMonoSplitName;

// Tone
extern const juce::String toneInID, toneInName;
extern const juce::String toneOutID, toneOutName;
extern const juce::String toneLvlID, toneLvlName;
extern const juce::String toneMixID, toneMixName;
extern const juce::String toneQualityID, toneQualityName;
extern const juce::String toneMonoSplitID, toneMonoSplitName;

// Excite
extern const juce::String exciteInID, exciteInName;
extern const juce::String exciteOutID, exciteOutName;
extern const juce::String exciteLvlID, exciteLvlName;
extern const juce::String exciteMixID, exciteMixName;
extern const juce::String exciteQualityID, exciteQualityName;
extern const juce::String exciteMonoSplitID, exciteMonoSplitName;

// Bit Crush
extern const juce::String bitCrushInID, bitCrushInName;
extern const juce::String bitCrushOutID, bitCrushOutName;
extern const juce::String bitCrushBitID, bitCrushBitName;
extern const juce::String bitCrushMixID, bitCrushMixName;
extern const juce::String bitCrushQualityID, bitCrushQualityName;
extern const juce::String bitCrushMonoSplitID, bitCrushMonoSplitName;

// Degrade
extern const juce::String degradeInID, degradeInName;
extern const juce::String degradeOutID, degradeOutName;
extern const juce::String degradeSRID, degradeSRName;
extern const juce::String degradeMixID, degradeMixName;
extern const juce::String degradeQualityID, degradeQualityName;
extern const juce::String degradeMonoSplitID, degradeMonoSplitName;

// Tape
extern const juce::String tapeInID, tapeInName;
extern const juce::String tapeOutID, tapeOutName;
extern const juce::String tapeAmtID, tapeAmtName;
extern const juce::String tapeMixID, tapeMixName;
extern const juce::String tapeQualityID, tapeQualityName;
extern const juce::String tapeMonoSplitID, tapeMonoSplitName;
extern const juce::String tapeSaturationID, tapeSaturationName;
extern const juce::String tapeHissID, tapeHissName;

// Odd Sat
extern const juce::String oddSatInID, oddSatInName;
extern const juce::String oddSatOutID, oddSatOutName;
extern const juce::String oddSatGainID, oddSatGainName;
extern const juce::String oddSatMixID, oddSatMixName;
extern const juce::String oddSatQualityID, oddSatQualityName;
extern const juce::String oddSatMonoSplitID, oddSatMonoSplitName;

// Even Sat
extern const juce::String evenSatInID, evenSatInName;
extern const juce::String evenSatOutID, evenSatOutName;
extern const juce::String evenSatGainID, evenSatGainName;
extern const juce::String evenSatMixID, evenSatMixName;
extern const juce::String evenSatQualityID, evenSatQualityName;
extern const juce::String evenSatMonoSplitID, evenSatMonoSplitName;

// Width
extern const juce::String widthInID, widthInName;
extern const juce::String widthOutID, widthOutName;
extern const juce::String widthAmtID, widthAmtName;
extern const juce::String widthMixID, widthMixName;
extern const juce::String widthQualityID, widthQualityName;
extern const juce::String widthMonoSplitID, widthMonoSplitName;

// Lo Pass
extern const juce::String loPassInID, loPassInName;
extern const juce::String loPassOutID, loPassOutName;
extern const juce::String loPassFreqID, loPassFreqName;
extern const juce::String loPassMixID, loPassMixName;
extern const juce::String loPassQualityID, loPassQualityName;
extern const juce::String loPassMonoSplitID, loPassMonoSplitName;

// Lo Shelf
extern const juce::String loShelfInID, loShelfInName;
extern const juce::String loShelfOutID, loShelfOutName;
extern const juce::String loShelfFreqID, loShelfFreqName;
extern const juce::String loShelfMixID, loShelfMixName;
extern const juce::String loShelfQualityID, loShelfQualityName;
extern const juce::String loShelfMonoSplitID, loShelfMonoSplitName;
extern const juce::String loShelfGainID, loShelfGainName;

// Lo Band
extern const juce::String loBandInID, loBandInName;
extern const juce::String loBandOutID, loBandOutName;
extern const juce::String loBandFreqID, loBandFreqName;
extern const juce::String loBandMixID, loBandMixName;
extern const juce::String loBandQualityID, loBandQualityName;
extern const juce::String loBandMonoSplitID, loBandMonoSplitName;
extern const juce::String loBandGainID, loBandGainName;

// FET Comp
extern const juce::String fetCompInID, fetCompInName;
extern const juce::String fetCompOutID, fetCompOutName;
extern const juce::String fetCompThrsID, fetCompThrsName;
extern const juce::String fetCompMixID, fetCompMixName;
extern const juce::String fetCompQualityID, fetCompQualityName;
extern const juce::String fetCompMonoSplitID, fetCompMonoSplitName;
extern const juce::String fetCompAttID, fetCompAttName;
extern const juce::String fetCompRlsID, fetCompRlsName;
extern const juce::String fetCompRatioID, fetCompRatioName;

// Opto Comp
extern const juce::String optoCompInID, optoCompInName;
extern const juce::String optoCompOutID, optoCompOutName;
extern const juce::String optoCompPeakID, optoCompPeakName;
extern const juce::String optoCompMixID, optoCompMixName;
extern const juce::String optoCompQualityID, optoCompQualityName;
extern const juce::String optoCompMonoSplitID, optoCompMonoSplitName;

// Limit
extern const juce::String limitInID, limitInName;
extern const juce::String limitOutID, limitOutName;
extern const juce::String limitThrsID, limitThrsName;
extern const juce::String limitMixID, limitMixName;
extern const juce::String limitQualityID, limitQualityName;
extern const juce::String limitMonoSplitID, limitMonoSplitName;
extern const juce::String limitRlsID, limitRlsName;

// Every parameter ID in host order: the ten global parameters, then one group per module in module
// order (bass stack first, limit last). The processor registers and removes its parameter listeners
// in this order. The list is built on the first call; any thread may call it.
const juce::StringArray& allParameterIDs();
