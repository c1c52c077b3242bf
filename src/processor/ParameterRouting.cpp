/*
 * Builds one setter per row of the parameter table and sends values through them. The constructor
 * asks destinationOf for each row's onChange and updateOf for its onUpdate. It stores both with
 * the row and the tree's raw value, and indexes each route by key. route finds a key and calls
 * onChange; routeAll walks the routes in table order and calls onUpdate with the tree's current
 * value. Rows with a per-module role bind to a module field through forEachModule; the others
 * match by key to a processor field, a module field or a hand-over request.
 */
#include "processor/ParameterRouting.h"

#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"

#include <cmath>
#include <type_traits>

namespace subrava
{
namespace
{
// The Warmth drive and the Tape hiss are held in the modules on scales of their own.
constexpr float warmthDriveMaximum = 8.0f;
constexpr float tapeHissMaximum = 40.0f;

// Truncates toward zero, so 2.7 selects index 2 and -0.5 gives 0.
int toIndex (float v) { return (int) v; }
// Reads a toggle with a 0.5 threshold: 0.4 is off, 0.6 is on.
bool isOn (float v) { return v > 0.5f; }

// The value limited to its row's range.
float limitedTo (const ParameterRow& row, float v) { return juce::jlimit (row.minimum, row.maximum, v); }

// A percentage in its row's range as a fraction, 0 to 1.
float fractionOf (const ParameterRow& row, float v) { return limitedTo (row, v) / 100.0f; }

// Detects whether a module type has a monoSplit member, so commonFieldOf compiles a monoSplit
// setter only for modules that have one.
template <typename Module, typename = void>
struct HasMonoSplit : std::false_type
{
};

template <typename Module>
struct HasMonoSplit<Module, std::void_t<decltype (std::declval<Module&>().monoSplit)>> : std::true_type
{
};

// The same detection for a solo member.
template <typename Module, typename = void>
struct HasSolo : std::false_type
{
};

template <typename Module>
struct HasSolo<Module, std::void_t<decltype (std::declval<Module&>().solo)>> : std::true_type
{
};

// The destination of a row whose role names a field every module of its kind has.
template <typename Module>
std::function<void (float)> commonFieldOf (Module& module, const ParameterRow& row, RebuildHandOver& handOver)
{
    // The setters capture these pointers, so the module and the row must outlive every setter
    // built here.
    auto* m = &module;
    const auto* r = &row;

    switch (row.role)
    {
        case ParameterRole::in:
            return [m, r] (float v) { m->inputGainDb = limitedTo (*r, v); };

        case ParameterRole::out:
            return [m, r] (float v) { m->outputGainDb = limitedTo (*r, v); };

        case ParameterRole::mix:
            // The row's 0 to 100 percent becomes a 0 to 1 fraction: 25 gives 0.25.
            return [m, r] (float v) { m->mix = fractionOf (*r, v); };

        case ParameterRole::quality:
            // The bass stack rebuilds its pitch shifters for a new quality.
            if constexpr (std::is_same_v<Module, dsp::BassStackModule>)
                return [&handOver] (float v) { handOver.requestBassStackQuality (toIndex (v), false); };
            else
                return [m] (float v) { m->quality = toIndex (v); };

        // A module without the field breaks out to the assertion below instead of failing to
        // compile.
        case ParameterRole::monoSplit:
            if constexpr (HasMonoSplit<Module>::value)
                return [m] (float v) { m->monoSplit = isOn (v); };
            else
                break;

        case ParameterRole::solo:
            if constexpr (HasSolo<Module>::value)
                return [m] (float v) { m->solo = isOn (v); };
            else
                break;

        // These roles are matched by key in namedDestination, so they never carry a module field
        // here.
        case ParameterRole::global:
        case ParameterRole::mainControl:
        case ParameterRole::setting:
            break;
    }

    jassertfalse; // a row whose module has no such field
    // Without assertions, a no-op setter keeps the route callable.
    return [] (float) {};
}
} // namespace

ParameterRouting::ParameterRouting (QMSubravaBassBoosterAudioProcessor& processorToFeed, RebuildHandOver& rebuilds)
    : processor (processorToFeed), handOver (rebuilds)
{
    // Reserving for every row keeps the loop from reallocating; the index stores positions, not
    // pointers.
    routes.reserve ((size_t) numParameters);
    routeIndex.reserve ((size_t) numParameters);

    for (const auto& row : parameterRows())
    {
        auto onChange = destinationOf (row);
        // onUpdate starts from onChange, so for most rows both are the same setter.
        auto onUpdate = updateOf (row, onChange);
        // routeAll reads this atomic directly; if it is null, routeAll feeds 0 for the row.
        auto* value = processor.parameters.getRawParameterValue (row.key);
        jassert (value != nullptr);

        routes.push_back ({ &row, std::move (onChange), std::move (onUpdate), value });
        // emplace drops a duplicate key, which the distinct-keys check in ParameterTable.cpp rules
        // out at compile time.
        routeIndex.emplace (juce::String (row.key), routes.size() - 1);
    }
}

void ParameterRouting::route (const juce::String& parameterID, float value)
{
    // A value that is not a number never reaches the engine; it keeps its last value.
    if (! std::isfinite (value))
        return;

    // A hash lookup by the whole ID, case included, through StringHash.
    const auto found = routeIndex.find (parameterID);

    if (found == routeIndex.end())
        return;

    // Any exception from a setter is caught here, so it never reaches the thread that changed the
    // parameter.
    try
    {
        routes[found->second].onChange (value);
    }
    catch (...)
    {
        // The module keeps working with what it had.
    }
}

void ParameterRouting::routeAll()
{
    for (const auto& r : routes)
    {
        // A route without a tree value falls back to 0.
        const float value = r.value != nullptr ? r.value->load() : 0.0f;

        if (! std::isfinite (value))
            continue;

        try
        {
            // Uses onUpdate, not onChange: quality and oversample behave differently on a full
            // update (see updateOf).
            r.onUpdate (value);
        }
        catch (...)
        {
            // As in route: the failing destination keeps its value, the others go on.
        }
    }
}

//==============================================================================
ParameterRouting::Destination ParameterRouting::destinationOf (const ParameterRow& row)
{
    // The per-module roles bind to a field of the module; global, mainControl and setting rows are
    // found by key.
    switch (row.role)
    {
        case ParameterRole::in:
        case ParameterRole::out:
        case ParameterRole::mix:
        case ParameterRole::quality:
        case ParameterRole::monoSplit:
        case ParameterRole::solo:
            return moduleDestination (row);

        case ParameterRole::global:
        case ParameterRole::mainControl:
        case ParameterRole::setting:
            break;
    }

    return namedDestination (row);
}

ParameterRouting::Destination ParameterRouting::moduleDestination (const ParameterRow& row)
{
    // Stays a no-op when row.module matches no visited module, as with modules::global (-1).
    Destination destination = [] (float) {};
    int module = 0;

    // The k-th module that forEachModule visits counts as module k, so a row with module 2 binds
    // to the third module visited.
    processor.forEachModule ([&] (auto& m) {
        if (module++ == row.module)
            destination = commonFieldOf (m, row, handOver);
    });

    return destination;
}

ParameterRouting::Destination ParameterRouting::updateOf (const ParameterRow& row, const Destination& onChange)
{
    const juce::String key (row.key);

    // Each module keeps its own quality parameter's value.
    if (key == qualityID)
        return [] (float) {};

    // On a full update, the oversample choice only stores the order that
    // SignalPath::supportedOrder allows at the current sample rate, with no rebuild request.
    if (key == oversampleID)
        return [this] (float v) { processor.oversampleIndex = SignalPath::supportedOrder (toIndex (v), processor.sampleRate); };

    return onChange;
}

ParameterRouting::Destination ParameterRouting::namedDestination (const ParameterRow& row)
{
    auto& p = processor;
    const auto* r = &row;
    const juce::String key (row.key);

    // Each helper returns a setter that holds a reference to an atomic field. stored writes the
    // value as given, limited clamps it to the row's range, indexed truncates it and switched
    // applies the 0.5 threshold.
    auto stored = [] (std::atomic<float>& field) -> Destination { return [&field] (float v) { field = v; }; };
    auto limited = [r] (std::atomic<float>& field) -> Destination { return [&field, r] (float v) { field = limitedTo (*r, v); }; };
    auto indexed = [] (std::atomic<int>& field) -> Destination { return [&field] (float v) { field = toIndex (v); }; };
    auto switched = [] (std::atomic<bool>& field) -> Destination { return [&field] (float v) { field = isOn (v); }; };

    // The global parameters
    if (key == pageNumID)
        return [] (float) {}; // only the editor reads the page, from the tree
    if (key == inputID)
        return limited (p.inputGainDb);
    if (key == outputID)
        return limited (p.outputGainDb);
    if (key == mixID)
        return [&p, r] (float v) { p.mixAmount = fractionOf (*r, v); };
    if (key == monoFreqID)
        return [&p] (float v) { p.forEachFxModule ([v] (auto& m) { m.setMonoSplitCutoff ((double) v); }); };
    if (key == phaseID)
        return [&p] (float v) { p.phaseDegrees = isOn (v) ? 180.0f : 0.0f; };
    if (key == analogID)
        return switched (p.analogEnabled);
    if (key == bypassID)
        return switched (p.bypassed);
    if (key == oversampleID)
        return [this] (float v) { handOver.requestOversampling (toIndex (v)); };

    // The global quality overrides every module's own until that module's quality is routed again.
    if (key == qualityID)
        return [this] (float v) {
            // The sub engine and the FX modules take the index directly. The bass stack goes
            // through the hand-over, with true where its own quality route passes false.
            const int q = toIndex (v);
            processor.subEngineModule.quality = q;
            processor.forEachFxModule ([q] (auto& m) { m.quality = q; });
            handOver.requestBassStackQuality (q, true);
        };

    // The modules' own controls and further settings
    if (key == bassStackOctID)
        return stored (p.bassStackModule.octave);
    if (key == subEngineSpdID)
        return limited (p.subEngineModule.glideMs);
    if (key == subEngineWaveID)
        return indexed (p.subEngineModule.wave);
    if (key == wobblerRateID)
        return limited (p.wobblerModule.rate);
    if (key == wobblerDepthID)
        return stored (p.wobblerModule.depth);
    if (key == rumblerRateID)
        return limited (p.rumblerModule.rate);
    if (key == rumblerDepthID)
        return stored (p.rumblerModule.depth);
    if (key == shakerRateID)
        return limited (p.shakerModule.rate);
    if (key == shakerDepthID)
        return stored (p.shakerModule.depth);
    if (key == enhanceFreqID)
        return stored (p.enhanceModule.frequency);
    if (key == enhanceGainID)
        return stored (p.enhanceModule.gain);
    // The angle goes through the hand-over, not into a field.
    if (key == phasedAngleID)
        return [this] (float v) { handOver.requestPhasedAngle (v); };
    if (key == warmthPreID)
        return stored (p.warmthModule.pre);
    // Percent scaled to the drive range without clamping: 50 gives 0.5 * 8 = 4.
    if (key == warmthDriveID)
        return [&p] (float v) { p.warmthModule.drive = v / 100.0f * warmthDriveMaximum; };
    if (key == balanceLvlID)
        return limited (p.balanceModule.level);
    if (key == toneLvlID)
        return limited (p.toneModule.level);
    if (key == exciteLvlID)
        return limited (p.exciteModule.level);
    if (key == bitCrushBitID)
        return limited (p.bitcrushModule.bits);
    if (key == degradeSRID)
        return stored (p.degradeModule.sampleRatePercent);
    // The tape amount goes through the module's setAmt, not a field write.
    if (key == tapeAmtID)
        return [&p] (float v) { p.tapeModule.setAmt (v); };
    if (key == tapeSaturationID)
        return stored (p.tapeModule.saturation);
    // Percent scaled to the hiss range: 50 gives 0.5 * 40 = 20.
    if (key == tapeHissID)
        return [&p] (float v) { p.tapeModule.hiss = v / 100.0f * tapeHissMaximum; };
    if (key == oddSatGainID)
        return stored (p.oddSatModule.gain);
    if (key == evenSatGainID)
        return stored (p.evenSatModule.gain);
    if (key == widthAmtID)
        return limited (p.widthModule.amount);
    if (key == loPassFreqID)
        return stored (p.loPassModule.frequency);
    if (key == loShelfFreqID)
        return stored (p.loShelfModule.frequency);
    if (key == loShelfGainID)
        return stored (p.loShelfModule.gain);
    if (key == loBandFreqID)
        return stored (p.loBandModule.frequency);
    if (key == loBandGainID)
        return stored (p.loBandModule.gain);
    if (key == fetCompThrsID)
        return indexed (p.fetCompModule.threshold); // whole dB, truncated toward zero
    if (key == fetCompAttID)
        return stored (p.fetCompModule.attack);
    if (key == fetCompRlsID)
        return stored (p.fetCompModule.release);
    // Stores the choice index 0 to 3, not the ratio its text names.
    if (key == fetCompRatioID)
        return indexed (p.fetCompModule.ratio);
    if (key == optoCompPeakID)
        return limited (p.optoCompModule.peak);
    if (key == limitThrsID)
        return stored (p.limitModule.threshold);
    if (key == limitRlsID)
        return stored (p.limitModule.release);

    jassertfalse; // a row of the table without a destination
    return [] (float) {};
}
} // namespace subrava
