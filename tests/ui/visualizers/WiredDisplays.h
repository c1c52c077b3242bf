/*
 * Builds the 24 displays an editor shows and connects each to the processor and its module. Each
 * display is placed at its bounds in the 960 x 600 window and recorded as an Entry in construction
 * order. Tests walk all() to paint or picture them, call feed to pass the five processed displays
 * the oversampling index and parameter values, and call tick to run every display's timer step
 * once. The entries point at this object's own members and the processor is held by reference, so
 * both must outlive any use of them.
 */
#pragma once

#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"
#include "ui/visualizers/BalanceVisualizer.h"
#include "ui/visualizers/BassStackVisualizer.h"
#include "ui/visualizers/BitcrushVisualizer.h"
#include "ui/visualizers/DegradeVisualizer.h"
#include "ui/visualizers/EnhanceVisualizer.h"
#include "ui/visualizers/EvenSatVisualizer.h"
#include "ui/visualizers/ExciteVisualizer.h"
#include "ui/visualizers/FETCompVisualizer.h"
#include "ui/visualizers/LimitVisualizer.h"
#include "ui/visualizers/LoBandVisualizer.h"
#include "ui/visualizers/LoPassVisualizer.h"
#include "ui/visualizers/LoShelfVisualizer.h"
#include "ui/visualizers/MainVisualizer.h"
#include "ui/visualizers/OddSatVisualizer.h"
#include "ui/visualizers/OptoCompVisualizer.h"
#include "ui/visualizers/PhasedVisualizer.h"
#include "ui/visualizers/RumblerVisualizer.h"
#include "ui/visualizers/ShakerVisualizer.h"
#include "ui/visualizers/SubEngineVisualizer.h"
#include "ui/visualizers/TapeVisualizer.h"
#include "ui/visualizers/ToneVisualizer.h"
#include "ui/visualizers/WarmthVisualizer.h"
#include "ui/visualizers/WidthVisualizer.h"
#include "ui/visualizers/WobblerVisualizer.h"

#include <functional>
#include <memory>
#include <vector>

namespace subrava::test
{
// The 24 displays connected to one processor as the editor connects them, each with its place in the
// 960 x 600 window and its page (0 for the displays shown on every page).
class WiredDisplays
{
public:
    // `name` labels failure messages and snapshot files; `page` 0 marks the displays shown on
    // every page, which is why the snapshot test pastes pages 0 and 1 into its window.
    struct Entry
    {
        const char* name;
        juce::Component* component;
        juce::Rectangle<int> bounds;
        int page;
    };

    // The main display gets only the processor, having no module; it is added first, so all()
    // lists it before the module displays.
    explicit WiredDisplays (QMSubravaBassBoosterAudioProcessor& p) : processor (p)
    {
        main.processor = &p;
        add ("main", main, { 325, 183, 311, 103 }, 0);
        wire (bassStack, p.bassStackModule, "bassStack", { 156, 227, 54, 54 }, 0);
        wire (subEngine, p.subEngineModule, "subEngine", { 751, 227, 54, 54 }, 0);
        // Pages 1 to 7 hold three displays each in slots 0 to 2: 21 plus main, bassStack and
        // subEngine gives 24.
        wire (wobbler, p.wobblerModule, "wobbler", slot (0), 1);
        wire (rumbler, p.rumblerModule, "rumbler", slot (1), 1);
        wire (shaker, p.shakerModule, "shaker", slot (2), 1);
        wire (enhance, p.enhanceModule, "enhance", slot (0), 2);
        wire (phased, p.phasedModule, "phased", slot (1), 2);
        wire (warmth, p.warmthModule, "warmth", slot (2), 2);
        wire (balance, p.balanceModule, "balance", slot (0), 3);
        wire (tone, p.toneModule, "tone", slot (1), 3);
        wire (excite, p.exciteModule, "excite", slot (2), 3);
        wire (bitcrush, p.bitcrushModule, "bitcrush", slot (0), 4);
        wire (degrade, p.degradeModule, "degrade", slot (1), 4);
        wire (tape, p.tapeModule, "tape", slot (2), 4);
        wire (oddSat, p.oddSatModule, "oddSat", slot (0), 5);
        wire (evenSat, p.evenSatModule, "evenSat", slot (1), 5);
        wire (width, p.widthModule, "width", slot (2), 5);
        wire (loPass, p.loPassModule, "loPass", slot (0), 6);
        wire (loShelf, p.loShelfModule, "loShelf", slot (1), 6);
        wire (loBand, p.loBandModule, "loBand", slot (2), 6);
        wire (fetComp, p.fetCompModule, "fetComp", slot (0), 7);
        wire (optoComp, p.optoCompModule, "optoComp", slot (1), 7);
        wire (limit, p.limitModule, "limit", slot (2), 7);
    }

    // What the editor's refresh timer gives the five displays of the modules that process audio.
    void feed()
    {
        // Read once so all five displays follow the same index, even if the value changes while
        // feed runs.
        const int oversampleIndex = processor.oversampleIndex.load();
        const auto raw = [this] (const juce::String& id) { return processor.parameters.getRawParameterValue (id)->load(); };

        bassStack.followOversampling (oversampleIndex);
        // The parameter's float value is truncated: 2.0 becomes octave 2.
        bassStack.octave = (int) raw (bassStackOctID);
        // Mix parameters run in percent, so 70 becomes 0.7 and 80 becomes 0.8, as the stress test
        // expects.
        bassStack.mix = raw (bassStackMixID) / 100.0f;
        subEngine.followOversampling (oversampleIndex);
        subEngine.mix = raw (subEngineMixID) / 100.0f;
        wobbler.followOversampling (oversampleIndex);
        wobbler.mix = raw (wobblerMixID) / 100.0f;
        rumbler.followOversampling (oversampleIndex);
        rumbler.mix = raw (rumblerMixID) / 100.0f;
        shaker.followOversampling (oversampleIndex);
        shaker.mix = raw (shakerMixID) / 100.0f;
    }

    // Each display's own timer step, once.
    void tick()
    {
        // Every entry must be a juce::Timer, or the reference cast throws std::bad_cast.
        for (auto& entry : entries)
            dynamic_cast<juce::Timer&> (*entry.component).timerCallback();
    }

    // A reference into this object, valid while it lives.
    const std::vector<Entry>& all() const { return entries; }

    ui::MainVisualizer main;
    ui::BassStackVisualizer bassStack;
    ui::SubEngineVisualizer subEngine;
    ui::WobblerVisualizer wobbler;
    ui::RumblerVisualizer rumbler;
    ui::ShakerVisualizer shaker;
    ui::EnhanceVisualizer enhance;
    ui::PhasedVisualizer phased;
    ui::WarmthVisualizer warmth;
    ui::BalanceVisualizer balance;
    ui::ToneVisualizer tone;
    ui::ExciteVisualizer excite;
    ui::BitcrushVisualizer bitcrush;
    ui::DegradeVisualizer degrade;
    ui::TapeVisualizer tape;
    ui::OddSatVisualizer oddSat;
    ui::EvenSatVisualizer evenSat;
    ui::WidthVisualizer width;
    ui::LoPassVisualizer loPass;
    ui::LoShelfVisualizer loShelf;
    ui::LoBandVisualizer loBand;
    ui::FETCompVisualizer fetComp;
    ui::OptoCompVisualizer optoComp;
    ui::LimitVisualizer limit;

private:
    // Slots step 198 pixels to the right on one row: index 0 at x = 255, 1 at 453, 2 at 651, each
    // 54 x 54 at y = 432.
    static juce::Rectangle<int> slot (int index) { return { 255 + 198 * index, 432, 54, 54 }; }

    template <typename Display, typename Module>
    void wire (Display& display, Module& module, const char* name, juce::Rectangle<int> bounds, int page)
    {
        // Every module display gets both pointers, whether or not it reads the processor.
        display.module = &module;
        display.processor = &processor;
        add (name, display, bounds, page);
    }

    void add (const char* name, juce::Component& component, juce::Rectangle<int> bounds, int page)
    {
        // Sets the size paint draws at; the stored bounds give callers the position to paint at.
        component.setBounds (bounds);
        entries.push_back ({ name, &component, bounds, page });
    }

    // Held by reference, so the processor must outlive this object.
    QMSubravaBassBoosterAudioProcessor& processor;
    std::vector<Entry> entries;
};
} // namespace subrava::test
