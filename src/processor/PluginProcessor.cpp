#include "processor/PluginProcessor.h"

#include "editor/PluginEditor.h"
#include "processor/HostState.h"
#include "processor/Parameters.h"

#include <cmath>
#include <limits>

namespace
{
// Pitch shifting refuses working rates above this.
constexpr double maxWorkingRate = 384000.0;
constexpr float moduleGate = 0.005f;
constexpr int maxOrder = 3;
constexpr float noPendingAngle = std::numeric_limits<float>::quiet_NaN();

float decibels (float v) { return juce::jlimit (-24.0f, 24.0f, v); }
float fraction (float v) { return juce::jlimit (0.0f, 1.0f, v / 100.0f); }
int toIndex (float v) { return (int) v; }
bool isOn (float v) { return v > 0.5f; }

// A thread inside prepareToPlay, an oversampling change or a deferred rebuild may rebuild the engine
// directly, and so may the message thread; every other thread hands rebuilds over.
thread_local int engineWorkDepth = 0;

void replaceNonFinite (juce::AudioBuffer<float>& buffer, int numChannels)
{
    for (int c = 0; c < numChannels; ++c)
    {
        auto* data = buffer.getWritePointer (c);

        for (int i = 0, n = buffer.getNumSamples(); i < n; ++i)
            if (! std::isfinite (data[i]))
                data[i] = 0.0f;
    }
}

void hardClip (juce::AudioBuffer<float>& buffer, int numChannels)
{
    for (int c = 0; c < numChannels; ++c)
    {
        auto* data = buffer.getWritePointer (c);

        for (int i = 0, n = buffer.getNumSamples(); i < n; ++i)
        {
            const float x = data[i];
            data[i] = x > 1.0f ? 1.0f : (x < -1.0f ? -1.0f : (x == x ? x : 0.0f));
        }
    }
}

juce::dsp::AudioBlock<float> leadingBlock (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    return juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, (size_t) numChannels).getSubBlock (0, (size_t) numSamples);
}

void runDelay (QMSubravaBassBoosterAudioProcessor::AlignmentDelay& delay, juce::AudioBuffer<float>& buffer,
               int numChannels, int numSamples)
{
    auto block = leadingBlock (buffer, numChannels, numSamples);
    delay.process (juce::dsp::ProcessContextReplacing<float> (block));
}

// Marks the calling thread as one that may rebuild the engine and keeps other rebuilds out.
struct EngineWork
{
    explicit EngineWork (juce::CriticalSection& lock) : guard (lock) { ++engineWorkDepth; }
    ~EngineWork() { --engineWorkDepth; }

    const juce::ScopedLock guard;
};

// Processing is excluded once, however deeply rebuilds nest (a quality change inside an oversampling
// change must not resume processing early).
struct ProcessingSuspension
{
    ProcessingSuspension (juce::AudioProcessor& p, int& depth) : processor (p), suspensionDepth (depth)
    {
        if (suspensionDepth++ == 0)
            processor.suspendProcessing (true);
    }

    ~ProcessingSuspension()
    {
        if (--suspensionDepth == 0)
            processor.suspendProcessing (false);
    }

    juce::AudioProcessor& processor;
    int& suspensionDepth;
};
} // namespace

//==============================================================================
QMSubravaBassBoosterAudioProcessor::QMSubravaBassBoosterAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("In", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Out", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMS", createParameterLayout())
{
    buildRoutes();

    for (const auto& id : allParameterIDs())
        parameters.addParameterListener (id, this);

    oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
        2, 0, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);

    bassStackModule.onLatencyChanged = [this] { updateHostDisplay(); };

    std::fill (std::begin (inputFftData), std::end (inputFftData), 0.0f);
    std::fill (std::begin (outputFftData), std::end (outputFftData), 0.0f);
    std::fill (std::begin (inputSpectrumDb), std::end (inputSpectrumDb), 0.0f);
    std::fill (std::begin (outputSpectrumDb), std::end (outputSpectrumDb), 0.0f);

    for (int i = 0; i < fftSize; ++i)
    {
        const float w = 0.5f * (1.0f - std::cos ((float) i * 6.2831855f / (float) (fftSize - 1)));
        inputWindow[i] = w;
        outputWindow[i] = w;
    }

    {
        // No other thread can reach the engine yet, so the constructor builds it directly. The
        // listeners are registered first: a change arriving meanwhile would take a parameter's
        // listener lock before rebuildLock, and no thread may take them the other way round.
        EngineWork work (rebuildLock);
        updateParameters();
    }

    deferredTasks = std::make_unique<DeferredTaskThread> ([this] { applyPendingEngineChanges(); });
}

QMSubravaBassBoosterAudioProcessor::~QMSubravaBassBoosterAudioProcessor()
{
    deferredTasks.reset();

    for (const auto& id : allParameterIDs())
        parameters.removeParameterListener (id, this);
}

//==============================================================================
const juce::String QMSubravaBassBoosterAudioProcessor::getName() const { return "QM Subrava Bass Booster"; }
double QMSubravaBassBoosterAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool QMSubravaBassBoosterAudioProcessor::acceptsMidi() const { return false; }
bool QMSubravaBassBoosterAudioProcessor::producesMidi() const { return false; }
bool QMSubravaBassBoosterAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* QMSubravaBassBoosterAudioProcessor::createEditor()
{
    return new QMSubravaBassBoosterAudioProcessorEditor (*this, parameters);
}

bool QMSubravaBassBoosterAudioProcessor::hasEditor() const { return true; }
int QMSubravaBassBoosterAudioProcessor::getNumPrograms() { return 1; }
int QMSubravaBassBoosterAudioProcessor::getCurrentProgram() { return 0; }
void QMSubravaBassBoosterAudioProcessor::setCurrentProgram (int) {}
const juce::String QMSubravaBassBoosterAudioProcessor::getProgramName (int) { return {}; }
void QMSubravaBassBoosterAudioProcessor::changeProgramName (int, const juce::String&) {}

bool QMSubravaBassBoosterAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();

    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == out;
}

//==============================================================================
void QMSubravaBassBoosterAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = parameters.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void QMSubravaBassBoosterAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto tree = subrava::readParameterState (data, sizeInBytes, parameters.state.getType());

    if (! tree.isValid())
        return;

    try
    {
        parameters.replaceState (tree);
        subrava::reportRestoredValuesToHost (*this);
        updateParameters();
    }
    catch (...)
    {
        // A module that fails to rebuild keeps what it had; the restore of the values stands.
    }
}

//==============================================================================
template <typename Function>
void QMSubravaBassBoosterAudioProcessor::forEachFxModule (Function&& f)
{
    f (wobblerModule);
    f (rumblerModule);
    f (shakerModule);
    f (enhanceModule);
    f (phasedModule);
    f (warmthModule);
    f (balanceModule);
    f (toneModule);
    f (exciteModule);
    f (bitcrushModule);
    f (degradeModule);
    f (tapeModule);
    f (oddSatModule);
    f (evenSatModule);
    f (widthModule);
    f (loPassModule);
    f (loShelfModule);
    f (loBandModule);
    f (fetCompModule);
    f (optoCompModule);
    f (limitModule);
}

template <typename Function>
void QMSubravaBassBoosterAudioProcessor::forEachModule (Function&& f)
{
    f (bassStackModule);
    f (subEngineModule);
    forEachFxModule (f);
}

template <typename Module>
void QMSubravaBassBoosterAudioProcessor::addModuleRoutes (Module& module, const juce::String& inID,
                                                          const juce::String& outID, const juce::String& moduleMixID,
                                                          std::vector<Route> specific,
                                                          const juce::String& moduleQualityID,
                                                          const juce::String* monoSplitID)
{
    auto* m = &module;
    routes.push_back ({ &inID, [m] (float v) { m->inputGainDb = decibels (v); }, {} });
    routes.push_back ({ &outID, [m] (float v) { m->outputGainDb = decibels (v); }, {} });
    routes.push_back ({ &moduleMixID, [m] (float v) { m->mix = fraction (v); }, {} });

    for (auto& route : specific)
        routes.push_back (std::move (route));

    if constexpr (std::is_same_v<Module, subrava::dsp::BassStackModule>)
        routes.push_back ({ &moduleQualityID, [this] (float v) { requestBassStackQuality (toIndex (v), false); }, {} });
    else
        routes.push_back ({ &moduleQualityID, [m] (float v) { m->quality = toIndex (v); }, {} });

    if (monoSplitID != nullptr)
    {
        if constexpr (! std::is_same_v<Module, subrava::dsp::BassStackModule> && ! std::is_same_v<Module, subrava::dsp::SubEngineModule>)
            routes.push_back ({ monoSplitID, [m] (float v) { m->monoSplit = isOn (v); }, {} });
    }
}

void QMSubravaBassBoosterAudioProcessor::buildRoutes()
{
    auto unchanged = [] (auto* field) { return [field] (float v) { *field = v; }; };
    auto limited = [] (auto* field, float lo, float hi) { return [field, lo, hi] (float v) { *field = juce::jlimit (lo, hi, v); }; };
    auto noEffect = [] (float) {};

    routes.push_back ({ &pageNumID, noEffect, {} });
    routes.push_back ({ &inputID, [this] (float v) { inputGainDb = decibels (v); }, {} });
    routes.push_back ({ &outputID, [this] (float v) { outputGainDb = decibels (v); }, {} });
    routes.push_back ({ &mixID, [this] (float v) { mixAmount = fraction (v); }, {} });
    routes.push_back ({ &oversampleID,
                        [this] (float v) { requestOversampling (toIndex (v)); },
                        [this] (float v) { oversampleIndex = supportedOrder (toIndex (v)); } });
    routes.push_back ({ &phaseID, [this] (float v) { phaseDegrees = isOn (v) ? 180.0f : 0.0f; }, {} });
    routes.push_back ({ &analogID, [this] (float v) { analogEnabled = isOn (v); }, {} });
    routes.push_back ({ &bypassID, [this] (float v) { bypassed = isOn (v); }, {} });
    routes.push_back ({ &qualityID,
                        [this] (float v) {
                            const int q = toIndex (v);
                            subEngineModule.quality = q;
                            forEachFxModule ([q] (auto& m) { m.quality = q; });
                            requestBassStackQuality (q, true);
                        },
                        noEffect });
    routes.push_back ({ &monoFreqID, [this] (float v) { forEachFxModule ([v] (auto& m) { m.setMonoSplitCutoff ((double) v); }); }, {} });

    auto& bs = bassStackModule;
    addModuleRoutes (bs, bassStackInID, bassStackOutID, bassStackMixID,
                     { { &bassStackOctID, unchanged (&bs.octave), {} } },
                     bassStackQualityID, nullptr);
    routes.push_back ({ &bassStackSoloID, [&bs] (float v) { bs.solo = isOn (v); }, {} });

    auto& se = subEngineModule;
    addModuleRoutes (se, subEngineInID, subEngineOutID, subEngineMixID,
                     { { &subEngineSpdID, limited (&se.glideMs, 5.0f, 200.0f), {} },
                       { &subEngineWaveID, [&se] (float v) { se.wave = toIndex (v); }, {} } },
                     subEngineQualityID, nullptr);
    routes.push_back ({ &subEngineSoloID, [&se] (float v) { se.solo = isOn (v); }, {} });

    addModuleRoutes (wobblerModule, wobblerInID, wobblerOutID, wobblerMixID,
                     { { &wobblerRateID, limited (&wobblerModule.rate, 0.02f, 20.0f), {} },
                       { &wobblerDepthID, unchanged (&wobblerModule.depth), {} } },
                     wobblerQualityID, &wobblerMonoSplitID);
    addModuleRoutes (rumblerModule, rumblerInID, rumblerOutID, rumblerMixID,
                     { { &rumblerRateID, limited (&rumblerModule.rate, 0.02f, 20.0f), {} },
                       { &rumblerDepthID, unchanged (&rumblerModule.depth), {} } },
                     rumblerQualityID, &rumblerMonoSplitID);
    addModuleRoutes (shakerModule, shakerInID, shakerOutID, shakerMixID,
                     { { &shakerRateID, limited (&shakerModule.rate, 0.02f, 20.0f), {} },
                       { &shakerDepthID, unchanged (&shakerModule.depth), {} } },
                     shakerQualityID, &shakerMonoSplitID);
    addModuleRoutes (enhanceModule, enhanceInID, enhanceOutID, enhanceMixID,
                     { { &enhanceFreqID, unchanged (&enhanceModule.frequency), {} },
                       { &enhanceGainID, unchanged (&enhanceModule.gain), {} } },
                     enhanceQualityID, &enhanceMonoSplitID);
    addModuleRoutes (phasedModule, phasedInID, phasedOutID, phasedMixID,
                     { { &phasedAngleID, [this] (float v) { requestPhasedAngle (v); }, {} } },
                     phasedQualityID, &phasedMonoSplitID);
    addModuleRoutes (warmthModule, warmthInID, warmthOutID, warmthMixID,
                     { { &warmthPreID, unchanged (&warmthModule.pre), {} },
                       { &warmthDriveID, [this] (float v) { warmthModule.drive = v / 100.0f * 8.0f; }, {} } },
                     warmthQualityID, &warmthMonoSplitID);
    addModuleRoutes (balanceModule, balanceInID, balanceOutID, balanceMixID,
                     { { &balanceLvlID, limited (&balanceModule.level, 0.0f, 100.0f), {} } },
                     balanceQualityID, &balanceMonoSplitID);
    addModuleRoutes (toneModule, toneInID, toneOutID, toneMixID,
                     { { &toneLvlID, limited (&toneModule.level, 0.0f, 100.0f), {} } },
                     toneQualityID, &toneMonoSplitID);
    addModuleRoutes (exciteModule, exciteInID, exciteOutID, exciteMixID,
                     { { &exciteLvlID, limited (&exciteModule.level, 0.0f, 100.0f), {} } },
                     exciteQualityID, &exciteMonoSplitID);
    addModuleRoutes (bitcrushModule, bitCrushInID, bitCrushOutID, bitCrushMixID,
                     { { &bitCrushBitID, limited (&bitcrushModule.bits, 2.0f, 16.0f), {} } },
                     bitCrushQualityID, &bitCrushMonoSplitID);
    addModuleRoutes (degradeModule, degradeInID, degradeOutID, degradeMixID,
                     { { &degradeSRID, unchanged (&degradeModule.sampleRatePercent), {} } },
                     degradeQualityID, &degradeMonoSplitID);
    addModuleRoutes (tapeModule, tapeInID, tapeOutID, tapeMixID,
                     { { &tapeAmtID, [this] (float v) { tapeModule.setAmt (v); }, {} },
                       { &tapeSaturationID, unchanged (&tapeModule.saturation), {} },
                       { &tapeHissID, [this] (float v) { tapeModule.hiss = v / 100.0f * 40.0f; }, {} } },
                     tapeQualityID, &tapeMonoSplitID);
    addModuleRoutes (oddSatModule, oddSatInID, oddSatOutID, oddSatMixID,
                     { { &oddSatGainID, unchanged (&oddSatModule.gain), {} } },
                     oddSatQualityID, &oddSatMonoSplitID);
    addModuleRoutes (evenSatModule, evenSatInID, evenSatOutID, evenSatMixID,
                     { { &evenSatGainID, unchanged (&evenSatModule.gain), {} } },
                     evenSatQualityID, &evenSatMonoSplitID);
    addModuleRoutes (widthModule, widthInID, widthOutID, widthMixID,
                     { { &widthAmtID, limited (&widthModule.amount, 0.0f, 100.0f), {} } },
                     widthQualityID, &widthMonoSplitID);
    addModuleRoutes (loPassModule, loPassInID, loPassOutID, loPassMixID,
                     { { &loPassFreqID, unchanged (&loPassModule.frequency), {} } },
                     loPassQualityID, &loPassMonoSplitID);
    addModuleRoutes (loShelfModule, loShelfInID, loShelfOutID, loShelfMixID,
                     { { &loShelfFreqID, unchanged (&loShelfModule.frequency), {} },
                       { &loShelfGainID, unchanged (&loShelfModule.gain), {} } },
                     loShelfQualityID, &loShelfMonoSplitID);
    addModuleRoutes (loBandModule, loBandInID, loBandOutID, loBandMixID,
                     { { &loBandFreqID, unchanged (&loBandModule.frequency), {} },
                       { &loBandGainID, unchanged (&loBandModule.gain), {} } },
                     loBandQualityID, &loBandMonoSplitID);
    addModuleRoutes (fetCompModule, fetCompInID, fetCompOutID, fetCompMixID,
                     { { &fetCompThrsID, [this] (float v) { fetCompModule.threshold = toIndex (v); }, {} },
                       { &fetCompAttID, unchanged (&fetCompModule.attack), {} },
                       { &fetCompRlsID, unchanged (&fetCompModule.release), {} },
                       { &fetCompRatioID, [this] (float v) { fetCompModule.ratio = toIndex (v); }, {} } },
                     fetCompQualityID, &fetCompMonoSplitID);
    addModuleRoutes (optoCompModule, optoCompInID, optoCompOutID, optoCompMixID,
                     { { &optoCompPeakID, limited (&optoCompModule.peak, 40.0f, 100.0f), {} } },
                     optoCompQualityID, &optoCompMonoSplitID);
    addModuleRoutes (limitModule, limitInID, limitOutID, limitMixID,
                     { { &limitThrsID, unchanged (&limitModule.threshold), {} },
                       { &limitRlsID, unchanged (&limitModule.release), {} } },
                     limitQualityID, &limitMonoSplitID);

    routeIndex.reserve (routes.size());

    for (size_t i = 0; i < routes.size(); ++i)
    {
        auto& route = routes[i];
        route.raw = parameters.getRawParameterValue (*route.id);
        jassert (route.raw != nullptr);

        if (! route.onUpdate)
            route.onUpdate = route.onChange;

        routeIndex.emplace (*route.id, i);
    }
}

void QMSubravaBassBoosterAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // A value that is not a number never reaches the engine; it keeps its last value.
    if (! std::isfinite (newValue))
        return;

    const auto found = routeIndex.find (parameterID);

    if (found == routeIndex.end())
        return;

    try
    {
        routes[found->second].onChange (newValue);
    }
    catch (...)
    {
        // The module keeps working with what it had.
    }
}

void QMSubravaBassBoosterAudioProcessor::updateParameters()
{
    for (const auto& route : routes)
    {
        const float value = route.raw != nullptr ? route.raw->load() : 0.0f;

        if (! std::isfinite (value))
            continue;

        try
        {
            route.onUpdate (value);
        }
        catch (...)
        {
            // As in parameterChanged: the failing destination keeps its value, the others go on.
        }
    }
}

//==============================================================================
int QMSubravaBassBoosterAudioProcessor::supportedOrder (int requestedOrder) const noexcept
{
    int order = juce::jlimit (0, maxOrder, requestedOrder);

    while (order > 0 && sampleRate * (double) (1 << order) > maxWorkingRate)
        --order;

    return order;
}

bool QMSubravaBassBoosterAudioProcessor::mayRebuildOnThisThread() const
{
    return engineWorkDepth > 0 || juce::MessageManager::existsAndIsCurrentThread()
           || (deferredTasks != nullptr && deferredTasks->isThisThread());
}

template <typename Value, typename Apply>
void QMSubravaBassBoosterAudioProcessor::rebuildOrHandOver (Value value, std::atomic<Value>& pendingSlot, Apply&& apply)
{
    if (mayRebuildOnThisThread())
    {
        EngineWork work (rebuildLock);
        apply (value);
        return;
    }

    // Only atomics on this path: it may be the audio thread. The latest value wins.
    if (deferredTasks == nullptr)
        return;

    pendingSlot.store (value);
    outstandingRequests.fetch_add (1);
    deferredTasks->request();
}

void QMSubravaBassBoosterAudioProcessor::requestOversampling (int order)
{
    rebuildOrHandOver (order, pendingOversampleOrder, [this] (int o) { changeOversampling (o); });
}

void QMSubravaBassBoosterAudioProcessor::requestBassStackQuality (int q, bool notifyHost)
{
    if (notifyHost && ! mayRebuildOnThisThread())
        pendingHostDisplayUpdate.store (true);

    rebuildOrHandOver (q, pendingBassStackQuality, [this, notifyHost] (int quality) {
        applyBassStackQuality (quality);

        if (notifyHost)
            updateHostDisplay();
    });
}

void QMSubravaBassBoosterAudioProcessor::requestPhasedAngle (float degrees)
{
    // The phase-rotation graph is plain data that preparation rebuilds, so its angle is only
    // written by a thread that may rebuild the engine.
    rebuildOrHandOver (degrees, pendingPhasedAngle, [this] (float d) { phasedModule.setAngleDegrees (d); });
}

void QMSubravaBassBoosterAudioProcessor::applyPendingEngineChanges()
{
    const int handled = outstandingRequests.load();

    {
        EngineWork work (rebuildLock);

        try
        {
            if (const int order = pendingOversampleOrder.exchange (-1); order >= 0)
                changeOversampling (order);

            if (const int q = pendingBassStackQuality.exchange (-1); q >= 0)
                applyBassStackQuality (q);

            if (const float degrees = pendingPhasedAngle.exchange (noPendingAngle); ! std::isnan (degrees))
                phasedModule.setAngleDegrees (degrees);
        }
        catch (...)
        {
        }

        if (pendingHostDisplayUpdate.exchange (false))
            updateHostDisplay();
    }

    outstandingRequests.fetch_sub (handled);
}

bool QMSubravaBassBoosterAudioProcessor::hasPendingEngineChanges() const noexcept
{
    return outstandingRequests.load() > 0;
}

//==============================================================================
void QMSubravaBassBoosterAudioProcessor::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    EngineWork work (rebuildLock);

    sampleRate = newSampleRate;
    preparedChannels = juce::jmax (1, getTotalNumInputChannels(), getTotalNumOutputChannels());
    preparedBlockSize = juce::jmax (1, maximumBlockSize);
    const int channels = preparedChannels;
    const int block = preparedBlockSize;

    auto fit = [channels] (juce::AudioBuffer<float>& buffer, int samples) {
        if (buffer.getNumChannels() != channels || buffer.getNumSamples() != samples)
            buffer.setSize (channels, samples);

        buffer.clear();
    };

    fit (dryBuffer, block);
    fit (delayedDryBuffer, block << maxOrder);
    fit (bassStackBuffer, block << maxOrder);
    fit (subEngineBuffer, block << maxOrder);
    analysisMonoBuffer.setSize (1, block);

    humPhaseIncrement = 50.0f / (float) sampleRate;

    const int order = supportedOrder (toIndex (parameters.getRawParameterValue (oversampleID)->load()));
    subEngineModule.oversamplingFactor = order > 0 ? 1 << order : 1;

    const bool sameOversampler = oversampler != nullptr && oversamplingOrder == order
                                 && oversamplerChannels == channels;

    if (! sameOversampler)
    {
        oversamplingOrder = order;
        oversamplerChannels = channels;
        oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
            (size_t) channels, (size_t) order,
            order > 0 ? juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple
                      : juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
            true, false);
    }

    oversampler->initProcessing ((size_t) block);
    oversampler->reset();
    activeOrder = order;

    prepareModules();

    forEachFxModule ([v = (double) parameters.getRawParameterValue (monoFreqID)->load()] (auto& m) { m.setMonoSplitCutoff (v); });

    const int q = toIndex (parameters.getRawParameterValue (qualityID)->load());

    try
    {
        applyBassStackQuality (q);
    }
    catch (...)
    {
    }

    subEngineModule.quality = q;
    forEachFxModule ([q] (auto& m) { m.quality = q; });

    updateParameters();
}

void QMSubravaBassBoosterAudioProcessor::prepareModules()
{
    const juce::dsp::ProcessSpec spec { sampleRate * (double) (1 << activeOrder),
                                        (juce::uint32) (preparedBlockSize << activeOrder),
                                        (juce::uint32) preparedChannels };
    auto moduleSpec = spec;

    dryDelay.prepare (spec);
    subEngineDelay.prepare (spec);
    forEachModule ([&moduleSpec] (auto& m) { m.prepare (moduleSpec); });

    dryDelay.reset();
    subEngineDelay.reset();
    forEachModule ([] (auto& m) { m.reset(); });

    alignToBassStackLatency();
}

void QMSubravaBassBoosterAudioProcessor::alignToBassStackLatency()
{
    const int bassLatency = juce::jmax (0, (int) bassStackModule.latencySamples);

    for (auto* delay : { &dryDelay, &subEngineDelay })
    {
        delay->setMaximumDelayInSamples (2 * bassLatency);
        delay->setDelay ((float) bassLatency);
    }

    const int reported = activeOrder > 0 && oversampler != nullptr
                             ? bassLatency / (1 << activeOrder) + (int) oversampler->getLatencyInSamples()
                             : bassLatency;

    latencyDelay.prepare (preparedChannels, reported);
    latencyDelay.setDelay (reported);
    setLatencySamples (reported);
}

void QMSubravaBassBoosterAudioProcessor::releaseResources()
{
    EngineWork work (rebuildLock);

    for (auto* buffer : { &dryBuffer, &delayedDryBuffer, &bassStackBuffer, &subEngineBuffer })
        if (buffer->getNumChannels() != 0 || buffer->getNumSamples() != 0)
            buffer->setSize (0, 0);

    preparedBlockSize = 0;

    dryDelay.reset();
    subEngineDelay.reset();
    latencyDelay.reset();
    forEachModule ([] (auto& m) { m.reset(); });
}

void QMSubravaBassBoosterAudioProcessor::changeOversampling (int requestedOrder)
{
    EngineWork work (rebuildLock);
    ProcessingSuspension suspension (*this, suspensionDepth);

    const int order = supportedOrder (requestedOrder);
    oversampleIndex = order;
    subEngineModule.oversamplingFactor = order > 0 ? 1 << order : 1;

    if (oversampler != nullptr)
    {
        oversampler->reset();
        oversampler.reset();
    }

    oversamplingOrder = order > 0 ? order : -1;

    if (order > 0)
    {
        oversamplerChannels = juce::jmax (1, preparedChannels);
        oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
            (size_t) oversamplerChannels, (size_t) order,
            juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    }

    activeOrder = order;

    // Before the host's first preparation there is nothing to prepare: that preparation builds the
    // engine at the real rate and block size.
    if (preparedBlockSize > 0)
    {
        if (oversampler != nullptr)
        {
            oversampler->initProcessing ((size_t) preparedBlockSize);
            oversampler->reset();
        }

        prepareModules();
        updateParameters();
    }

    for (auto* buffer : { &dryBuffer, &delayedDryBuffer, &bassStackBuffer, &subEngineBuffer })
        buffer->clear();

    for (auto& ring : bassStackModule.scopeBuffers)
        subrava::dsp::clearScope (ring, bassStackModule.scopeWriteIndex);

    subrava::dsp::clearScope (subEngineModule.scopeBuffer, subEngineModule.scopeWriteIndex);
}

void QMSubravaBassBoosterAudioProcessor::applyBassStackQuality (int q)
{
    EngineWork work (rebuildLock);

    // The bass stack builds its new pitch shifters while blocks go on and keeps the audio thread out
    // only for the swap itself, so processing is suspended only if the layers must be re-aligned.
    const int latencyBefore = (int) bassStackModule.latencySamples;
    bassStackModule.setQuality (q);

    // The three layers stay aligned and the host keeps compensating the real delay.
    if ((int) bassStackModule.latencySamples != latencyBefore && preparedBlockSize > 0)
    {
        ProcessingSuspension suspension (*this, suspensionDepth);
        alignToBassStackLatency();
    }
}

//==============================================================================
void QMSubravaBassBoosterAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    forEachPiece (buffer, [this] (juce::AudioBuffer<float>& piece, int channels) {
        replaceNonFinite (piece, channels);
        latencyDelay.process (piece, channels);
    });
}

void QMSubravaBassBoosterAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    if (bypassed.load())
    {
        processBlockBypassed (buffer, midi);
        return;
    }

    juce::ScopedNoDenormals noDenormals;

    // An empty block still counts as a block for the meters.
    if (buffer.getNumSamples() == 0)
    {
        measureLevels (buffer, inputLevels);
        measureLevels (buffer, outputLevels);
        return;
    }

    forEachPiece (buffer, [this] (juce::AudioBuffer<float>& piece, int channels) { processChunk (piece, channels); });
}

template <typename Function>
void QMSubravaBassBoosterAudioProcessor::forEachPiece (juce::AudioBuffer<float>& buffer, Function&& process)
{
    const int totalChannels = buffer.getNumChannels();
    const int numSamples = buffer.getNumSamples();

    if (preparedBlockSize <= 0)
    {
        buffer.clear();
        return;
    }

    // Channels beyond the prepared ones have no engine state behind them.
    const int channels = juce::jmin (totalChannels, preparedChannels);

    for (int c = channels; c < totalChannels; ++c)
        buffer.clear (c, 0, numSamples);

    // Longer blocks than the host announced are processed in pieces the engine was prepared for.
    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), channels, start,
                                        juce::jmin (preparedBlockSize, numSamples - start));
        process (piece, channels);
    }
}

void QMSubravaBassBoosterAudioProcessor::processChunk (juce::AudioBuffer<float>& buffer, int channels)
{
    const int n = buffer.getNumSamples();

    const float inGainDb = inputGainDb.load();
    const float outGainDb = outputGainDb.load();
    const float mixValue = mixAmount.load();
    const float phase = phaseDegrees.load();
    const bool analogOn = analogEnabled.load();
    const bool bassSolo = bassStackModule.solo.load();
    const bool subSolo = subEngineModule.solo.load();

    replaceNonFinite (buffer, channels);

    // The dry signal for the final mix, delayed by the latency the host compensates so that it
    // stays in time with the processed signal.
    for (int c = 0; c < channels; ++c)
        dryBuffer.copyFrom (c, 0, buffer, c, 0, n);

    juce::AudioBuffer<float> dry (dryBuffer.getArrayOfWritePointers(), channels, n);
    latencyDelay.process (dry, channels);

    buffer.applyGain (subrava::dsp::decibelsToGain (inGainDb));

    analyseSpectrum (buffer, inputFFT, inputFftData, inputWindow, inputFifoIndex, inputSpectrumDb, inputSpectrumReady);
    measureLevels (buffer, inputLevels);

    if (activeOrder > 0 && oversampler != nullptr)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        auto up = oversampler->processSamplesUp (block);

        for (int c = 0; c < channels; ++c)
            workingChannels[(size_t) c] = up.getChannelPointer ((size_t) c);

        juce::AudioBuffer<float> working (workingChannels.data(), channels, (int) up.getNumSamples());
        runPaths (working, channels, bassSolo, subSolo);
        oversampler->processSamplesDown (block);
    }
    else
    {
        runPaths (buffer, channels, bassSolo, subSolo);
    }

    if (std::abs (phase) > 0.005f)
        buffer.applyGain (std::cos (phase * 3.1415927f / 180.0f));

    for (int c = 0; c < channels; ++c)
    {
        auto* out = buffer.getWritePointer (c);
        juce::FloatVectorOperations::multiply (out, mixValue, n);
        juce::FloatVectorOperations::addWithMultiply (out, dryBuffer.getReadPointer (c), 1.0f - mixValue, n);
    }

    if (analogOn)
        addAnalogLayer (buffer);

    buffer.applyGain (subrava::dsp::decibelsToGain (outGainDb));

    measureLevels (buffer, outputLevels);
    analyseSpectrum (buffer, outputFFT, outputFftData, outputWindow, outputFifoIndex, outputSpectrumDb, outputSpectrumReady);

    hardClip (buffer, channels);
}

void QMSubravaBassBoosterAudioProcessor::runPaths (juce::AudioBuffer<float>& working, int channels, bool bassSolo, bool subSolo)
{
    const int length = working.getNumSamples();

    // Views over the scratch buffers, which were sized for the largest working block.
    juce::AudioBuffer<float> delayed (delayedDryBuffer.getArrayOfWritePointers(), channels, length);
    juce::AudioBuffer<float> bass (bassStackBuffer.getArrayOfWritePointers(), channels, length);
    juce::AudioBuffer<float> sub (subEngineBuffer.getArrayOfWritePointers(), channels, length);

    for (int c = 0; c < channels; ++c)
    {
        delayed.copyFrom (c, 0, working, c, 0, length);
        bass.copyFrom (c, 0, working, c, 0, length);
        sub.copyFrom (c, 0, working, c, 0, length);
    }

    runDelay (dryDelay, delayed, channels, length);

    if (bassStackModule.mix.load() > moduleGate)
        bassStackModule.process (bass);
    else
        bass.clear();

    runDelay (subEngineDelay, sub, channels, length);

    if (subEngineModule.mix.load() > moduleGate)
        subEngineModule.process (sub);
    else
        sub.clear();

    for (int c = 0; c < channels; ++c)
    {
        if (bassSolo || subSolo)
        {
            working.clear (c, 0, length);

            if (bassSolo)
                working.addFrom (c, 0, bass, c, 0, length);

            if (subSolo)
                working.addFrom (c, 0, sub, c, 0, length);
        }
        else
        {
            working.copyFrom (c, 0, delayed, c, 0, length);
            working.addFrom (c, 0, bass, c, 0, length);
            working.addFrom (c, 0, sub, c, 0, length);
        }
    }

    if (wobblerModule.mix.load() > moduleGate)
        wobblerModule.process (working);

    if (rumblerModule.mix.load() > moduleGate)
        rumblerModule.process (working);

    if (shakerModule.mix.load() > moduleGate)
        shakerModule.process (working);
}

//==============================================================================
void QMSubravaBassBoosterAudioProcessor::measureLevels (const juce::AudioBuffer<float>& buffer,
                                                        std::array<std::atomic<float>, 2>& levels)
{
    const int n = buffer.getNumSamples();

    for (int c = 0; c < juce::jmin (buffer.getNumChannels(), 2); ++c)
    {
        double sum = 0.0;

        if (n > 0 && ! buffer.hasBeenCleared())
            for (auto *x = buffer.getReadPointer (c), *end = x + n; x != end; ++x)
                sum += (double) (*x * *x);

        levels[(size_t) c].store (n > 0 ? (float) std::sqrt (sum / (double) n) : 0.0f);
    }
}

void QMSubravaBassBoosterAudioProcessor::analyseSpectrum (const juce::AudioBuffer<float>& buffer, juce::dsp::FFT& fft,
                                                          float* fftData, const float* window, int& fifoIndex,
                                                          float* spectrumDb, bool& ready)
{
    const int channels = buffer.getNumChannels();
    const int n = buffer.getNumSamples();

    if (channels == 0)
        return;

    auto* mono = analysisMonoBuffer.getWritePointer (0);
    const float scale = 1.0f / (float) channels;

    if (buffer.hasBeenCleared())
        juce::FloatVectorOperations::clear (mono, n);
    else
    {
        juce::FloatVectorOperations::copyWithMultiply (mono, buffer.getReadPointer (0), scale, n);

        for (int c = 1; c < channels; ++c)
            juce::FloatVectorOperations::addWithMultiply (mono, buffer.getReadPointer (c), scale, n);
    }

    for (int i = 0; i < n; ++i)
    {
        fftData[fifoIndex] = mono[i] * window[fifoIndex];

        if (++fifoIndex < fftSize)
            continue;

        // The complex transform: with FFTW behind juce::dsp::FFT, the real-only one allocates a
        // scratch buffer on every call.
        for (int j = 0; j < fftSize; ++j)
            spectrumIn[(size_t) j] = { fftData[j], 0.0f };

        fft.perform (spectrumIn.data(), spectrumOut.data(), false);

        const juce::SpinLock::ScopedLockType lock (spectrumLock);

        for (int k = 0; k < spectrumBins; ++k)
            spectrumDb[k] = juce::jmax (-100.0f, 20.0f * std::log10 (juce::jmax (std::abs (spectrumOut[(size_t) k]), 0.00001f)));

        ready = true;

        // The next frame starts half-way with silence in its first half.
        std::fill (fftData, fftData + 2 * fftSize, 0.0f);
        fifoIndex = fftSize / 2;
    }
}

void QMSubravaBassBoosterAudioProcessor::addAnalogLayer (juce::AudioBuffer<float>& buffer)
{
    const int n = buffer.getNumSamples();
    float phase = humPhase;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        phase = humPhase;
        auto& pink = analogNoise[(size_t) (c % 2)];
        auto* data = buffer.getWritePointer (c);

        for (int i = 0; i < n; ++i)
        {
            const float hum = std::sin ((phase + phase) * 3.1415927f) * 0.00035481335f;
            const float pinkValue = pink.getNextSample();
            const float white = analogRandom.nextFloat();
            const float x = hum + (white * 0.000079432844f + pinkValue * 0.00035481335f);
            data[i] += 0.4466836f * juce::dsp::FastMathApproximations::tanh (x);

            phase += humPhaseIncrement;

            if (phase > 1.0f)
                phase -= 1.0f;
        }
    }

    humPhase = phase;
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QMSubravaBassBoosterAudioProcessor();
}
