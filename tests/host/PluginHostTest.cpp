// Loads the built VST3 and LV2 plug-ins through JUCE's plug-in hosting, as a DAW would, and checks what
// a host relies on: the parameter list, audio processing at common rates, latency and state.

#include "EmbeddedFrames.h"
#include "HeapCallLog.h"
#include "XErrorGuard.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

namespace
{
enum class Format
{
    vst3,
    lv2
};

constexpr double testRates[] = { 44100.0, 48000.0, 96000.0 };
constexpr int blockSize = 512;
constexpr double secondsPerRate = 10.0;
const juce::String pluginName ("QM Subrava Bass Booster");

// The hosting objects live from the first test to the last, between JUCE's start-up and shutdown.
class HostEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // JUCE's LV2 host reads ~/.lv2 first and keeps the first copy of a plug-in it finds, so a copy
        // the user installed there would stand in for the build's: the tests get a home of their own.
        home = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("subrava-host-test-home-" + juce::Uuid().toString());
        ASSERT_TRUE (home.createDirectory());
        userHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

        juceInitialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        vst3 = std::make_unique<juce::VST3PluginFormat>();
        lv2 = std::make_unique<juce::LV2PluginFormat>();

        // A DAW's scan: the bundle's folder is added to the LV2 search path, then the plug-in is
        // found by its URI.
        lv2->searchPathsForPlugins (juce::FileSearchPath (juce::File (SUBRAVA_LV2_BUNDLE).getParentDirectory().getFullPathName()),
                                    false, false);
    }

    void TearDown() override
    {
        lv2.reset();
        vst3.reset();
        juceInitialiser.reset();
        ::setenv ("HOME", userHome.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    static juce::AudioPluginFormat& format (Format which)
    {
        return which == Format::vst3 ? static_cast<juce::AudioPluginFormat&> (*vst3) : *lv2;
    }

private:
    juce::File home;
    juce::String userHome;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceInitialiser;
    static inline std::unique_ptr<juce::VST3PluginFormat> vst3;
    static inline std::unique_ptr<juce::LV2PluginFormat> lv2;
};

juce::String describeFormat (Format which)
{
    return which == Format::vst3 ? "VST3" : "LV2";
}

void PrintTo (Format which, std::ostream* stream)
{
    *stream << describeFormat (which);
}

// True when this process has mapped `binary` (the path as the kernel shows it, links resolved).
bool isLoaded (const juce::File& binary)
{
    std::unique_ptr<char, decltype (&std::free)> resolved (::realpath (binary.getFullPathName().toRawUTF8(), nullptr), &std::free);
    return resolved != nullptr && juce::File ("/proc/self/maps").loadFileAsString().contains (juce::String (resolved.get()) + "\n");
}

// Loads the one plug-in that `format` finds for `fileOrIdentifier` and checks that its code comes from
// `binary`, the copy under test.
std::unique_ptr<juce::AudioPluginInstance> loadPluginFrom (juce::AudioPluginFormat& format, const juce::String& fileOrIdentifier,
                                                           const juce::File& binary, double sampleRate = 48000.0)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, fileOrIdentifier);

    if (found.size() != 1)
    {
        ADD_FAILURE() << format.getName() << ": expected one plug-in for " << fileOrIdentifier << ", found " << found.size();
        return {};
    }

    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
    EXPECT_NE (instance, nullptr) << format.getName() << ": " << error;

    if (instance != nullptr && ! isLoaded (binary))
    {
        ADD_FAILURE() << format.getName() << " loaded another copy of the plug-in than " << binary.getFullPathName()
                      << ". JUCE's LV2 host takes the first copy it finds, and it reads /usr/lib/lv2 and /usr/local/lib/lv2 "
                         "before any other folder: remove an installed copy (./scripts/install.sh --uninstall) to test this one.";
        return {};
    }

    return instance;
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (Format which, double sampleRate = 48000.0)
{
    return which == Format::vst3
               ? loadPluginFrom (HostEnvironment::format (which), SUBRAVA_VST3_BUNDLE, juce::File (SUBRAVA_VST3_BINARY), sampleRate)
               : loadPluginFrom (HostEnvironment::format (which), SUBRAVA_LV2_URI, juce::File (SUBRAVA_LV2_BINARY), sampleRate);
}

// The plug-in's own parameters: everything but the bypass that each format's wrapper adds (VST3 its
// own parameter, LV2 the "enabled" port, which JUCE's host shows as "Bypass").
std::vector<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& instance)
{
    std::vector<juce::AudioProcessorParameter*> own;
    for (auto* parameter : instance.getParameters())
        if (parameter != instance.getBypassParameter())
            own.push_back (parameter);
    return own;
}

std::map<std::string, juce::AudioProcessorParameter*> ownParametersByName (juce::AudioPluginInstance& instance)
{
    std::map<std::string, juce::AudioProcessorParameter*> byName;
    for (auto* parameter : ownParameters (instance))
        EXPECT_TRUE (byName.emplace (parameter->getName (1024).toStdString(), parameter).second) << "repeated name " << parameter->getName (1024);
    return byName;
}

void prepare (juce::AudioPluginInstance& instance, double sampleRate)
{
    instance.setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance.prepareToPlay (sampleRate, blockSize);
}

// A bass tone with a little noise at about -6 dBFS, block by block; returns the largest output magnitude,
// or infinity as soon as any output sample is not finite.
float processAudio (juce::AudioPluginInstance& instance, double sampleRate, juce::int64 numSamples)
{
    const auto numChannels = std::max (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (7);
    const auto phaseStep = juce::MathConstants<double>::twoPi * 55.0 / sampleRate;
    float peak = 0.0f;

    for (juce::int64 start = 0; start < numSamples; start += blockSize)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const auto sample = 0.4f * (float) std::sin (phaseStep * (double) (start + i)) + 0.1f * (random.nextFloat() * 2.0f - 1.0f);
            for (int ch = 0; ch < numChannels; ++ch)
                buffer.setSample (ch, i, sample);
        }

        {
            const juce::ScopedLock lock (instance.getCallbackLock());
            instance.processBlock (buffer, midi);
        }

        midi.clear();

        for (int ch = 0; ch < instance.getTotalNumOutputChannels(); ++ch)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto sample = buffer.getSample (ch, i);
                if (! std::isfinite (sample))
                    return std::numeric_limits<float>::infinity();
                peak = std::max (peak, std::abs (sample));
            }
    }

    return peak;
}

// What a host knows of the latency once the plug-in runs: an LV2 plug-in reports it through an output
// port that it writes while it runs, and JUCE's VST3 wrapper tells the host of a change through an
// asynchronous restart, which arrives with the host's message loop.
int latencyOnceRunning (juce::AudioPluginInstance& instance, double sampleRate)
{
    processAudio (instance, sampleRate, blockSize);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    return instance.getLatencySamples();
}

// The latency the processor itself reports at a rate, as the command-line host (which links the
// processor directly) prints it.
int processorLatency (double sampleRate)
{
    static std::map<double, int> latencies;

    if (const auto known = latencies.find (sampleRate); known != latencies.end())
        return known->second;

    const juce::TemporaryFile clip (".wav"), rendered (".wav");
    const auto rate = juce::String ((int) sampleRate);
    auto run = [] (const juce::StringArray& arguments) {
        juce::ChildProcess process;
        EXPECT_TRUE (process.start (arguments));
        const auto output = process.readAllProcessOutput();
        EXPECT_TRUE (process.waitForProcessToFinish (60000));
        EXPECT_EQ (process.getExitCode(), 0u) << output;
        return output;
    };

    run ({ SUBRAVA_RENDER, "--demo", clip.getFile().getFullPathName(), "--rate", rate });
    const auto output = run ({ SUBRAVA_RENDER, "--in", clip.getFile().getFullPathName(), "--out",
                               rendered.getFile().getFullPathName(), "--block", juce::String (blockSize) });
    const auto line = output.fromFirstOccurrenceOf ("latency: ", false, false);
    EXPECT_TRUE (line.isNotEmpty()) << output;
    return latencies[sampleRate] = line.getIntValue();
}

class PluginHostTest : public ::testing::TestWithParam<Format>
{
};

TEST_P (PluginHostTest, ShowsTheProductNameAndStereoBuses)
{
    const auto instance = loadPlugin (GetParam());
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getName(), pluginName);
    EXPECT_EQ (instance->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (instance->getMainBusNumOutputChannels(), 2);
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
}

TEST_P (PluginHostTest, OpensItsWindowWhileProcessingAndClosesItWhileTheAudioGoesOn)
{
    // JUCE's LV2 host embeds the plug-in's view in a window of its own through X (under Xvfb, with a
    // window manager running: a bare server refuses the window's properties).
    if (GetParam() == Format::lv2 && juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "the LV2 host needs a display";

    const auto instance = loadPlugin (GetParam());
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());
    prepare (*instance, 48000.0);

    for (int round = 0; round < 2; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> window (instance->createEditorIfNeeded());
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getWidth(), 960);
        EXPECT_EQ (window->getHeight(), 600);

        EXPECT_TRUE (std::isfinite (processAudio (*instance, 48000.0, 16 * blockSize)));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        subrava::test::prepareEditorForDeletion (*window);
        window.reset();
    }

    EXPECT_GT (processAudio (*instance, 48000.0, 16 * blockSize), 0.01f);
}

// A host's window for a plug-in's editor: a top-level window on the desktop that owns the editor.
class PluginWindow : public juce::DocumentWindow
{
public:
    explicit PluginWindow (juce::AudioProcessorEditor* editor)
        : DocumentWindow (pluginName, juce::Colours::black, DocumentWindow::closeButton)
    {
        subrava::test::ignoreXErrors();
        setUsingNativeTitleBar (true);
        setContentOwned (editor, true);
        setVisible (true);
    }

    ~PluginWindow() override
    {
        if (auto* content = getContentComponent())
            subrava::test::prepareEditorForDeletion (*content);

        setVisible (false);
    }

    void closeButtonPressed() override {}
};

// Heap memory this process has allocated and not freed (every arena, large mapped blocks included).
juce::int64 heapInUse()
{
    const auto info = ::mallinfo2();
    return (juce::int64) (info.uordblks + info.hblkhd);
}

// A session as a producer has it: the plug-in's window open on the desktop while the audio thread plays
// and automation moves random parameters every few milliseconds from a thread of its own, then the window
// closed while both go on, several times over. Neither thread may stall while the window opens, runs and
// closes. Then, with the audio still running, windows opened and closed again must leave no memory behind
// (under automation the engine's own memory moves with the settings, so that is measured without it).
TEST_P (PluginHostTest, EditorWindowStaysUpUnderAudioAndAutomationAndClosesCleanly)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display (DISPLAY is not set): the plug-in window needs an X server with a window manager, "
                        "as scripts/test.sh starts (Xvfb with openbox)";

    const auto instance = loadPlugin (GetParam());
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());
    prepare (*instance, 48000.0);

    const auto parameters = ownParameters (*instance);
    ASSERT_FALSE (parameters.empty());

    std::atomic<bool> stopAudio { false }, stopAutomation { false }, nonFinite { false };
    std::atomic<int> blocks { 0 }, changes { 0 };

    std::thread audio ([&] {
        while (! stopAudio)
        {
            if (! std::isfinite (processAudio (*instance, 48000.0, blockSize)))
                nonFinite = true;

            ++blocks;
            // About real time, so that the window's timers see a steady stream of blocks.
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    });

    std::thread automation ([&] {
        juce::Random random (20);

        while (! stopAutomation)
        {
            parameters[(size_t) random.nextInt ((int) parameters.size())]->setValueNotifyingHost (random.nextFloat());
            ++changes;
            std::this_thread::sleep_for (std::chrono::milliseconds (3));
        }
    });

    auto openAndClose = [&] (int milliseconds) {
        auto* editor = instance->createEditorIfNeeded();
        ASSERT_NE (editor, nullptr);
        auto window = std::make_unique<PluginWindow> (editor);
        EXPECT_EQ (editor->getWidth(), 960);
        EXPECT_EQ (editor->getHeight(), 600);

        const auto blocksBefore = blocks.load();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);

        EXPECT_TRUE (window->isOnDesktop() && window->isShowing());
        EXPECT_EQ (instance->getActiveEditor(), editor);
        // Blocks at 8x oversampling on a loaded machine are slow; a thread that waits on the window makes none.
        EXPECT_GE (blocks.load() - blocksBefore, 5) << "the audio thread stalled while the window was open";

        window.reset();
        EXPECT_EQ (instance->getActiveEditor(), nullptr);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    };

    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        const auto changesBefore = changes.load();
        openAndClose (2000);
        EXPECT_GE (changes.load() - changesBefore, 20) << "the automation stalled while the window was open";
    }

    stopAutomation = true;
    automation.join();
    // Engine rebuilds that the last changes started finish on the message thread.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1000);

    juce::int64 heapAfterFirst = 0;

    for (int round = 0; round < 5; ++round)
    {
        SCOPED_TRACE ("round without automation " + std::to_string (round));
        openAndClose (500);

        if (round == 0)
            heapAfterFirst = heapInUse();
    }

    // An open window holds about 5 MiB of heap (its editor, art and displays); closed, it holds none.
    EXPECT_LT (heapInUse() - heapAfterFirst, (juce::int64) 2 << 20) << "memory grows with every window opened and closed";

    const auto blocksAfterClosing = blocks.load();
    std::this_thread::sleep_for (std::chrono::milliseconds (200));
    EXPECT_GT (blocks.load(), blocksAfterClosing) << "the audio thread stopped once the window had closed";

    stopAudio = true;
    audio.join();
    EXPECT_FALSE (nonFinite.load());
}

// An address inside the loaded plug-in binary of a format: its entry point.
const void* pluginEntryPoint (Format which)
{
    const auto* binary = which == Format::vst3 ? SUBRAVA_VST3_BINARY : SUBRAVA_LV2_BINARY;
    auto* handle = ::dlopen (binary, RTLD_NOW | RTLD_NOLOAD);

    if (handle == nullptr)
        return nullptr;

    auto* symbol = ::dlsym (handle, which == Format::vst3 ? "GetPluginFactory" : "lv2_descriptor");
    ::dlclose (handle);
    return symbol;
}

juce::AudioProcessorParameter* ownParameterNamed (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* parameter : ownParameters (instance))
        if (parameter->getName (64) == name)
            return parameter;

    ADD_FAILURE() << "no parameter " << name;
    return nullptr;
}

// A host's first blocks on a thread, with a parameter change among them: the dynamic loader allocates a
// thread's share of the plug-in's thread-local storage when the thread first reaches it (here, in the
// wrappers' handling of a change), once per thread, before any steady processing.
void warmUpThisThread (juce::AudioPluginInstance& instance, juce::AudioProcessorParameter& parameter)
{
    parameter.setValueNotifyingHost (parameter.getValue() < 0.5f ? 0.6f : 0.4f);
    processAudio (instance, 48000.0, 8 * blockSize);
}

// Blocks of the bass tone, each processBlock call with the heap calls of this thread logged.
void processRecorded (juce::AudioPluginInstance& instance, juce::AudioBuffer<float>& buffer, int numBlocks)
{
    juce::MidiBuffer midi;

    for (int block = 0; block < numBlocks; ++block)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, 0.4f * (float) std::sin (0.007 * (double) (block * blockSize + i)));

        const juce::ScopedLock lock (instance.getCallbackLock());
        subrava::test::heap::startRecording();
        instance.processBlock (buffer, midi);
        subrava::test::heap::stopRecording();
        midi.clear();
    }
}

// The heap as a host's allocation check sees it: the host's allocator, replaced and exported from this
// executable, serves the loaded plug-in too, and each call on the thread that calls process is told
// apart by where it comes from. First the check proves that it sees the plug-in's own calls: rendering
// offline, the plug-in rebuilds its oversampler on the audio thread when the factor changes. Then, in
// real time after the first blocks, with a parameter automated now and then, the host's and the
// plug-in's bypass toggled and the window opened and closed in between, the plug-in makes none.
TEST_P (PluginHostTest, ProcessingMakesNoHeapCallsAsTheHostSeesThem)
{
    const auto instance = loadPlugin (GetParam());
    ASSERT_NE (instance, nullptr);
    const auto* plugin = pluginEntryPoint (GetParam());
    ASSERT_NE (plugin, nullptr);
    using subrava::test::heap::Origin;
    namespace heap = subrava::test::heap;

    auto* oversample = ownParameterNamed (*instance, "Oversample");
    auto* ownBypass = ownParameterNamed (*instance, "Bypass");
    auto* output = ownParameterNamed (*instance, "Output");
    auto* hostBypass = instance->getBypassParameter();
    ASSERT_TRUE (oversample != nullptr && ownBypass != nullptr && output != nullptr && hostBypass != nullptr);

    const auto numChannels = std::max (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (numChannels, blockSize);

    {
        SCOPED_TRACE ("offline, the oversampling factor changed");
        instance->setNonRealtime (true);
        prepare (*instance, 48000.0);

        // The change reaches the plug-in with the next block, on the thread that renders. A rebuild that
        // another thread of the plug-in runs meanwhile keeps it from rebuilding there, so the factor
        // moves a few times until the rebuild has run on the rendering thread.
        std::thread render ([&] {
            warmUpThisThread (*instance, *output);

            for (int attempt = 0; attempt < 8 && heap::numCallsFrom (Origin::plugin, plugin) == 0; ++attempt)
            {
                heap::prepareLog();
                oversample->setValueNotifyingHost ((float) (1 + attempt % 2) / 3.0f); // 2x, 4x
                processRecorded (*instance, buffer, 2);
                std::this_thread::sleep_for (std::chrono::milliseconds (50));
            }
        });
        render.join();

        EXPECT_GT (heap::numCallsFrom (Origin::plugin, plugin), 0u)
            << "the check does not see the plug-in's heap calls (" << heap::numCalls() << " calls seen in all)";
    }

    instance->setNonRealtime (false);
    prepare (*instance, 48000.0);
    heap::prepareLog();
    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&] {
        warmUpThisThread (*instance, *output);

        while (! stop)
        {
            processRecorded (*instance, buffer, 1);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });

    auto waitForBlocks = [&] (int count) {
        for (const auto target = blocks.load() + count; blocks.load() < target;)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    };

    const bool withWindow = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();

    for (int round = 0; round < 4; ++round)
    {
        output->setValueNotifyingHost (round % 2 == 0 ? 0.3f : 0.7f);
        waitForBlocks (20);
        hostBypass->setValueNotifyingHost (round % 2 == 0 ? 1.0f : 0.0f);
        waitForBlocks (20);
        ownBypass->setValueNotifyingHost (round % 2 == 0 ? 1.0f : 0.0f);
        waitForBlocks (20);

        if (withWindow && round % 2 == 1)
        {
            auto* editor = instance->createEditorIfNeeded();

            if (editor == nullptr)
            {
                ADD_FAILURE() << "no editor";
                break;
            }

            auto window = std::make_unique<PluginWindow> (editor);
            waitForBlocks (40);
            window.reset();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        }
    }

    stop = true;
    audio.join();

    const auto fromPlugin = heap::numCallsFrom (Origin::plugin, plugin);
    const auto fromHost = heap::numCallsFrom (Origin::host, plugin);
    std::cout << describeFormat (GetParam()) << ": " << blocks.load() << " blocks, " << heap::numCalls()
              << " heap calls on the audio thread: " << fromPlugin << " from the plug-in, " << fromHost
              << " from the host" << std::endl;
    EXPECT_EQ (fromPlugin, 0u) << heap::describeCallsFrom (Origin::plugin, plugin, 3);
}

TEST_P (PluginHostTest, EveryParameterHasANameAValidRangeAndTexts)
{
    const auto instance = loadPlugin (GetParam());
    ASSERT_NE (instance, nullptr);
    std::set<juce::String> ids;

    for (auto* parameter : instance->getParameters())
    {
        const auto name = parameter->getName (1024);
        SCOPED_TRACE (name.toStdString());

        EXPECT_TRUE (name.isNotEmpty());
        EXPECT_GE (parameter->getValue(), 0.0f);
        EXPECT_LE (parameter->getValue(), 1.0f);
        EXPECT_GE (parameter->getDefaultValue(), 0.0f);
        EXPECT_LE (parameter->getDefaultValue(), 1.0f);
        EXPECT_GE (parameter->getNumSteps(), 2);
        EXPECT_TRUE (parameter->getText (0.0f, 64).isNotEmpty());
        EXPECT_TRUE (parameter->getText (1.0f, 64).isNotEmpty());

        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
        {
            EXPECT_TRUE (ids.insert (hosted->getParameterID()).second) << "repeated ID " << hosted->getParameterID();
        }
    }
}

TEST_P (PluginHostTest, ProcessesTenSecondsAtEachRateWithTheProcessorsLatency)
{
    const auto instance = loadPlugin (GetParam(), testRates[0]);
    ASSERT_NE (instance, nullptr);

    // One instance taken through the rates in turn, as when a session's rate changes.
    for (const auto sampleRate : testRates)
    {
        SCOPED_TRACE (sampleRate);
        prepare (*instance, sampleRate);
        const auto latency = latencyOnceRunning (*instance, sampleRate);

        EXPECT_GE (latency, 0);
        EXPECT_EQ (latency, processorLatency (sampleRate));

        const auto peak = processAudio (*instance, sampleRate, (juce::int64) (secondsPerRate * sampleRate));
        EXPECT_TRUE (std::isfinite (peak));
        EXPECT_LE (peak, 1.0f);
        EXPECT_EQ (latencyOnceRunning (*instance, sampleRate), latency);

        // Prepared again without a release in between, it reports the same.
        prepare (*instance, sampleRate);
        EXPECT_EQ (latencyOnceRunning (*instance, sampleRate), latency);
        instance->releaseResources();
    }
}

// Every parameter goes to the end of its range away from its value, as a host's automation would
// (reaching the plug-in with the next block); the saved state carries all of them into a new instance,
// whose own saved state is then the same bytes.
TEST_P (PluginHostTest, StateRoundTripsEveryChangedParameterIntoAnotherInstance)
{
    const auto source = loadPlugin (GetParam());
    const auto target = loadPlugin (GetParam());
    ASSERT_NE (source, nullptr);
    ASSERT_NE (target, nullptr);
    prepare (*source, 48000.0);
    prepare (*target, 48000.0);

    for (auto* parameter : ownParameters (*source))
        parameter->setValueNotifyingHost (parameter->getValue() < 0.5f ? 1.0f : 0.0f);

    processAudio (*source, 48000.0, 4 * blockSize);

    juce::MemoryBlock saved;
    source->getStateInformation (saved);
    ASSERT_GT (saved.getSize(), 0u);

    target->setStateInformation (saved.getData(), (int) saved.getSize());
    processAudio (*target, 48000.0, 4 * blockSize);

    juce::MemoryBlock savedAgain;
    target->getStateInformation (savedAgain);
    EXPECT_EQ (savedAgain, saved);

    juce::StringArray lost;

    for (auto* parameter : ownParameters (*source))
    {
        auto* restored = target->getParameters()[parameter->getParameterIndex()];
        if (restored->getName (1024) != parameter->getName (1024) || restored->getValue() != parameter->getValue())
            lost.add (parameter->getName (1024));
    }

    EXPECT_TRUE (lost.isEmpty()) << lost.size() << " parameters not restored: " << lost.joinIntoString (", ");
}

// The value a host shows for a parameter that stands on steps (on/off, choices): the step nearest to it.
float nearestStep (const juce::AudioProcessorParameter& parameter, float value)
{
    const auto intervals = (float) (parameter.getNumSteps() - 1);
    return std::round (value * intervals) / intervals;
}

// A host's check of a restore, as strict validators make it: every parameter at a random value, the state
// saved, every parameter moved, the state restored, three times over. Every parameter must then read
// back its saved value, which is what another instance shows once it has restored the same state; an
// on/off or choice parameter comes back on the step of the value it was given, also when it was moved
// only within that step, so that its step did not change.
TEST_P (PluginHostTest, RestoreBringsEveryParameterBackToItsSavedValue)
{
    const auto instance = loadPlugin (GetParam());
    const auto reference = loadPlugin (GetParam());
    ASSERT_NE (instance, nullptr);
    ASSERT_NE (reference, nullptr);
    prepare (*instance, 48000.0);
    prepare (*reference, 48000.0);

    const auto parameters = ownParameters (*instance);
    const auto referenceParameters = ownParameters (*reference);
    ASSERT_EQ (parameters.size(), referenceParameters.size());
    juce::Random random (20);

    // The host's changes reach the plug-in with its next block, and so do a plug-in's reports to an LV2 host.
    auto setEveryParameterAtRandom = [&] (std::vector<float>* given) {
        for (auto* parameter : parameters)
        {
            const auto value = random.nextFloat();
            parameter->setValueNotifyingHost (value);
            if (given != nullptr)
                given->push_back (value);
        }

        processAudio (*instance, 48000.0, blockSize);
    };

    auto restore = [] (juce::AudioPluginInstance& into, const juce::MemoryBlock& state) {
        into.setStateInformation (state.getData(), (int) state.getSize());
        processAudio (into, 48000.0, blockSize);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    };

    for (int trial = 0; trial < 3; ++trial)
    {
        SCOPED_TRACE ("trial " + std::to_string (trial));
        std::vector<float> given;
        setEveryParameterAtRandom (&given);

        juce::MemoryBlock saved;
        instance->getStateInformation (saved);
        setEveryParameterAtRandom (nullptr);
        restore (*instance, saved);
        restore (*reference, saved);

        juce::StringArray wrong;

        for (size_t i = 0; i < parameters.size(); ++i)
        {
            const auto* parameter = parameters[i];
            const auto value = parameter->getValue(), expected = referenceParameters[i]->getValue();
            const auto onItsStep = ! parameter->isDiscrete() || expected == nearestStep (*parameter, given[i]);

            if (std::abs (value - expected) > 1.0e-6f || ! onItsStep)
                wrong.add (parameter->getName (64) + " " + juce::String (value) + " (saved " + juce::String (expected) + ", given "
                           + juce::String (given[i]) + ")");
        }

        EXPECT_TRUE (wrong.isEmpty()) << wrong.size() << " parameters not as saved: " << wrong.joinIntoString (", ");
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginHostTest, ::testing::Values (Format::vst3, Format::lv2),
                          [] (const auto& formatInfo) { return describeFormat (formatInfo.param).toStdString(); });

// Both formats wrap the same processor, so a host sees the same parameters with the same defaults and
// steps, and each format's wrapper adds a bypass. The order differs: VST3 keeps the processor's order,
// while JUCE's LV2 host lists an LV2 plug-in's parameters sorted by their URIs.
TEST (PluginHostFormats, Vst3AndLv2ShowTheSameParameters)
{
    const auto vst3 = loadPlugin (Format::vst3);
    const auto lv2 = loadPlugin (Format::lv2);
    ASSERT_NE (vst3, nullptr);
    ASSERT_NE (lv2, nullptr);

    for (const auto* instance : { vst3.get(), lv2.get() })
    {
        ASSERT_NE (instance->getBypassParameter(), nullptr);
        EXPECT_EQ (instance->getBypassParameter()->getName (64), "Bypass");
    }

    const auto vst3ByName = ownParametersByName (*vst3), lv2ByName = ownParametersByName (*lv2);
    ASSERT_EQ (vst3ByName.size(), lv2ByName.size());

    for (const auto& [name, fromVst3] : vst3ByName)
    {
        SCOPED_TRACE (name);
        const auto match = lv2ByName.find (name);
        ASSERT_NE (match, lv2ByName.end());
        const auto* fromLv2 = match->second;
        EXPECT_NEAR (fromVst3->getDefaultValue(), fromLv2->getDefaultValue(), 1.0e-6f);
        EXPECT_EQ (fromVst3->getNumSteps(), fromLv2->getNumSteps());

        // Both show the value at each end of the range: the LV2 host formats numbers itself, choices
        // and switches by their texts.
        for (const auto end : { 0.0f, 1.0f })
        {
            const auto fromPlugin = fromVst3->getText (end, 64).trim(), fromHost = fromLv2->getText (end, 64).trim();
            SCOPED_TRACE (fromPlugin + " | " + fromHost);

            if (fromPlugin.containsOnly ("0123456789.-+"))
                EXPECT_NEAR (fromPlugin.getDoubleValue(), fromHost.getDoubleValue(), 0.01);
            else
                EXPECT_EQ (fromPlugin, fromHost);
        }
    }
}

juce::String runScript (const juce::StringArray& command, juce::uint32& exitCode)
{
    juce::ChildProcess process;
    exitCode = 255;

    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return "could not start " + command.joinIntoString (" ");

    const auto output = process.readAllProcessOutput();

    if (process.waitForProcessToFinish (60000))
        exitCode = process.getExitCode();

    return output;
}

// The install script as a producer runs it, into a prefix of its own: the installed VST3 and LV2 load from
// there (the LV2 through a scan of the prefix's LV2 folder, as a DAW given that folder would make it), an
// old copy is replaced, and the uninstall removes the plug-ins and nothing else.
TEST (PluginHostInstall, InstalledPluginsLoadFromThePrefixAndUninstallRemovesOnlyThem)
{
    if (! SUBRAVA_RELEASE_BUILD)
        GTEST_SKIP() << "the install script installs the Release build";

    const auto prefix = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("subrava-install-test-" + juce::Uuid().toString());
    const auto vst3Bundle = prefix.getChildFile ("lib/vst3").getChildFile (juce::File (SUBRAVA_VST3_BUNDLE).getFileName());
    const auto lv2Bundle = prefix.getChildFile ("lib/lv2").getChildFile (juce::File (SUBRAVA_LV2_BUNDLE).getFileName());
    const auto standalone = prefix.getChildFile ("bin/subrava-bass-booster");
    const auto otherPlugin = prefix.getChildFile ("lib/lv2/Other.lv2/manifest.ttl");
    const auto oldCopy = vst3Bundle.getChildFile ("left-from-an-old-version");
    ASSERT_TRUE (otherPlugin.create().wasOk() && oldCopy.create().wasOk());

    juce::uint32 exitCode = 0;
    auto output = runScript ({ SUBRAVA_INSTALL_SCRIPT, "--prefix", prefix.getFullPathName(), "--build-dir", SUBRAVA_BUILD_DIR }, exitCode);
    ASSERT_EQ (exitCode, 0u) << output;
    EXPECT_FALSE (oldCopy.exists());
    EXPECT_TRUE (standalone.existsAsFile() && ::access (standalone.getFullPathName().toRawUTF8(), X_OK) == 0) << output;

    {
        const auto instance = loadPluginFrom (HostEnvironment::format (Format::vst3), vst3Bundle.getFullPathName(),
                                              vst3Bundle.getChildFile ("Contents/x86_64-linux").getChildFile (juce::File (SUBRAVA_VST3_BINARY).getFileName()));
        ASSERT_NE (instance, nullptr);
        EXPECT_EQ (instance->getName(), pluginName);
        prepare (*instance, 48000.0);
        EXPECT_TRUE (std::isfinite (processAudio (*instance, 48000.0, 8 * blockSize)));
    }

    {
        // A host of its own, which knows the prefix's LV2 folder and not the build's.
        juce::LV2PluginFormat lv2;
        lv2.searchPathsForPlugins (juce::FileSearchPath (lv2Bundle.getParentDirectory().getFullPathName()), false, false);
        const auto instance = loadPluginFrom (lv2, SUBRAVA_LV2_URI, lv2Bundle.getChildFile (juce::File (SUBRAVA_LV2_BINARY).getFileName()));
        ASSERT_NE (instance, nullptr);
        EXPECT_EQ (instance->getName(), pluginName);
        prepare (*instance, 48000.0);
        EXPECT_TRUE (std::isfinite (processAudio (*instance, 48000.0, 8 * blockSize)));
    }

    output = runScript ({ SUBRAVA_INSTALL_SCRIPT, "--uninstall", "--prefix", prefix.getFullPathName() }, exitCode);
    EXPECT_EQ (exitCode, 0u) << output;

    for (const auto& installed : { vst3Bundle, lv2Bundle, standalone })
        EXPECT_FALSE (installed.exists()) << installed.getFullPathName();

    EXPECT_TRUE (otherPlugin.existsAsFile());
    prefix.deleteRecursively();
}
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new HostEnvironment());
    return RUN_ALL_TESTS();
}
