#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/Balance.h"
#include "dsp/BassStack.h"
#include "dsp/Bitcrush.h"
#include "dsp/BlockDelay.h"
#include "dsp/Degrade.h"
#include "dsp/Enhance.h"
#include "dsp/Even_Sat.h"
#include "dsp/Excite.h"
#include "dsp/FET_Comp.h"
#include "dsp/Limit.h"
#include "dsp/LoBand.h"
#include "dsp/LoPass.h"
#include "dsp/LoShelf.h"
#include "dsp/Odd_Sat.h"
#include "dsp/Opto_Comp.h"
#include "dsp/Phased.h"
#include "dsp/PinkNoise.h"
#include "dsp/Rumbler.h"
#include "dsp/Shaker.h"
#include "dsp/SubEngine.h"
#include "dsp/Tape.h"
#include "dsp/Tone.h"
#include "dsp/Warmth.h"
#include "dsp/Width.h"
#include "dsp/Wobbler.h"
#include "processor/DeferredTaskThread.h"

#include <array>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

class QMSubravaBassBoosterAudioProcessor : public juce::AudioProcessor,
                                           public juce::AudioProcessorValueTreeState::Listener
{
public:
    QMSubravaBassBoosterAudioProcessor();
    ~QMSubravaBassBoosterAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;
    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void*, int) override;
    bool isBusesLayoutSupported (const BusesLayout&) const override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // The host's own bypass: the input, delayed by the reported latency so the track keeps its timing.
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Pushes every parameter's current value into the engine.
    void updateParameters();

    // Rebuilds that were asked for on a thread that must not do them (see DeferredTaskThread) are
    // still waiting. Tests and offline hosts use it to know when the engine has settled.
    bool hasPendingEngineChanges() const noexcept;

    //==============================================================================
    juce::AudioProcessorValueTreeState parameters;

    double sampleRate = 44100.0;

    juce::AudioBuffer<float> dryBuffer;
    juce::AudioBuffer<float> delayedDryBuffer;
    juce::AudioBuffer<float> bassStackBuffer;
    juce::AudioBuffer<float> subEngineBuffer;

    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    int oversamplingOrder = -1;

    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<float> mixAmount { 1.0f };
    std::atomic<int> oversampleIndex { 0 };
    std::atomic<float> phaseDegrees { 0.0f };
    std::atomic<bool> analogEnabled { false };
    std::atomic<bool> bypassed { false };

    subrava::dsp::BassStackModule bassStackModule;
    subrava::dsp::SubEngineModule subEngineModule;
    subrava::dsp::WobblerModule wobblerModule;
    subrava::dsp::RumblerModule rumblerModule;
    subrava::dsp::ShakerModule shakerModule;
    subrava::dsp::EnhanceModule enhanceModule;
    subrava::dsp::PhasedModule phasedModule;
    subrava::dsp::WarmthModule warmthModule;
    subrava::dsp::BalanceModule balanceModule;
    subrava::dsp::ToneModule toneModule;
    subrava::dsp::ExciteModule exciteModule;
    subrava::dsp::BitcrushModule bitcrushModule;
    subrava::dsp::DegradeModule degradeModule;
    subrava::dsp::TapeModule tapeModule;
    subrava::dsp::OddSatModule oddSatModule;
    subrava::dsp::EvenSatModule evenSatModule;
    subrava::dsp::WidthModule widthModule;
    subrava::dsp::LoPassModule loPassModule;
    subrava::dsp::LoShelfModule loShelfModule;
    subrava::dsp::LoBandModule loBandModule;
    subrava::dsp::FETCompModule fetCompModule;
    subrava::dsp::OptoCompModule optoCompModule;
    subrava::dsp::LimitModule limitModule;

    using AlignmentDelay = juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>;
    AlignmentDelay dryDelay;
    AlignmentDelay subEngineDelay;

    std::array<std::atomic<float>, 2> inputLevels { { 0.0f, 0.0f } };
    std::array<std::atomic<float>, 2> outputLevels { { 0.0f, 0.0f } };

    std::array<PinkNoise, 2> analogNoise { { PinkNoise (12), PinkNoise (12) } };
    juce::Random analogRandom;
    float humPhase = 0.0f;
    float humPhaseIncrement = 0.0f;

    static constexpr int fftOrder = 11;
    static constexpr int fftSize = 1 << fftOrder;
    static constexpr int spectrumBins = fftSize / 2;

    juce::dsp::FFT inputFFT { fftOrder };
    juce::dsp::FFT outputFFT { fftOrder };
    float inputFftData[2 * fftSize];
    float outputFftData[2 * fftSize];
    float inputWindow[fftSize];
    float outputWindow[fftSize];
    int inputFifoIndex = 0;
    int outputFifoIndex = 0;
    float inputSpectrumDb[spectrumBins];
    float outputSpectrumDb[spectrumBins];
    juce::SpinLock spectrumLock;
    bool inputSpectrumReady = false;
    bool outputSpectrumReady = false;

private:
    //==============================================================================
    struct Route
    {
        const juce::String* id;
        std::function<void (float)> onChange;
        std::function<void (float)> onUpdate; // empty: the same as onChange
        std::atomic<float>* raw = nullptr;
    };

    struct StringHash
    {
        size_t operator() (const juce::String& s) const noexcept { return (size_t) s.hash(); }
    };

    void buildRoutes();
    template <typename Module>
    void addModuleRoutes (Module& module, const juce::String& inID, const juce::String& outID,
                          const juce::String& moduleMixID, std::vector<Route> specific,
                          const juce::String& moduleQualityID, const juce::String* monoSplitID);

    template <typename Function>
    void forEachModule (Function&& f);
    template <typename Function>
    void forEachFxModule (Function&& f);

    void prepareModules();
    template <typename Function>
    void forEachPiece (juce::AudioBuffer<float>& buffer, Function&& process);
    void processChunk (juce::AudioBuffer<float>& buffer, int numChannels);
    void runPaths (juce::AudioBuffer<float>& working, int numChannels, bool bassSolo, bool subSolo);
    void measureLevels (const juce::AudioBuffer<float>& buffer, std::array<std::atomic<float>, 2>& levels);
    void analyseSpectrum (const juce::AudioBuffer<float>& buffer, juce::dsp::FFT& fft, float* fftData,
                          const float* window, int& fifoIndex, float* spectrumDb, bool& ready);
    void addAnalogLayer (juce::AudioBuffer<float>& buffer);

    // Engine (re)building; all of it runs off the audio thread under rebuildLock.
    int supportedOrder (int requestedOrder) const noexcept;
    void prepareEngine (int order, bool buildFirOversampler);
    void alignToBassStackLatency();
    void changeOversampling (int requestedOrder);
    void applyBassStackQuality (int q);
    void applyPendingEngineChanges();
    bool mayRebuildOnThisThread() const;
    template <typename Value, typename Apply>
    void rebuildOrHandOver (Value value, std::atomic<Value>& pendingSlot, Apply&& apply);
    void requestOversampling (int order);
    void requestBassStackQuality (int q, bool notifyHost);
    void requestPhasedAngle (float degrees);

    std::vector<Route> routes;
    std::unordered_map<juce::String, size_t, StringHash> routeIndex;

    // The order the engine is prepared for; only changed while processing is excluded.
    int activeOrder = 0;
    int oversamplerChannels = 2;
    int preparedChannels = 0;
    int preparedBlockSize = 0;

    // The raw input, delayed by the reported latency, for the dry/wet mix and for bypass.
    subrava::dsp::BlockDelay latencyDelay;
    juce::AudioBuffer<float> analysisMonoBuffer;
    std::array<float*, 32> workingChannels {};
    std::array<juce::dsp::Complex<float>, fftSize> spectrumIn {}, spectrumOut {};

    juce::CriticalSection rebuildLock;
    int suspensionDepth = 0; // guarded by rebuildLock
    std::atomic<int> outstandingRequests { 0 };
    std::atomic<int> pendingOversampleOrder { -1 };
    std::atomic<int> pendingBassStackQuality { -1 };
    std::atomic<bool> pendingHostDisplayUpdate { false };
    std::atomic<float> pendingPhasedAngle { std::numeric_limits<float>::quiet_NaN() };
    std::unique_ptr<DeferredTaskThread> deferredTasks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QMSubravaBassBoosterAudioProcessor)
};
