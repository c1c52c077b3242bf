#pragma once

#include "processor/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <unordered_map>
#include <vector>

class QMSubravaBassBoosterAudioProcessor;

namespace subrava
{
class RebuildHandOver;

// Carries parameter values from the processor's parameter tree into the engine: the processor's global
// values and the modules' fields, or the module operation a parameter drives. One route per row of the
// parameter table: In, Out, Mix, Quality, MonoSplit and Solo follow from the row's role and module;
// the rest name their destination below, in ParameterRouting.cpp. Where a value is limited, the limits
// are the row's range. No value is smoothed: a block sees each destination's old or new value.
//
// Routing runs on whichever thread changed the parameter (see PluginProcessor.h). It allocates nothing,
// but the rebuilds it asks for (oversampling, bass stack quality, Phased angle) go through the
// rebuild hand-over.
class ParameterRouting
{
public:
    // Builds every route; `processor` and `rebuilds` must outlive the routing.
    ParameterRouting (QMSubravaBassBoosterAudioProcessor& processor, RebuildHandOver& rebuilds);

    // One parameter's new value in its own units. Keys that name no parameter and values that are not
    // finite numbers are ignored; a module that fails to take the value keeps what it had.
    void route (const juce::String& parameterID, float value);

    // Every parameter's current value from the tree, in table order: after construction, preparation
    // and a state restore. Differs from `route` in two places: the global quality leaves every module
    // on its own quality, and the oversampling choice only sets the index (preparation and the
    // oversampling change build the oversampler).
    void routeAll();

private:
    using Destination = std::function<void (float)>;

    struct Route
    {
        const ParameterRow* row = nullptr;
        Destination onChange;
        Destination onUpdate;
        std::atomic<float>* value = nullptr; // the tree's raw value
    };

    struct StringHash
    {
        size_t operator() (const juce::String& s) const noexcept { return (size_t) s.hash(); }
    };

    Destination destinationOf (const ParameterRow& row);
    Destination moduleDestination (const ParameterRow& row);
    Destination namedDestination (const ParameterRow& row);
    Destination updateOf (const ParameterRow& row, const Destination& onChange);

    QMSubravaBassBoosterAudioProcessor& processor;
    RebuildHandOver& handOver;
    std::vector<Route> routes;
    std::unordered_map<juce::String, size_t, StringHash> routeIndex;

    JUCE_DECLARE_NON_COPYABLE (ParameterRouting)
};
} // namespace subrava
