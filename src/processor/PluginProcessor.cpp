#include "processor/PluginProcessor.h"

#include "editor/PluginEditor.h"
#include "processor/HostState.h"
#include "processor/Parameters.h"

namespace
{
int indexOf (std::atomic<float>* rawValue) { return (int) rawValue->load(); }
} // namespace

//==============================================================================
QMSubravaBassBoosterAudioProcessor::QMSubravaBassBoosterAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("In", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Out", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMS", createParameterLayout()),
      handOver (*this,
                { [this] (int order) { changeOversampling (order); },
                  [this] (int quality) { applyBassStackQuality (quality); },
                  [this] (float degrees) { phasedModule.setAngleDegrees (degrees); },
                  [this] { updateHostDisplay(); } })
{
    for (const auto& id : allParameterIDs())
        parameters.addParameterListener (id, this);

    bassStackModule.onLatencyChanged = [this] { updateHostDisplay(); };

    {
        // No other thread can reach the engine yet, so the constructor builds it directly. The
        // listeners are registered first: a change arriving meanwhile would take a parameter's
        // listener lock before the engine lock, and no thread may take them the other way round.
        subrava::RebuildHandOver::EngineWork work (handOver);
        updateParameters();
    }

    handOver.startBackgroundThread();
}

QMSubravaBassBoosterAudioProcessor::~QMSubravaBassBoosterAudioProcessor()
{
    handOver.stopBackgroundThread();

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
void QMSubravaBassBoosterAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    routing.route (parameterID, newValue);
}

void QMSubravaBassBoosterAudioProcessor::updateParameters()
{
    routing.routeAll();
}

bool QMSubravaBassBoosterAudioProcessor::hasPendingEngineChanges() const noexcept
{
    return handOver.hasPendingChanges();
}

//==============================================================================
void QMSubravaBassBoosterAudioProcessor::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    subrava::RebuildHandOver::EngineWork work (handOver);

    sampleRate = newSampleRate;
    const int channels = juce::jmax (1, getTotalNumInputChannels(), getTotalNumOutputChannels());
    const int block = juce::jmax (1, maximumBlockSize);

    signalPath.prepare (channels, block);
    inputAnalyser.prepare (block);
    outputAnalyser.prepare (block);
    analogLayer.prepare (sampleRate);

    const int order = subrava::SignalPath::supportedOrder (indexOf (parameters.getRawParameterValue (oversampleID)), sampleRate);
    subEngineModule.oversamplingFactor = bassStackModule.oversamplingFactor = order > 0 ? 1 << order : 1;
    signalPath.prepareOversampler (order);

    prepareModules();

    forEachFxModule ([v = (double) parameters.getRawParameterValue (monoFreqID)->load()] (auto& m) { m.setMonoSplitCutoff (v); });

    // The global quality first; updateParameters then gives each module its own.
    const int q = indexOf (parameters.getRawParameterValue (qualityID));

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

void QMSubravaBassBoosterAudioProcessor::releaseResources()
{
    subrava::RebuildHandOver::EngineWork work (handOver);

    signalPath.release();
    forEachModule ([] (auto& m) { m.reset(); });
    bassStackModule.release();
}

// Every module and the alignment prepared for the working rate, then reset, then the layers aligned to
// the bass stack's latency, which the host is told.
void QMSubravaBassBoosterAudioProcessor::prepareModules()
{
    auto spec = signalPath.workingSpec (sampleRate);

    signalPath.prepareAlignment (spec);
    forEachModule ([&spec] (auto& m) { m.prepare (spec); });
    forEachModule ([] (auto& m) { m.reset(); });

    setLatencySamples (signalPath.alignTo (bassStackModule.latencySamples));
}

void QMSubravaBassBoosterAudioProcessor::changeOversampling (int requestedOrder)
{
    subrava::RebuildHandOver::EngineWork work (handOver);

    const int order = subrava::SignalPath::supportedOrder (requestedOrder, sampleRate);

    // JUCE reports a parameter's first change even when its value stays, and hosts resend values they
    // already set before preparing: a factor the prepared engine already runs at needs no rebuild, and
    // one would silence the output while it runs.
    if (signalPath.isPrepared() && order == signalPath.activeOversamplingOrder())
    {
        oversampleIndex = order;
        return;
    }

    subrava::RebuildHandOver::ProcessingSuspension suspension (handOver);
    oversampleIndex = order;
    subEngineModule.oversamplingFactor = bassStackModule.oversamplingFactor = order > 0 ? 1 << order : 1;
    signalPath.rebuildOversampler (order);

    // Before the host's first preparation there is nothing to prepare: that preparation builds the
    // engine at the real rate and block size.
    if (signalPath.isPrepared())
    {
        prepareModules();
        updateParameters();
    }

    signalPath.clearScratchBuffers();

    for (auto& ring : bassStackModule.scopeBuffers)
        subrava::dsp::clearScope (ring, bassStackModule.scopeWriteIndex);

    subrava::dsp::clearScope (subEngineModule.scopeBuffer, subEngineModule.scopeWriteIndex);
}

void QMSubravaBassBoosterAudioProcessor::applyBassStackQuality (int quality)
{
    subrava::RebuildHandOver::EngineWork work (handOver);

    // The bass stack builds its new pitch shifters while blocks go on and keeps the audio thread out
    // only for the swap itself, so processing is suspended only if the layers must be re-aligned.
    const int latencyBefore = (int) bassStackModule.latencySamples;
    bassStackModule.setQuality (quality);

    // The three layers stay aligned and the host keeps compensating the real delay.
    if ((int) bassStackModule.latencySamples != latencyBefore && signalPath.isPrepared())
    {
        subrava::RebuildHandOver::ProcessingSuspension suspension (handOver);
        setLatencySamples (signalPath.alignTo (bassStackModule.latencySamples));
    }
}

//==============================================================================
subrava::SignalPath::BlockSettings QMSubravaBassBoosterAudioProcessor::blockSettings() const noexcept
{
    return { inputGainDb.load(),
             outputGainDb.load(),
             mixAmount.load(),
             phaseDegrees.load(),
             analogEnabled.load(),
             bassStackModule.solo.load(),
             subEngineModule.solo.load() };
}

void QMSubravaBassBoosterAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The delay of the bypassed input follows the latency of the rebuilt engine, offline too.
    handOver.applyPendingChangesOffline();

    signalPath.processBypassed (buffer);
}

void QMSubravaBassBoosterAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Offline, a rebuild asked for before this block and not yet done runs now (see RebuildHandOver).
    handOver.applyPendingChangesOffline();

    // A host rendering faster than real time keeps the pitch shifters' work on its own thread.
    bassStackModule.renderingOffline = isNonRealtime();

    if (bypassed.load())
        signalPath.processBypassed (buffer);
    else
        signalPath.process (buffer, blockSettings());
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QMSubravaBassBoosterAudioProcessor();
}
