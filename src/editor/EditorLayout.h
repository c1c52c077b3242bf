#pragma once

#include <juce_graphics/juce_graphics.h>

#include "processor/ParameterTable.h"

#include <array>

// Where everything sits in the 960 x 600 editor window: every child's bounds, the hover labels'
// places, the pop-up panel's rows, and the texts that only the window art draws (titles and
// captions). The editor takes its bounds from here and the art generator (tools/artgen) draws its
// wells, icons, titles and captions from the same values, so art and controls cannot drift apart.
// All values are window pixels (x, y, width, height).
namespace subrava::layout
{
struct Bounds
{
    int x = 0, y = 0, width = 0, height = 0;

    constexpr int getRight() const noexcept { return x + width; }
    constexpr int getBottom() const noexcept { return y + height; }
    constexpr float getCentreX() const noexcept { return (float) x + 0.5f * (float) width; }
    constexpr float getCentreY() const noexcept { return (float) y + 0.5f * (float) height; }
    constexpr bool operator== (const Bounds& other) const noexcept
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
    constexpr bool operator!= (const Bounds& other) const noexcept { return ! operator== (other); }

    juce::Rectangle<int> toRectangle() const noexcept { return { x, y, width, height }; }
    juce::Rectangle<float> toFloat() const noexcept { return toRectangle().toFloat(); }
    juce::Point<float> getCentre() const noexcept { return { getCentreX(), getCentreY() }; }

    // So that `component.setBounds (layout::mixSlider)` reads as the table does.
    operator juce::Rectangle<int>() const noexcept { return toRectangle(); }
};

constexpr int windowWidth = 960;
constexpr int windowHeight = 600;
constexpr Bounds window { 0, 0, windowWidth, windowHeight };

//==============================================================================
// Modules, knobs and plates
//
// Modules are numbered as the parameter table numbers them (subrava::modules: bass stack 0, sub engine
// 1, the FX modules 2 to 22 three to a page), and their pages, slots and titles come from there too.

constexpr int numPlates = 5; // the bass stack's, the sub engine's and the page's three FX plates

// A module's four knobs, in knob order: knob i = 4 m + c for module m and column c.
enum class Column
{
    in,
    out,
    mix,
    own // the module's own control (octave, glide, rate, frequency, ...)
};

constexpr int numColumns = knobsPerModule;

// The five module plates of the window, in the order of the editor's pop-up buttons. An FX plate
// shows the page's module of that slot.
enum class Plate
{
    bassStack,
    subEngine,
    fxSlot0,
    fxSlot1,
    fxSlot2
};

// Where a knob's hover label sits relative to its knob.
enum class Placement
{
    left,
    right,
    above,
    below
};

constexpr int index (Column c) noexcept { return static_cast<int> (c); }
constexpr int index (Plate p) noexcept { return static_cast<int> (p); }

static_assert (index (Column::in) == knobColumnOf (ParameterRole::in) && index (Column::out) == knobColumnOf (ParameterRole::out)
               && index (Column::mix) == knobColumnOf (ParameterRole::mix)
               && index (Column::own) == knobColumnOf (ParameterRole::mainControl));

// The pop-up's slot numbering: -1 bass stack, -2 sub engine, 0 to 2 the page's FX slots.
constexpr int popupSlotOf (int module) noexcept
{
    if (module == modules::bassStack)
        return -1;

    if (module == modules::subEngine)
        return -2;

    return slotOfModule (module);
}

constexpr Plate fxSlotPlate (int slot) noexcept
{
    return static_cast<Plate> (index (Plate::fxSlot0) + slot);
}

constexpr Plate plateOf (int module) noexcept
{
    if (module == modules::bassStack)
        return Plate::bassStack;

    if (module == modules::subEngine)
        return Plate::subEngine;

    return fxSlotPlate (slotOfModule (module));
}

constexpr int knobIndex (int module, Column c) noexcept { return knobsPerModule * module + index (c); }
constexpr int moduleOfKnob (int knob) noexcept { return knobPlacement (knob).module; }
constexpr Column columnOfKnob (int knob) noexcept { return static_cast<Column> (knobPlacement (knob).column); }

static_assert (moduleOfKnob (knobIndex (modules::limit, Column::own)) == modules::limit
               && columnOfKnob (knobIndex (modules::limit, Column::own)) == Column::own);

//==============================================================================
// The plates' controls. The seven pages share the three FX plates' positions; page visibility
// decides which module's controls show. Knobs are 42 x 42, hover labels 77 x 13. The positions are
// used as listed: they are not a regular grid.

constexpr int knobSize = 42;
constexpr int hoverLabelWidth = 77;
constexpr int hoverLabelHeight = 13;

struct PlateLayout
{
    std::array<Bounds, numColumns> knobs;                   // by Column: In, Out, Mix, own control
    std::array<Bounds, numColumns> hoverLabels;             // by Column
    std::array<Placement, numColumns> hoverLabelPlacements; // by Column
    Bounds visualizer;
    Bounds popupButton;
};

namespace detail
{
constexpr Bounds knobAt (int x, int y) noexcept { return { x, y, knobSize, knobSize }; }
constexpr Bounds labelAt (int x, int y) noexcept { return { x, y, hoverLabelWidth, hoverLabelHeight }; }
constexpr Bounds displayAt (int x, int y) noexcept { return { x, y, 54, 54 }; }
constexpr Bounds popupButtonAt (int x, int y) noexcept { return { x, y, 14, 14 }; }

// Fixed modules: In left, Out right, Mix and the own control above. FX modules: In and Out
// below, Mix right, the own control left.
constexpr std::array<Placement, numColumns> fixedPlacements { Placement::left, Placement::right, Placement::above, Placement::above };
constexpr std::array<Placement, numColumns> fxPlacements { Placement::below, Placement::below, Placement::right, Placement::left };
} // namespace detail

constexpr std::array<PlateLayout, numPlates> plates { {
    { { detail::knobAt (134, 294), detail::knobAt (189, 294), detail::knobAt (217, 248), detail::knobAt (107, 248) },
      { detail::labelAt (53, 295), detail::labelAt (235, 295), detail::labelAt (199, 217), detail::labelAt (89, 217) },
      detail::fixedPlacements,
      detail::displayAt (156, 227),
      detail::popupButtonAt (176, 159) },
    { { detail::knobAt (729, 294), detail::knobAt (784, 294), detail::knobAt (812, 248), detail::knobAt (702, 248) },
      { detail::labelAt (648, 295), detail::labelAt (830, 295), detail::labelAt (794, 217), detail::labelAt (684, 217) },
      detail::fixedPlacements,
      detail::displayAt (751, 227),
      detail::popupButtonAt (771, 159) },
    { { detail::knobAt (206, 428), detail::knobAt (316, 428), detail::knobAt (288, 382), detail::knobAt (233, 382) },
      { detail::labelAt (188, 488), detail::labelAt (298, 488), detail::labelAt (334, 384), detail::labelAt (152, 384) },
      detail::fxPlacements,
      detail::displayAt (255, 432),
      detail::popupButtonAt (275, 332) },
    { { detail::knobAt (404, 428), detail::knobAt (514, 428), detail::knobAt (487, 382), detail::knobAt (432, 382) },
      { detail::labelAt (387, 488), detail::labelAt (497, 488), detail::labelAt (533, 370), detail::labelAt (351, 370) },
      detail::fxPlacements,
      detail::displayAt (453, 432),
      detail::popupButtonAt (473, 332) },
    { { detail::knobAt (602, 428), detail::knobAt (713, 428), detail::knobAt (685, 382), detail::knobAt (630, 382) },
      { detail::labelAt (585, 488), detail::labelAt (695, 488), detail::labelAt (731, 384), detail::labelAt (549, 384) },
      detail::fxPlacements,
      detail::displayAt (651, 432),
      detail::popupButtonAt (671, 332) },
} };

constexpr const PlateLayout& plateLayout (Plate p) noexcept { return plates[(size_t) index (p)]; }

constexpr Bounds knobBounds (Plate p, Column c) noexcept { return plateLayout (p).knobs[(size_t) index (c)]; }
constexpr Bounds knobBounds (int knob) noexcept { return knobBounds (plateOf (moduleOfKnob (knob)), columnOfKnob (knob)); }

constexpr Bounds hoverLabelBounds (Plate p, Column c) noexcept { return plateLayout (p).hoverLabels[(size_t) index (c)]; }
constexpr Bounds hoverLabelBounds (int knob) noexcept { return hoverLabelBounds (plateOf (moduleOfKnob (knob)), columnOfKnob (knob)); }

constexpr Placement hoverLabelPlacement (Plate p, Column c) noexcept
{
    return plateLayout (p).hoverLabelPlacements[(size_t) index (c)];
}
constexpr Placement hoverLabelPlacement (int knob) noexcept
{
    return hoverLabelPlacement (plateOf (moduleOfKnob (knob)), columnOfKnob (knob));
}

// The label's text hugs the knob: right-aligned on the left of it, left-aligned on the right.
inline juce::Justification hoverLabelJustification (Placement placement) noexcept
{
    switch (placement)
    {
        case Placement::left:
            return juce::Justification::centredRight;
        case Placement::right:
            return juce::Justification::centredLeft;
        case Placement::above:
        case Placement::below:
            break;
    }

    return juce::Justification::centred;
}

// The slot a plate's pop-up button opens: -1 bass stack, -2 sub engine, 0 to 2 the FX slots.
constexpr int popupSlotOf (Plate p) noexcept
{
    return p == Plate::bassStack ? -1 : p == Plate::subEngine ? -2
                                                              : index (p) - index (Plate::fxSlot0);
}

constexpr Bounds visualizerBounds (Plate p) noexcept { return plateLayout (p).visualizer; }
constexpr Bounds visualizerBounds (int module) noexcept { return visualizerBounds (plateOf (module)); }
constexpr Bounds popupButtonBounds (Plate p) noexcept { return plateLayout (p).popupButton; }

//==============================================================================
// The other children of the window

// Preset bar, left to right.
constexpr Bounds burgerButton { 300, 8, 30, 30 };
constexpr Bounds presetSaveButton { 330, 8, 30, 30 };
constexpr Bounds presetComboBox { 360, 8, 240, 30 };
constexpr Bounds presetPrevButton { 624, 8, 30, 30 };
constexpr Bounds presetNextButton { 666, 8, 30, 30 };

// Level meters, left channel first. The two of a side overlap by 12 pixels: a meter draws its
// segments only in its left 10 pixels.
constexpr std::array<Bounds, 2> inputMeters { { { 33, 60, 27, 252 }, { 48, 60, 27, 252 } } };
constexpr std::array<Bounds, 2> outputMeters { { { 900, 60, 27, 252 }, { 915, 60, 27, 252 } } };

constexpr Bounds inputSlider { 124, 563, 155, 10 };
constexpr Bounds mixSlider { 402, 563, 155, 10 };
constexpr Bounds outputSlider { 681, 563, 155, 10 };
constexpr Bounds inputValueLabel { 124, 548, 155, 12 };
constexpr Bounds mixValueLabel { 402, 548, 155, 12 };
constexpr Bounds outputValueLabel { 681, 548, 155, 12 };

// Option buttons and the mono frequency read-out: three in the left column, three in the right.
constexpr Bounds monoFreqLabel { 8, 390, 90, 25 };
constexpr Bounds qualityButton { 8, 458, 90, 25 };
constexpr Bounds phaseButton { 8, 526, 90, 25 };
constexpr Bounds oversampleButton { 861, 390, 90, 25 };
constexpr Bounds analogButton { 861, 458, 90, 25 };
constexpr Bounds bypassButton { 861, 526, 90, 25 };

// Displays: the spectrum edge to edge, the module displays by plate (visualizerBounds).
constexpr Bounds mainVisualizer { 325, 183, 311, 103 };
constexpr Bounds bassStackVisualizer = plates[0].visualizer;
constexpr Bounds subEngineVisualizer = plates[1].visualizer;

// The module pop-up panel covers the whole window.
constexpr Bounds fxModulePopup = window;

//==============================================================================
// Inside the module pop-up panel (bounds relative to the panel, which covers the window)
namespace popup
{
constexpr Bounds closeButton { 810, 74, 25, 25 };
constexpr Bounds title { 337, 77, 287, 30 };

constexpr int maxRows = 4;
constexpr int rowTop = 114;
constexpr int rowPitch = 38;
constexpr int rowHeight = 32;
constexpr int rowsWidth = 474;
constexpr int nameWidth = 130;
constexpr int controlOffset = 140;
constexpr int controlWidth = 194;
constexpr int valueOffset = 344;
constexpr int valueWidth = 130;

// The rows are centred in the panel: 243 for the 960-pixel panel.
constexpr int rowsLeft (int panelWidth = windowWidth) noexcept { return (panelWidth - rowsWidth) / 2; }
constexpr int rowY (int row) noexcept { return rowTop + rowPitch * row; }

constexpr Bounds nameBounds (int row, int panelWidth = windowWidth) noexcept
{
    return { rowsLeft (panelWidth), rowY (row), nameWidth, rowHeight };
}
constexpr Bounds controlBounds (int row, int panelWidth = windowWidth) noexcept
{
    return { rowsLeft (panelWidth) + controlOffset, rowY (row), controlWidth, rowHeight };
}
constexpr Bounds valueBounds (int row, int panelWidth = windowWidth) noexcept
{
    return { rowsLeft (panelWidth) + valueOffset, rowY (row), valueWidth, rowHeight };
}
} // namespace popup

//==============================================================================
// Texts that only the window art draws

// The plates show the modules' titles (subrava::moduleTitle) in upper case.

// The caption of each module's own control, by module number.
constexpr std::array<const char*, modules::count> ownControlCaptions {
    "OCT", "GLIDE",
    "RATE", "RATE", "RATE",
    "FREQ", "ANGLE", "PRE",
    "LEVEL", "LEVEL", "LEVEL",
    "BITS", "RATE", "AMOUNT",
    "DRIVE", "DRIVE", "AMOUNT",
    "FREQ", "FREQ", "FREQ",
    "THRESH", "PEAK", "THRESH"
};

constexpr const char* knobCaption (int module, Column c) noexcept
{
    switch (c)
    {
        case Column::in:
            return "IN";
        case Column::out:
            return "OUT";
        case Column::mix:
            return "MIX";
        case Column::own:
            break;
    }

    return ownControlCaptions[(size_t) module];
}

struct Caption
{
    const char* text;
    Bounds control; // the control the caption names
};

// The option controls' captions, drawn above each control.
constexpr std::array<Caption, 6> sideCaptions { {
    { "MONO FREQ", monoFreqLabel },
    { "QUALITY", qualityButton },
    { "PHASE", phaseButton },
    { "OVERSAMPLE", oversampleButton },
    { "ANALOG", analogButton },
    { "BYPASS", bypassButton },
} };

// The horizontal sliders' captions, drawn under each slider.
constexpr std::array<Caption, 3> sliderCaptions { {
    { "IN", inputSlider },
    { "MIX", mixSlider },
    { "OUT", outputSlider },
} };
} // namespace subrava::layout
