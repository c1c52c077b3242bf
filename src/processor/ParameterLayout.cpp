#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"

namespace
{
// Hosts key automation by parameter ID; the hint only needs to stay the same for every parameter
// that exists in this first version.
constexpr int versionHint = 1;

// Float parameters all move on a linear grid of 0.01 from their minimum, which also makes the
// host show their values with two decimals.
constexpr float floatInterval = 0.01f;

enum class Kind
{
    floating,
    choice,
    toggle,
    integer
};

// One parameter of the layout. `defaultValue` is the default index of a choice and 0 or 1 for a
// toggle; `choices` is used by choices only.
struct Definition
{
    const juce::String& id;
    const juce::String& name;
    Kind kind;
    float minimum;
    float maximum;
    float defaultValue;
    const juce::StringArray* choices;
};

Definition number (const juce::String& id, const juce::String& name, float minimum, float maximum, float defaultValue)
{
    return { id, name, Kind::floating, minimum, maximum, defaultValue, nullptr };
}

// The input and output trims of the global section and of every module, in dB.
Definition gain (const juce::String& id, const juce::String& name)
{
    return number (id, name, -24.0f, 24.0f, 0.0f);
}

// Every module's dry/wet mix in percent; a module starts fully dry.
Definition moduleMix (const juce::String& id, const juce::String& name)
{
    return number (id, name, 0.0f, 100.0f, 0.0f);
}

Definition choice (const juce::String& id, const juce::String& name, const juce::StringArray& texts, int defaultIndex)
{
    return { id, name, Kind::choice, 0.0f, (float) (texts.size() - 1), (float) defaultIndex, &texts };
}

Definition toggle (const juce::String& id, const juce::String& name, bool defaultValue)
{
    return { id, name, Kind::toggle, 0.0f, 1.0f, defaultValue ? 1.0f : 0.0f, nullptr };
}

Definition integer (const juce::String& id, const juce::String& name, int minimum, int maximum, int defaultValue)
{
    return { id, name, Kind::integer, (float) minimum, (float) maximum, (float) defaultValue, nullptr };
}

std::unique_ptr<juce::RangedAudioParameter> makeParameter (const Definition& d)
{
    const juce::ParameterID parameterID { d.id, versionHint };

    switch (d.kind)
    {
        case Kind::floating:
            return std::make_unique<juce::AudioParameterFloat> (
                parameterID, d.name, juce::NormalisableRange<float> (d.minimum, d.maximum, floatInterval),
                d.defaultValue);

        case Kind::choice:
            return std::make_unique<juce::AudioParameterChoice> (parameterID, d.name, *d.choices,
                                                                 (int) d.defaultValue);

        case Kind::toggle:
            return std::make_unique<juce::AudioParameterBool> (parameterID, d.name, d.defaultValue > 0.5f);

        case Kind::integer:
            return std::make_unique<juce::AudioParameterInt> (parameterID, d.name, (int) d.minimum,
                                                              (int) d.maximum, (int) d.defaultValue);
    }

    jassertfalse;
    return nullptr;
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout QMSubravaBassBoosterAudioProcessor::createParameterLayout()
{
    const juce::StringArray qualities { "Fast", "High" };
    const juce::StringArray oversamplingFactors { "Off", "2x", "4x", "8x" };
    const juce::StringArray offOn { "Off", "On" };
    const juce::StringArray octaves { "-1", "-2", "-1 & -2" };
    const juce::StringArray subWaves { "Sine", "Wavefolded Sine", "Triangle", "Low-passed Square", "Low-passed Saw" };
    const juce::StringArray compressionRatios { "4", "8", "12", "20" };

    constexpr int high = 1;

    // Host order. Every module group starts with In, Out, the module's main control and Mix (the
    // knobs of its editor page), then Quality, then the module's further parameters.
    const Definition definitions[] = {
        integer (pageNumID, pageNumName, 1, 7, 1),
        gain (inputID, inputName),
        gain (outputID, outputName),
        number (mixID, mixName, 0.0f, 100.0f, 100.0f),
        number (monoFreqID, monoFreqName, 20.0f, 500.0f, 120.0f),
        choice (qualityID, qualityName, qualities, high),
        toggle (phaseID, phaseName, false),
        choice (oversampleID, oversampleName, oversamplingFactors, 0),
        choice (analogID, analogName, offOn, 0),
        toggle (bypassID, bypassName, false),

        gain (bassStackInID, bassStackInName),
        gain (bassStackOutID, bassStackOutName),
        choice (bassStackOctID, bassStackOctName, octaves, 0),
        moduleMix (bassStackMixID, bassStackMixName),
        choice (bassStackQualityID, bassStackQualityName, qualities, high),
        toggle (bassStackSoloID, bassStackSoloName, false),

        gain (subEngineInID, subEngineInName),
        gain (subEngineOutID, subEngineOutName),
        number (subEngineSpdID, subEngineSpdName, 5.0f, 200.0f, 5.0f),
        moduleMix (subEngineMixID, subEngineMixName),
        choice (subEngineQualityID, subEngineQualityName, qualities, high),
        choice (subEngineWaveID, subEngineWaveName, subWaves, 0),
        toggle (subEngineSoloID, subEngineSoloName, false),

        gain (wobblerInID, wobblerInName),
        gain (wobblerOutID, wobblerOutName),
        number (wobblerRateID, wobblerRateName, 0.02f, 20.0f, 3.0f),
        moduleMix (wobblerMixID, wobblerMixName),
        choice (wobblerQualityID, wobblerQualityName, qualities, high),
        toggle (wobblerMonoSplitID, wobblerMonoSplitName, true),
        number (wobblerDepthID, wobblerDepthName, 0.0f, 100.0f, 100.0f),

        gain (rumblerInID, rumblerInName),
        gain (rumblerOutID, rumblerOutName),
        number (rumblerRateID, rumblerRateName, 0.02f, 20.0f, 3.0f),
        moduleMix (rumblerMixID, rumblerMixName),
        choice (rumblerQualityID, rumblerQualityName, qualities, high),
        toggle (rumblerMonoSplitID, rumblerMonoSplitName, true),
        number (rumblerDepthID, rumblerDepthName, 0.0f, 100.0f, 100.0f),

        gain (shakerInID, shakerInName),
        gain (shakerOutID, shakerOutName),
        number (shakerRateID, shakerRateName, 0.02f, 20.0f, 3.0f),
        moduleMix (shakerMixID, shakerMixName),
        choice (shakerQualityID, shakerQualityName, qualities, high),
        toggle (shakerMonoSplitID, shakerMonoSplitName, true),
        number (shakerDepthID, shakerDepthName, 0.0f, 100.0f, 100.0f),

        gain (enhanceInID, enhanceInName),
        gain (enhanceOutID, enhanceOutName),
        number (enhanceFreqID, enhanceFreqName, 20.0f, 500.0f, 120.0f),
        moduleMix (enhanceMixID, enhanceMixName),
        choice (enhanceQualityID, enhanceQualityName, qualities, high),
        toggle (enhanceMonoSplitID, enhanceMonoSplitName, false),
        number (enhanceGainID, enhanceGainName, 0.0f, 48.0f, 12.0f),

        gain (phasedInID, phasedInName),
        gain (phasedOutID, phasedOutName),
        number (phasedAngleID, phasedAngleName, -180.0f, 180.0f, 0.0f),
        moduleMix (phasedMixID, phasedMixName),
        choice (phasedQualityID, phasedQualityName, qualities, high),
        toggle (phasedMonoSplitID, phasedMonoSplitName, true),

        gain (warmthInID, warmthInName),
        gain (warmthOutID, warmthOutName),
        number (warmthPreID, warmthPreName, 0.0f, 100.0f, 0.0f),
        moduleMix (warmthMixID, warmthMixName),
        choice (warmthQualityID, warmthQualityName, qualities, high),
        toggle (warmthMonoSplitID, warmthMonoSplitName, true),
        number (warmthDriveID, warmthDriveName, 0.0f, 100.0f, 50.0f),

        gain (balanceInID, balanceInName),
        gain (balanceOutID, balanceOutName),
        number (balanceLvlID, balanceLvlName, 0.0f, 100.0f, 50.0f),
        moduleMix (balanceMixID, balanceMixName),
        choice (balanceQualityID, balanceQualityName, qualities, high),
        toggle (balanceMonoSplitID, balanceMonoSplitName, false),

        gain (toneInID, toneInName),
        gain (toneOutID, toneOutName),
        number (toneLvlID, toneLvlName, 0.0f, 100.0f, 0.0f),
        moduleMix (toneMixID, toneMixName),
        choice (toneQualityID, toneQualityName, qualities, high),
        toggle (toneMonoSplitID, toneMonoSplitName, true),

        gain (exciteInID, exciteInName),
        gain (exciteOutID, exciteOutName),
        number (exciteLvlID, exciteLvlName, 0.0f, 100.0f, 20.0f),
        moduleMix (exciteMixID, exciteMixName),
        choice (exciteQualityID, exciteQualityName, qualities, high),
        toggle (exciteMonoSplitID, exciteMonoSplitName, true),

        gain (bitCrushInID, bitCrushInName),
        gain (bitCrushOutID, bitCrushOutName),
        number (bitCrushBitID, bitCrushBitName, 2.0f, 16.0f, 16.0f),
        moduleMix (bitCrushMixID, bitCrushMixName),
        choice (bitCrushQualityID, bitCrushQualityName, qualities, high),
        toggle (bitCrushMonoSplitID, bitCrushMonoSplitName, true),

        gain (degradeInID, degradeInName),
        gain (degradeOutID, degradeOutName),
        number (degradeSRID, degradeSRName, 5.0f, 100.0f, 100.0f),
        moduleMix (degradeMixID, degradeMixName),
        choice (degradeQualityID, degradeQualityName, qualities, high),
        toggle (degradeMonoSplitID, degradeMonoSplitName, true),

        gain (tapeInID, tapeInName),
        gain (tapeOutID, tapeOutName),
        number (tapeAmtID, tapeAmtName, 0.0f, 100.0f, 50.0f),
        moduleMix (tapeMixID, tapeMixName),
        choice (tapeQualityID, tapeQualityName, qualities, high),
        toggle (tapeMonoSplitID, tapeMonoSplitName, true),
        number (tapeSaturationID, tapeSaturationName, 0.0f, 100.0f, 50.0f),
        number (tapeHissID, tapeHissName, 0.0f, 100.0f, 50.0f),

        gain (oddSatInID, oddSatInName),
        gain (oddSatOutID, oddSatOutName),
        number (oddSatGainID, oddSatGainName, 0.0f, 100.0f, 0.0f),
        moduleMix (oddSatMixID, oddSatMixName),
        choice (oddSatQualityID, oddSatQualityName, qualities, high),
        toggle (oddSatMonoSplitID, oddSatMonoSplitName, true),

        gain (evenSatInID, evenSatInName),
        gain (evenSatOutID, evenSatOutName),
        number (evenSatGainID, evenSatGainName, 0.0f, 100.0f, 0.0f),
        moduleMix (evenSatMixID, evenSatMixName),
        choice (evenSatQualityID, evenSatQualityName, qualities, high),
        toggle (evenSatMonoSplitID, evenSatMonoSplitName, true),

        gain (widthInID, widthInName),
        gain (widthOutID, widthOutName),
        number (widthAmtID, widthAmtName, 0.0f, 100.0f, 0.0f),
        moduleMix (widthMixID, widthMixName),
        choice (widthQualityID, widthQualityName, qualities, high),
        toggle (widthMonoSplitID, widthMonoSplitName, true),

        gain (loPassInID, loPassInName),
        gain (loPassOutID, loPassOutName),
        number (loPassFreqID, loPassFreqName, 20.0f, 12000.0f, 120.0f),
        moduleMix (loPassMixID, loPassMixName),
        choice (loPassQualityID, loPassQualityName, qualities, high),
        toggle (loPassMonoSplitID, loPassMonoSplitName, false),

        gain (loShelfInID, loShelfInName),
        gain (loShelfOutID, loShelfOutName),
        number (loShelfFreqID, loShelfFreqName, 20.0f, 12000.0f, 120.0f),
        moduleMix (loShelfMixID, loShelfMixName),
        choice (loShelfQualityID, loShelfQualityName, qualities, high),
        toggle (loShelfMonoSplitID, loShelfMonoSplitName, false),
        number (loShelfGainID, loShelfGainName, -24.0f, 24.0f, 6.0f),

        gain (loBandInID, loBandInName),
        gain (loBandOutID, loBandOutName),
        number (loBandFreqID, loBandFreqName, 20.0f, 12000.0f, 120.0f),
        moduleMix (loBandMixID, loBandMixName),
        choice (loBandQualityID, loBandQualityName, qualities, high),
        toggle (loBandMonoSplitID, loBandMonoSplitName, false),
        number (loBandGainID, loBandGainName, -24.0f, 24.0f, 6.0f),

        gain (fetCompInID, fetCompInName),
        gain (fetCompOutID, fetCompOutName),
        number (fetCompThrsID, fetCompThrsName, -60.0f, 0.0f, -20.0f),
        moduleMix (fetCompMixID, fetCompMixName),
        choice (fetCompQualityID, fetCompQualityName, qualities, high),
        toggle (fetCompMonoSplitID, fetCompMonoSplitName, false),
        number (fetCompAttID, fetCompAttName, 0.01f, 10.0f, 0.01f),
        number (fetCompRlsID, fetCompRlsName, 0.01f, 10.0f, 0.3f),
        choice (fetCompRatioID, fetCompRatioName, compressionRatios, 0),

        gain (optoCompInID, optoCompInName),
        gain (optoCompOutID, optoCompOutName),
        number (optoCompPeakID, optoCompPeakName, 40.0f, 100.0f, 40.0f),
        moduleMix (optoCompMixID, optoCompMixName),
        choice (optoCompQualityID, optoCompQualityName, qualities, high),
        toggle (optoCompMonoSplitID, optoCompMonoSplitName, false),

        gain (limitInID, limitInName),
        gain (limitOutID, limitOutName),
        number (limitThrsID, limitThrsName, -32.0f, 0.0f, 0.0f),
        moduleMix (limitMixID, limitMixName),
        choice (limitQualityID, limitQualityName, qualities, high),
        toggle (limitMonoSplitID, limitMonoSplitName, false),
        number (limitRlsID, limitRlsName, 1.0f, 100.0f, 10.0f),
    };

    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& definition : definitions)
        layout.add (makeParameter (definition));

    return layout;
}
