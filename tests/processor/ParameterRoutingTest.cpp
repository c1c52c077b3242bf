/*
 * Tests how each parameter change reaches the engine and how the quality settings rebuild it.
 * engineValues reads every engine field the routing writes into one name-to-value map. Each test
 * takes that map before and after a call to parameterChanged, h.set or updateParameters, and
 * changedBetween diffs the two to show which fields were written. HostDisplayWatcher counts the
 * change notices the processor sends to its listeners, so the quality tests can check whether the
 * host was told about new latency or parameter info. Every test prepares the harness first, so the
 * engine is built before any change reaches it.
 */
#include <gtest/gtest.h>

#include "processor/Parameters.h"
#include "support/ProcessorHarness.h"

#include <limits>
#include <map>
#include <string>
#include <thread>

using namespace subrava::test;

namespace
{
using Processor = QMSubravaBassBoosterAudioProcessor;
using EngineValues = std::map<std::string, double>;

// Overload resolution picks this more specialised version for atomic fields and loads the value,
// while plain fields use the generic overload below, so one `add` call fits both kinds.
template <typename T>
double valueOf (const std::atomic<T>& field)
{
    return (double) field.load();
}

template <typename T>
double valueOf (const T& field)
{
    return (double) field;
}

// Every engine destination of the routing that can be read back, by name.
EngineValues engineValues (Processor& p)
{
    EngineValues values;
    // A map keeps the names sorted and unique, so two snapshots compare with == and diff name by
    // name.
    auto add = [&values] (const std::string& name, const auto& field) { values[name] = valueOf (field); };
    // The gain and mix fields shared by the bass stack, the sub engine and every FX module; fx
    // adds quality and monoSplit, which only the FX modules have.
    auto common = [&add] (const std::string& name, const auto& m) {
        add (name + ".inputGainDb", m.inputGainDb);
        add (name + ".outputGainDb", m.outputGainDb);
        add (name + ".mix", m.mix);
    };
    auto fx = [&] (const std::string& name, const auto& m) {
        common (name, m);
        add (name + ".quality", m.quality);
        add (name + ".monoSplit", m.monoSplit);
    };

    add ("inputGainDb", p.inputGainDb);
    add ("outputGainDb", p.outputGainDb);
    add ("mixAmount", p.mixAmount);
    add ("oversampleIndex", p.oversampleIndex);
    add ("phaseDegrees", p.phaseDegrees);
    add ("analogEnabled", p.analogEnabled);
    add ("bypassed", p.bypassed);

    common ("bassStack", p.bassStackModule);
    add ("bassStack.octave", p.bassStackModule.octave);
    add ("bassStack.solo", p.bassStackModule.solo);

    // The sub engine has a quality but no mono split, so it takes common plus its own quality. The
    // bass stack has neither, which is why the global quality test counts 22 quality fields and
    // not 23.
    common ("subEngine", p.subEngineModule);
    add ("subEngine.quality", p.subEngineModule.quality);
    add ("subEngine.glideMs", p.subEngineModule.glideMs);
    add ("subEngine.wave", p.subEngineModule.wave);
    add ("subEngine.solo", p.subEngineModule.solo);

    fx ("wobbler", p.wobblerModule);
    add ("wobbler.rate", p.wobblerModule.rate);
    add ("wobbler.depth", p.wobblerModule.depth);
    fx ("rumbler", p.rumblerModule);
    add ("rumbler.rate", p.rumblerModule.rate);
    add ("rumbler.depth", p.rumblerModule.depth);
    fx ("shaker", p.shakerModule);
    add ("shaker.rate", p.shakerModule.rate);
    add ("shaker.depth", p.shakerModule.depth);
    fx ("enhance", p.enhanceModule);
    add ("enhance.frequency", p.enhanceModule.frequency);
    add ("enhance.gain", p.enhanceModule.gain);
    fx ("phased", p.phasedModule);
    fx ("warmth", p.warmthModule);
    add ("warmth.pre", p.warmthModule.pre);
    add ("warmth.drive", p.warmthModule.drive);
    fx ("balance", p.balanceModule);
    add ("balance.level", p.balanceModule.level);
    fx ("tone", p.toneModule);
    add ("tone.level", p.toneModule.level);
    fx ("excite", p.exciteModule);
    fx ("bitcrush", p.bitcrushModule);
    add ("bitcrush.bits", p.bitcrushModule.bits);
    fx ("degrade", p.degradeModule);
    add ("degrade.sampleRatePercent", p.degradeModule.sampleRatePercent);
    fx ("tape", p.tapeModule);
    add ("tape.saturation", p.tapeModule.saturation);
    add ("tape.hiss", p.tapeModule.hiss);
    fx ("oddSat", p.oddSatModule);
    add ("oddSat.gain", p.oddSatModule.gain);
    fx ("evenSat", p.evenSatModule);
    add ("evenSat.gain", p.evenSatModule.gain);
    fx ("width", p.widthModule);
    add ("width.amount", p.widthModule.amount);
    fx ("loPass", p.loPassModule);
    add ("loPass.frequency", p.loPassModule.frequency);
    fx ("loShelf", p.loShelfModule);
    add ("loShelf.frequency", p.loShelfModule.frequency);
    add ("loShelf.gain", p.loShelfModule.gain);
    fx ("loBand", p.loBandModule);
    add ("loBand.frequency", p.loBandModule.frequency);
    add ("loBand.gain", p.loBandModule.gain);
    fx ("fetComp", p.fetCompModule);
    add ("fetComp.threshold", p.fetCompModule.threshold);
    add ("fetComp.attack", p.fetCompModule.attack);
    add ("fetComp.release", p.fetCompModule.release);
    add ("fetComp.ratio", p.fetCompModule.ratio);
    fx ("optoComp", p.optoCompModule);
    add ("optoComp.peak", p.optoCompModule.peak);
    fx ("limit", p.limitModule);
    add ("limit.threshold", p.limitModule.threshold);
    add ("limit.release", p.limitModule.release);
    return values;
}

// Only names in `after` are walked, and `at` would throw std::out_of_range for a name missing from
// `before`; both maps come from engineValues, so they share one key set. Values compare exactly.
// For example, before {mix: 1.0, input: 0.0} and after {mix: 0.5, input: 0.0} give {mix: 0.5}.
EngineValues changedBetween (const EngineValues& before, const EngineValues& after)
{
    EngineValues changed;

    for (const auto& [name, value] : after)
        if (before.at (name) != value)
            changed[name] = value;

    return changed;
}

// Ignores per-parameter callbacks and counts only whole-processor change notices. It keeps the
// last ChangeDetails so a test can check which flags (latency, parameter info, program) the
// processor raised.
struct HostDisplayWatcher : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        ++calls;
        last = details;
    }

    int calls = 0;
    ChangeDetails last;
};

// Non-finite inputs that the routing cases expect to leave every engine field as it was.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
} // namespace

// One parameter change writes its converted value into exactly one destination.
struct RouteCase
{
    // The parameter ID handed to parameterChanged; an unknown ID or one with the wrong case must
    // change nothing.
    const char* key;
    float value;
    // A name from engineValues, compared exactly against the single entry changedBetween reports.
    const char* destination; // empty: nothing in the engine changes
    // The value after conversion and clamping. For example, mix 50 is stored as 0.5 and input 30
    // dB is clamped to 24.
    double expected;
};

TEST (ParameterRouting, EachKeyStoresItsConvertedValueInItsOwnDestinationOnly)
{
    // The table fixes the conversion rules by example. Mix percentages become fractions clamped to
    // 0..1 (150 gives 1.0, -5 gives 0.0). Gains clamp to ±24 dB. Phase flips to 180 degrees only
    // above one half (0.51, but not 0.5). Bypass switches above one half. Glide clamps to 5..200
    // ms. The last seven rows use a UI-only key, unknown and wrong-case keys, and NaN or infinite
    // values, and each expects no change.
    const RouteCase cases[] = {
        { "mix", 150.0f, "mixAmount", 1.0 },
        { "mix", -5.0f, "mixAmount", 0.0 },
        { "mix", 50.0f, "mixAmount", 0.5 },
        { "wobblerMix", 250.0f, "wobbler.mix", 1.0 },
        { "limitMix", 30.0f, "limit.mix", 0.3 },
        { "limitMix", -1.0f, "limit.mix", 0.0 },
        { "input", 30.0f, "inputGainDb", 24.0 },
        { "input", -30.0f, "inputGainDb", -24.0 },
        { "output", 7.5f, "outputGainDb", 7.5 },
        { "bassStackIn", 99.0f, "bassStack.inputGainDb", 24.0 },
        { "subEngineOut", -40.0f, "subEngine.outputGainDb", -24.0 },
        { "phase", 0.51f, "phaseDegrees", 180.0 },
        { "phase", 0.5f, "phaseDegrees", 0.0 },
        { "analog", 1.0f, "analogEnabled", 1.0 },
        { "bypass", 0.6f, "bypassed", 1.0 },
        { "bypass", 0.4f, "bypassed", 0.0 },
        { "wobblerRate", 0.0f, "wobbler.rate", 0.02 },
        { "rumblerRate", 25.0f, "rumbler.rate", 20.0 },
        { "shakerDepth", 55.0f, "shaker.depth", 55.0 },
        { "warmthDrive", 50.0f, "warmth.drive", 4.0 },
        { "warmthPre", 12.0f, "warmth.pre", 12.0 },
        { "tapeHiss", 50.0f, "tape.hiss", 20.0 },
        { "tapeSaturation", 33.0f, "tape.saturation", 33.0 },
        { "bitCrushBit", 1.0f, "bitcrush.bits", 2.0 },
        { "bitCrushBit", 20.0f, "bitcrush.bits", 16.0 },
        { "optoCompPeak", 20.0f, "optoComp.peak", 40.0 },
        { "fetCompThrs", -20.7f, "fetComp.threshold", -20.0 },
        { "fetCompRatio", 2.9f, "fetComp.ratio", 2.0 },
        { "fetCompAtt", 3.5f, "fetComp.attack", 3.5 },
        { "subEngineSpd", 1.0f, "subEngine.glideMs", 5.0 },
        { "subEngineSpd", 300.0f, "subEngine.glideMs", 200.0 },
        { "subEngineWave", 3.7f, "subEngine.wave", 3.0 },
        { "balanceLvl", 150.0f, "balance.level", 100.0 },
        { "toneLvl", -5.0f, "tone.level", 0.0 },
        { "widthAmt", 120.0f, "width.amount", 100.0 },
        { "enhanceFreq", 80.0f, "enhance.frequency", 80.0 },
        { "loShelfGain", -6.0f, "loShelf.gain", -6.0 },
        { "loBandFreq", 90.0f, "loBand.frequency", 90.0 },
        { "degradeSR", 40.0f, "degrade.sampleRatePercent", 40.0 },
        { "evenSatGain", 7.0f, "evenSat.gain", 7.0 },
        { "limitThrs", -7.5f, "limit.threshold", -7.5 },
        { "limitRls", 123.0f, "limit.release", 123.0 },
        { "bassStackOct", 2.0f, "bassStack.octave", 2.0 },
        { "bassStackSolo", 1.0f, "bassStack.solo", 1.0 },
        { "subEngineSolo", 1.0f, "subEngine.solo", 1.0 },
        { "wobblerMonoSplit", 0.0f, "wobbler.monoSplit", 0.0 },
        { "oddSatQuality", 0.0f, "oddSat.quality", 0.0 },
        { "subEngineQuality", 0.0f, "subEngine.quality", 0.0 },
        { "pageNum", 3.0f, "", 0.0 },
        { "notAParameter", 1.0f, "", 0.0 },
        { "Mix", 10.0f, "", 0.0 },
        { "mix", notANumber, "", 0.0 },
        { "input", infinity, "", 0.0 },
        { "limitThrs", -infinity, "", 0.0 },
        { "oversample", notANumber, "", 0.0 },
    };

    ProcessorHarness h;
    h.prepare (48000.0, 512);
    auto& p = h.processor();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.key) + " = " + std::to_string (c.value));

        // Start each case away from its expected value so that a missing store shows.
        for (float start : { 0.123f, 8.5f, 70.0f })
        {
            // If the engine already held the expected value, storing it would change nothing, and
            // the size check below would fail even though routing works. So the key is driven to
            // up to three start values until the destination differs. Take bitCrushBit 1 → 2: if
            // 0.123 also clamps to 2, the loop moves on to 8.5. An empty destination breaks at
            // once.
            p.parameterChanged (c.key, start);

            // `*c.destination == 0` tests for the empty string, meaning there is no destination to
            // compare.
            if (*c.destination == 0 || std::abs (engineValues (p).at (c.destination) - c.expected) > 1.0e-6)
                break;
        }

        const auto before = engineValues (p);
        p.parameterChanged (c.key, c.value);
        const auto changed = changedBetween (before, engineValues (p));

        // Keys that must not route are checked by the whole diff being empty, so a stray write to
        // any field shows up.
        if (std::string (c.destination).empty())
        {
            EXPECT_TRUE (changed.empty());
            continue;
        }

        // ASSERT_EQ returns from the whole test, so a key that wrote two fields stops the
        // remaining cases. That keeps begin() below from naming an arbitrary field.
        ASSERT_EQ (changed.size(), 1u);
        EXPECT_EQ (changed.begin()->first, c.destination);
        EXPECT_NEAR (changed.begin()->second, c.expected, 1.0e-6);
    }
}

TEST (ParameterRouting, GlobalQualityOverridesEveryModuleUntilTheParametersArePushedAgain)
{
    ProcessorHarness h;
    h.prepare (48000.0, 512);
    auto& p = h.processor();
    HostDisplayWatcher watcher;
    p.addListener (&watcher);

    // The global Fast setting is written into every module's quality field directly, not into the
    // modules' own parameters.
    h.set (qualityID, 0.0f);

    const auto values = engineValues (p);
    int modules = 0;

    // Matches names ending in ".quality"; the length check keeps compare from starting at a
    // negative offset.
    for (const auto& [name, value] : values)
        if (name.size() > 8 && name.compare (name.size() - 8, 8, ".quality") == 0)
        {
            EXPECT_EQ (value, 0.0) << name;
            ++modules;
        }

    EXPECT_EQ (modules, 22); // the sub engine and the 21 FX modules; the bass stack rebuilds itself
    EXPECT_GE (watcher.calls, 1);
    // The global change reports new latency, parameter info and program to the host, but no
    // non-parameter state.
    EXPECT_TRUE (watcher.last.latencyChanged);
    EXPECT_TRUE (watcher.last.parameterInfoChanged);
    EXPECT_TRUE (watcher.last.programChanged);
    EXPECT_FALSE (watcher.last.nonParameterStateChanged);

    // Each module's own quality parameter (High by default) wins again; the global one stays Fast.
    const int callsBefore = watcher.calls;
    // updateParameters pushes each module's own parameter (High, 1, by default) back over the
    // override without notifying the host. The global parameter itself stays at 0.
    p.updateParameters();
    EXPECT_EQ (watcher.calls, callsBefore);
    EXPECT_EQ (h.get (qualityID), 0.0f);

    for (const auto& [name, value] : engineValues (p))
        if (name.size() > 8 && name.compare (name.size() - 8, 8, ".quality") == 0)
            EXPECT_EQ (value, 1.0) << name;

    p.removeListener (&watcher);
}

TEST (ParameterRouting, BassStackQualityTouchesOnlyTheBassStack)
{
    ProcessorHarness h;
    h.prepare (48000.0, 512);
    auto& p = h.processor();
    HostDisplayWatcher watcher;
    p.addListener (&watcher);

    const auto before = engineValues (p);
    const int latencyBefore = (int) p.bassStackModule.latencySamples;
    h.set (bassStackQualityID, 0.0f);

    // The bass stack has no quality entry in engineValues, so its own quality must leave the whole
    // map unchanged.
    EXPECT_TRUE (changedBetween (before, engineValues (p)).empty());
    EXPECT_FALSE (p.isSuspended());

    const int bassLatency = (int) p.bassStackModule.latencySamples;

    // Whether Fast and High differ in latency depends on the bass stack, so both outcomes are
    // accepted. If the latency is unchanged, the host must not be disturbed.
    if (bassLatency == latencyBefore)
    {
        EXPECT_EQ (watcher.calls, 0);
    }
    else
    {
        // The delays follow the new latency, and the host hears of it.
        EXPECT_GE (watcher.calls, 1);
        // With oversampling at its default Off, the reported latency is the bass stack's own, and
        // the dry path delay is set to the same value so the layers line up.
        EXPECT_EQ (p.getLatencySamples(), bassLatency);
        EXPECT_EQ ((int) p.signalPath.dryDelay.getDelay(), bassLatency);
    }

    p.removeListener (&watcher);
}

TEST (ParameterRouting, UpdateParametersRestoresEveryDestinationFromTheTree)
{
    ProcessorHarness h;
    h.prepare (48000.0, 512);
    auto& p = h.processor();
    const auto fromTree = engineValues (p);

    // Scribble over the engine directly, as a stray writer would.
    for (const char* key : { "mix", "input", "wobblerRate", "fetCompThrs", "limitRls", "bassStackSolo", "tapeHiss" })
        p.parameterChanged (key, 0.37f);

    // Every destination is rewritten from the parameter tree, so the map compares equal to the one
    // taken just after preparation.
    p.updateParameters();
    EXPECT_EQ (engineValues (p), fromTree);
}

TEST (ParameterRouting, AQualityChangeFromAHostThreadCompletesInTheBackground)
{
    ProcessorHarness h;
    h.prepare (48000.0, 512);
    auto& p = h.processor();
    HostDisplayWatcher watcher;
    p.addListener (&watcher);

    // The change is made off the test thread and joined before settle, so the later checks see the
    // engine after the background rebuild and not halfway through it.
    std::thread host ([&h] { h.set (qualityID, 0.0f); });
    host.join();
    h.settle();

    EXPECT_FALSE (p.hasPendingEngineChanges());
    EXPECT_FALSE (p.isSuspended());
    EXPECT_EQ (p.subEngineModule.quality.load(), 0);
    EXPECT_EQ (p.limitModule.quality.load(), 0);
    EXPECT_GE (watcher.calls, 1);

    p.removeListener (&watcher);
}
