/*
 * Checks the plug-in's parameter table and its query functions against an independent copy written
 * out by hand. expectedParameters lists every parameter in host order with its key, name, kind,
 * range, default, choices, knob or pop-up place and unit. expectedModules lists the modules in
 * module-number order with page, slot and pop-up title. The first test walks both lists index by
 * index and compares lookup results by pointer identity, so each query must return the same row as
 * parameterRows. The second test feeds the queries keys, knobs, modules and page/slot pairs
 * outside the table. The static_asserts at the end show the queries work in constant expressions.
 */
#include <gtest/gtest.h>

#include "processor/ParameterTable.h"

#include <map>
#include <string>

using namespace subrava;

namespace
{
// One row's value description, built by the four helpers below so that each kind gets the range
// the table must use.
struct Value
{
    ParameterKind kind;
    float minimum;
    float maximum;
    // A float even for choices and toggles because it is compared directly with the row's float
    // defaultValue.
    float defaultValue; // the index of a choice, 0 or 1 for a toggle
    std::vector<std::string> choices;
};

Value floating (float minimum, float maximum, float defaultValue)
{
    return { ParameterKind::floating, minimum, maximum, defaultValue, {} };
}

// A choice spans index 0 to count − 1, so {"Fast", "High"} gives 0..1 with default 1, and the four
// oversampling choices give 0..3. The braced list runs left to right, so texts.size() is read
// before the vector is moved from.
Value choice (std::vector<std::string> texts, int defaultIndex)
{
    return { ParameterKind::choice, 0.0f, (float) (texts.size() - 1), (float) defaultIndex, std::move (texts) };
}

// A toggle is the range 0..1, with a default of 1 when on.
Value toggle (bool defaultValue)
{
    return { ParameterKind::toggle, 0.0f, 1.0f, defaultValue ? 1.0f : 0.0f, {} };
}

// Integer bounds are kept as floats so they compare with the row's float fields.
Value integer (int minimum, int maximum, int defaultValue)
{
    return { ParameterKind::integer, (float) minimum, (float) maximum, (float) defaultValue, {} };
}

// Where the editor shows a parameter: knob `knob`, or row `row` of module `module`'s pop-up.
struct Place
{
    // -1 means the parameter has no knob.
    int knob = -1;
    // Empty when there is no pop-up row; otherwise the module prefix, which moduleNumber turns
    // into a module number.
    std::string module;
    int row = -1;
    // The label the pop-up row shows; rows without a pop-up must carry an empty caption.
    std::string caption;
};

// The ten global parameters and the Quality and Solo rows have neither a knob nor a pop-up row.
Place none() { return {}; }
Place knob (int index) { return { index, {}, -1, {} }; }
Place popup (std::string module, int row, std::string caption) { return { -1, std::move (module), row, std::move (caption) }; }

struct Expected
{
    std::string key;
    std::string name;
    Value value;
    Place place;
    std::string unit; // the text after the value in the knob's label or the pop-up row's readout
};

// Every parameter in host order: key, display name, class, range, default and choices; the knob that
// shows it (knob 4m + c) or its place in a module pop-up; and the unit text the editor shows after its
// value.
const std::vector<Expected>& expectedParameters()
{
    // Knob numbers follow 4m + c, where m is the module's position in expectedModules and c the
    // column, and do not follow host order. For example, wobbler is module 2, so In, Out, Mix and
    // Rate are knobs 8, 9, 10 and 11, even though Rate comes before Mix in host order. Likewise
    // bassStackOct (knob 3) is listed before bassStackMix (knob 2). Pop-up row numbers count from
    // 0 within each module.
    static const std::vector<Expected> rows {
        { "pageNum", "Page Num", integer (1, 7, 1), none(), "" },
        { "input", "Input", floating (-24.0f, 24.0f, 0.0f), none(), " dB" },
        { "output", "Output", floating (-24.0f, 24.0f, 0.0f), none(), " dB" },
        { "mix", "Mix", floating (0.0f, 100.0f, 100.0f), none(), " %" },
        { "monoFreq", "Mono Freq", floating (20.0f, 500.0f, 120.0f), none(), " Hz" },
        { "quality", "Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "phase", "Phase", toggle (false), none(), "" },
        { "oversample", "Oversample", choice ({ "Off", "2x", "4x", "8x" }, 0), none(), "" },
        { "analog", "Analog", choice ({ "Off", "On" }, 0), none(), "" },
        { "bypass", "Bypass", toggle (false), none(), "" },
        { "bassStackIn", "Bass Stack In", floating (-24.0f, 24.0f, 0.0f), knob (0), " dB" },
        { "bassStackOut", "Bass Stack Out", floating (-24.0f, 24.0f, 0.0f), knob (1), " dB" },
        { "bassStackOct", "Bass Stack Oct", choice ({ "-1", "-2", "-1 & -2" }, 0), knob (3), "" },
        { "bassStackMix", "Bass Stack Mix", floating (0.0f, 100.0f, 0.0f), knob (2), " %" },
        { "bassStackQuality", "Bass Stack Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "bassStackSolo", "Bass Stack Solo", toggle (false), none(), "" },
        { "subEngineIn", "Sub Engine In", floating (-24.0f, 24.0f, 0.0f), knob (4), " dB" },
        { "subEngineOut", "Sub Engine Out", floating (-24.0f, 24.0f, 0.0f), knob (5), " dB" },
        { "subEngineSpd", "Sub Engine Spd", floating (5.0f, 200.0f, 5.0f), knob (7), " ms" },
        { "subEngineMix", "Sub Engine Mix", floating (0.0f, 100.0f, 0.0f), knob (6), " %" },
        { "subEngineQuality", "Sub Engine Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "subEngineWave", "Sub Engine Wave", choice ({ "Sine", "Wavefolded Sine", "Triangle", "Low-passed Square", "Low-passed Saw" }, 0), popup ("subEngine", 0, "Wave"), "" },
        { "subEngineSolo", "Sub Engine Solo", toggle (false), none(), "" },
        { "wobblerIn", "Wobbler In", floating (-24.0f, 24.0f, 0.0f), knob (8), " dB" },
        { "wobblerOut", "Wobbler Out", floating (-24.0f, 24.0f, 0.0f), knob (9), " dB" },
        { "wobblerRate", "Wobbler Rate", floating (0.02f, 20.0f, 3.0f), knob (11), " Hz" },
        { "wobblerMix", "Wobbler Mix", floating (0.0f, 100.0f, 0.0f), knob (10), " %" },
        { "wobblerQuality", "Wobbler Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "wobblerMonoSplit", "Wobbler Mono Split", toggle (true), popup ("wobbler", 1, "Mono Split"), "" },
        { "wobblerDepth", "Wobbler Depth", floating (0.0f, 100.0f, 100.0f), popup ("wobbler", 0, "Depth"), " %" },
        { "rumblerIn", "Rumbler In", floating (-24.0f, 24.0f, 0.0f), knob (12), " dB" },
        { "rumblerOut", "Rumbler Out", floating (-24.0f, 24.0f, 0.0f), knob (13), " dB" },
        { "rumblerRate", "Rumbler Rate", floating (0.02f, 20.0f, 3.0f), knob (15), " Hz" },
        { "rumblerMix", "Rumbler Mix", floating (0.0f, 100.0f, 0.0f), knob (14), " %" },
        { "rumblerQuality", "Rumbler Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "rumblerMonoSplit", "Rumbler Mono Split", toggle (true), popup ("rumbler", 1, "Mono Split"), "" },
        { "rumblerDepth", "Rumbler Depth", floating (0.0f, 100.0f, 100.0f), popup ("rumbler", 0, "Depth"), " %" },
        { "shakerIn", "Shaker In", floating (-24.0f, 24.0f, 0.0f), knob (16), " dB" },
        { "shakerOut", "Shaker Out", floating (-24.0f, 24.0f, 0.0f), knob (17), " dB" },
        { "shakerRate", "Shaker Rate", floating (0.02f, 20.0f, 3.0f), knob (19), " Hz" },
        { "shakerMix", "Shaker Mix", floating (0.0f, 100.0f, 0.0f), knob (18), " %" },
        { "shakerQuality", "Shaker Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "shakerMonoSplit", "Shaker Mono Split", toggle (true), popup ("shaker", 1, "Mono Split"), "" },
        { "shakerDepth", "Shaker Depth", floating (0.0f, 100.0f, 100.0f), popup ("shaker", 0, "Depth"), " %" },
        { "enhanceIn", "Enhance In", floating (-24.0f, 24.0f, 0.0f), knob (20), " dB" },
        { "enhanceOut", "Enhance Out", floating (-24.0f, 24.0f, 0.0f), knob (21), " dB" },
        { "enhanceFreq", "Enhance Freq", floating (20.0f, 500.0f, 120.0f), knob (23), " Hz" },
        { "enhanceMix", "Enhance Mix", floating (0.0f, 100.0f, 0.0f), knob (22), " %" },
        { "enhanceQuality", "Enhance Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "enhanceMonoSplit", "Enhance Mono Split", toggle (false), popup ("enhance", 1, "Mono Split"), "" },
        { "enhanceGain", "Enhance Gain", floating (0.0f, 48.0f, 12.0f), popup ("enhance", 0, "Gain"), " dB" },
        { "phasedIn", "Phased In", floating (-24.0f, 24.0f, 0.0f), knob (24), " dB" },
        { "phasedOut", "Phased Out", floating (-24.0f, 24.0f, 0.0f), knob (25), " dB" },
        { "phasedAngle", "Phased Angle", floating (-180.0f, 180.0f, 0.0f), knob (27), "\xc2\xb0" },
        { "phasedMix", "Phased Mix", floating (0.0f, 100.0f, 0.0f), knob (26), " %" },
        { "phasedQuality", "Phased Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "phasedMonoSplit", "Phased Mono Split", toggle (true), popup ("phased", 0, "Mono Split"), "" },
        { "warmthIn", "Warmth In", floating (-24.0f, 24.0f, 0.0f), knob (28), " dB" },
        { "warmthOut", "Warmth Out", floating (-24.0f, 24.0f, 0.0f), knob (29), " dB" },
        { "warmthPre", "Warmth Pre", floating (0.0f, 100.0f, 0.0f), knob (31), " %" },
        { "warmthMix", "Warmth Mix", floating (0.0f, 100.0f, 0.0f), knob (30), " %" },
        { "warmthQuality", "Warmth Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "warmthMonoSplit", "Warmth Mono Split", toggle (true), popup ("warmth", 1, "Mono Split"), "" },
        { "warmthDrive", "Warmth Drive", floating (0.0f, 100.0f, 50.0f), popup ("warmth", 0, "Drive"), " %" },
        { "balanceIn", "Balance In", floating (-24.0f, 24.0f, 0.0f), knob (32), " dB" },
        { "balanceOut", "Balance Out", floating (-24.0f, 24.0f, 0.0f), knob (33), " dB" },
        { "balanceLvl", "Balance Lvl", floating (0.0f, 100.0f, 50.0f), knob (35), " %" },
        { "balanceMix", "Balance Mix", floating (0.0f, 100.0f, 0.0f), knob (34), " %" },
        { "balanceQuality", "Balance Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "balanceMonoSplit", "Balance Mono Split", toggle (false), popup ("balance", 0, "Mono Split"), "" },
        { "toneIn", "Tone In", floating (-24.0f, 24.0f, 0.0f), knob (36), " dB" },
        { "toneOut", "Tone Out", floating (-24.0f, 24.0f, 0.0f), knob (37), " dB" },
        { "toneLvl", "Tone Lvl", floating (0.0f, 100.0f, 0.0f), knob (39), " %" },
        { "toneMix", "Tone Mix", floating (0.0f, 100.0f, 0.0f), knob (38), " %" },
        { "toneQuality", "Tone Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "toneMonoSplit", "Tone Mono Split", toggle (true), popup ("tone", 0, "Mono Split"), "" },
        { "exciteIn", "Excite In", floating (-24.0f, 24.0f, 0.0f), knob (40), " dB" },
        { "exciteOut", "Excite Out", floating (-24.0f, 24.0f, 0.0f), knob (41), " dB" },
        { "exciteLvl", "Excite Lvl", floating (0.0f, 100.0f, 20.0f), knob (43), " %" },
        { "exciteMix", "Excite Mix", floating (0.0f, 100.0f, 0.0f), knob (42), " %" },
        { "exciteQuality", "Excite Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "exciteMonoSplit", "Excite Mono Split", toggle (true), popup ("excite", 0, "Mono Split"), "" },
        { "bitCrushIn", "Bit Crush In", floating (-24.0f, 24.0f, 0.0f), knob (44), " dB" },
        { "bitCrushOut", "Bit Crush Out", floating (-24.0f, 24.0f, 0.0f), knob (45), " dB" },
        { "bitCrushBit", "Bit Crush Bit", floating (2.0f, 16.0f, 16.0f), knob (47), " bit" },
        { "bitCrushMix", "Bit Crush Mix", floating (0.0f, 100.0f, 0.0f), knob (46), " %" },
        { "bitCrushQuality", "Bit Crush Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "bitCrushMonoSplit", "Bit Crush Mono Split", toggle (true), popup ("bitCrush", 0, "Mono Split"), "" },
        { "degradeIn", "Degrade In", floating (-24.0f, 24.0f, 0.0f), knob (48), " dB" },
        { "degradeOut", "Degrade Out", floating (-24.0f, 24.0f, 0.0f), knob (49), " dB" },
        { "degradeSR", "Degrade SR", floating (5.0f, 100.0f, 100.0f), knob (51), " %" },
        { "degradeMix", "Degrade Mix", floating (0.0f, 100.0f, 0.0f), knob (50), " %" },
        { "degradeQuality", "Degrade Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "degradeMonoSplit", "Degrade Mono Split", toggle (true), popup ("degrade", 0, "Mono Split"), "" },
        { "tapeIn", "Tape In", floating (-24.0f, 24.0f, 0.0f), knob (52), " dB" },
        { "tapeOut", "Tape Out", floating (-24.0f, 24.0f, 0.0f), knob (53), " dB" },
        { "tapeAmt", "Tape Amt", floating (0.0f, 100.0f, 50.0f), knob (55), " %" },
        { "tapeMix", "Tape Mix", floating (0.0f, 100.0f, 0.0f), knob (54), " %" },
        { "tapeQuality", "Tape Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "tapeMonoSplit", "Tape Mono Split", toggle (true), popup ("tape", 2, "Mono Split"), "" },
        { "tapeSaturation", "Tape Saturation", floating (0.0f, 100.0f, 50.0f), popup ("tape", 0, "Saturation"), "" },
        { "tapeHiss", "Tape Hiss", floating (0.0f, 100.0f, 50.0f), popup ("tape", 1, "Hiss"), "" },
        { "oddSatIn", "Odd Sat In", floating (-24.0f, 24.0f, 0.0f), knob (56), " dB" },
        { "oddSatOut", "Odd Sat Out", floating (-24.0f, 24.0f, 0.0f), knob (57), " dB" },
        { "oddSatGain", "Odd Sat Gain", floating (0.0f, 100.0f, 0.0f), knob (59), " %" },
        { "oddSatMix", "Odd Sat Mix", floating (0.0f, 100.0f, 0.0f), knob (58), " %" },
        { "oddSatQuality", "Odd Sat Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "oddSatMonoSplit", "Odd Sat Mono Split", toggle (true), popup ("oddSat", 0, "Mono Split"), "" },
        { "evenSatIn", "Even Sat In", floating (-24.0f, 24.0f, 0.0f), knob (60), " dB" },
        { "evenSatOut", "Even Sat Out", floating (-24.0f, 24.0f, 0.0f), knob (61), " dB" },
        { "evenSatGain", "Even Sat Gain", floating (0.0f, 100.0f, 0.0f), knob (63), " %" },
        { "evenSatMix", "Even Sat Mix", floating (0.0f, 100.0f, 0.0f), knob (62), " %" },
        { "evenSatQuality", "Even Sat Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "evenSatMonoSplit", "Even Sat Mono Split", toggle (true), popup ("evenSat", 0, "Mono Split"), "" },
        { "widthIn", "Width In", floating (-24.0f, 24.0f, 0.0f), knob (64), " dB" },
        { "widthOut", "Width Out", floating (-24.0f, 24.0f, 0.0f), knob (65), " dB" },
        { "widthAmt", "Width Amt", floating (0.0f, 100.0f, 0.0f), knob (67), " %" },
        { "widthMix", "Width Mix", floating (0.0f, 100.0f, 0.0f), knob (66), " %" },
        { "widthQuality", "Width Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "widthMonoSplit", "Width Mono Split", toggle (true), popup ("width", 0, "Mono Split"), "" },
        { "loPassIn", "Lo Pass In", floating (-24.0f, 24.0f, 0.0f), knob (68), " dB" },
        { "loPassOut", "Lo Pass Out", floating (-24.0f, 24.0f, 0.0f), knob (69), " dB" },
        { "loPassFreq", "Lo Pass Freq", floating (20.0f, 12000.0f, 120.0f), knob (71), " Hz" },
        { "loPassMix", "Lo Pass Mix", floating (0.0f, 100.0f, 0.0f), knob (70), " %" },
        { "loPassQuality", "Lo Pass Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "loPassMonoSplit", "Lo Pass Mono Split", toggle (false), popup ("loPass", 0, "Mono Split"), "" },
        { "loShelfIn", "Lo Shelf In", floating (-24.0f, 24.0f, 0.0f), knob (72), " dB" },
        { "loShelfOut", "Lo Shelf Out", floating (-24.0f, 24.0f, 0.0f), knob (73), " dB" },
        { "loShelfFreq", "Lo Shelf Freq", floating (20.0f, 12000.0f, 120.0f), knob (75), " Hz" },
        { "loShelfMix", "Lo Shelf Mix", floating (0.0f, 100.0f, 0.0f), knob (74), " %" },
        { "loShelfQuality", "Lo Shelf Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "loShelfMonoSplit", "Lo Shelf Mono Split", toggle (false), popup ("loShelf", 1, "Mono Split"), "" },
        { "loShelfGain", "Lo Shelf Gain", floating (-24.0f, 24.0f, 6.0f), popup ("loShelf", 0, "Gain"), " dB" },
        { "loBandIn", "Lo Band In", floating (-24.0f, 24.0f, 0.0f), knob (76), " dB" },
        { "loBandOut", "Lo Band Out", floating (-24.0f, 24.0f, 0.0f), knob (77), " dB" },
        { "loBandFreq", "Lo Band Freq", floating (20.0f, 12000.0f, 120.0f), knob (79), " Hz" },
        { "loBandMix", "Lo Band Mix", floating (0.0f, 100.0f, 0.0f), knob (78), " %" },
        { "loBandQuality", "Lo Band Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "loBandMonoSplit", "Lo Band Mono Split", toggle (false), popup ("loBand", 1, "Mono Split"), "" },
        { "loBandGain", "Lo Band Gain", floating (-24.0f, 24.0f, 6.0f), popup ("loBand", 0, "Gain"), " dB" },
        { "fetCompIn", "FET Comp In", floating (-24.0f, 24.0f, 0.0f), knob (80), " dB" },
        { "fetCompOut", "FET Comp Out", floating (-24.0f, 24.0f, 0.0f), knob (81), " dB" },
        { "fetCompThrs", "FET Comp Thrs", floating (-60.0f, 0.0f, -20.0f), knob (83), " dB" },
        { "fetCompMix", "FET Comp Mix", floating (0.0f, 100.0f, 0.0f), knob (82), " %" },
        { "fetCompQuality", "FET Comp Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "fetCompMonoSplit", "FET Comp Mono Split", toggle (false), popup ("fetComp", 3, "Mono Split"), "" },
        { "fetCompAtt", "FET Comp Attack", floating (0.01f, 10.0f, 0.01f), popup ("fetComp", 0, "Attack"), "" },
        { "fetCompRls", "FET Comp Release", floating (0.01f, 10.0f, 0.3f), popup ("fetComp", 1, "Release"), "" },
        { "fetCompRatio", "FET Comp Ratio", choice ({ "4", "8", "12", "20" }, 0), popup ("fetComp", 2, "Ratio"), "" },
        { "optoCompIn", "Opto Comp In", floating (-24.0f, 24.0f, 0.0f), knob (84), " dB" },
        { "optoCompOut", "Opto Comp Out", floating (-24.0f, 24.0f, 0.0f), knob (85), " dB" },
        { "optoCompPeak", "Opto Comp Peak", floating (40.0f, 100.0f, 40.0f), knob (87), "" },
        { "optoCompMix", "Opto Comp Mix", floating (0.0f, 100.0f, 0.0f), knob (86), " %" },
        { "optoCompQuality", "Opto Comp Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "optoCompMonoSplit", "Opto Comp Mono Split", toggle (false), popup ("optoComp", 0, "Mono Split"), "" },
        { "limitIn", "Limit In", floating (-24.0f, 24.0f, 0.0f), knob (88), " dB" },
        { "limitOut", "Limit Out", floating (-24.0f, 24.0f, 0.0f), knob (89), " dB" },
        { "limitThrs", "Limit Thrs", floating (-32.0f, 0.0f, 0.0f), knob (91), " dB" },
        { "limitMix", "Limit Mix", floating (0.0f, 100.0f, 0.0f), knob (90), " %" },
        { "limitQuality", "Limit Quality", choice ({ "Fast", "High" }, 1), none(), "" },
        { "limitMonoSplit", "Limit Mono Split", toggle (false), popup ("limit", 1, "Mono Split"), "" },
        { "limitRls", "Limit Release", floating (1.0f, 100.0f, 10.0f), popup ("limit", 0, "Release"), "" },
    };

    // A function-local static, built on first use and shared by both lists' callers.
    return rows;
}

// The modules in family order: key prefix, page and slot of their knobs (0 and -1: the fixed modules,
// on every page), and the pop-up title.
struct ExpectedModule
{
    // The text every key of the module starts with, as moduleOfKey matches it.
    std::string prefix;
    int page;
    // The position among the three FX slots of the module's page; -1 for the two fixed modules.
    int slot;
    std::string title;
};

// The position in this list is the module number, so bassStack is 0, subEngine 1, fetComp 20 and
// limit 22. The first test relies on that when it takes knob / 4 as an index here, and the second
// when it treats 23 as out of range. For example, fetComp's knobs are 4 × 20 = 80 to 83, and
// limit's end at 91.
const std::vector<ExpectedModule>& expectedModules()
{
    static const std::vector<ExpectedModule> modules {
        { "bassStack", 0, -1, "BASS STACK" },
        { "subEngine", 0, -1, "SUB ENGINE" },
        { "wobbler", 1, 0, "Wobbler" },
        { "rumbler", 1, 1, "Rumbler" },
        { "shaker", 1, 2, "Shaker" },
        { "enhance", 2, 0, "Enhance" },
        { "phased", 2, 1, "Phased" },
        { "warmth", 2, 2, "Warmth" },
        { "balance", 3, 0, "Balance" },
        { "tone", 3, 1, "Tone" },
        { "excite", 3, 2, "Excite" },
        { "bitCrush", 4, 0, "Bitcrush" },
        { "degrade", 4, 1, "Degrade" },
        { "tape", 4, 2, "Tape" },
        { "oddSat", 5, 0, "Odd Sat" },
        { "evenSat", 5, 1, "Even Sat" },
        { "width", 5, 2, "Width" },
        { "loPass", 6, 0, "LoPass" },
        { "loShelf", 6, 1, "LoShelf" },
        { "loBand", 6, 2, "LoBand" },
        { "fetComp", 7, 0, "FET Comp" },
        { "optoComp", 7, 1, "Opto Comp" },
        { "limit", 7, 2, "Limit" },
    };

    return modules;
}

// A linear search, returning -1 for an unknown prefix. A misspelt pop-up module then asks
// popupRowsOf(-1), which has size 0, so the ASSERT_LT on the row fails.
int moduleNumber (const std::string& prefix)
{
    const auto& modules = expectedModules();

    for (size_t m = 0; m < modules.size(); ++m)
        if (modules[m].prefix == prefix)
            return (int) m;

    return -1;
}

// The module a key belongs to, by its prefix: -1 for the ten global parameters.
int moduleOfKey (const std::string& key)
{
    // Takes the longest prefix that matches and is strictly shorter than the key. For example,
    // "loShelfGain" → loShelf (18) and "phasedAngle" → phased (6). "phase" matches nothing,
    // because comparing its first six characters against "phased" compares the whole
    // five-character key, so it stays global at -1, as do "mix" and "monoFreq".
    int best = -1;
    size_t bestLength = 0;

    for (size_t m = 0; m < expectedModules().size(); ++m)
    {
        const auto& prefix = expectedModules()[m].prefix;

        if (key.compare (0, prefix.size(), prefix) == 0 && key.size() > prefix.size() && prefix.size() > bestLength)
        {
            best = (int) m;
            bestLength = prefix.size();
        }
    }

    return best;
}
} // namespace

TEST (ParameterTable, EveryRowMatchesTheParameterItDefinesAndWhereTheEditorShowsIt)
{
    const auto& expected = expectedParameters();
    // An ASSERT, because the loop below indexes `expected` by host index and must not run past it.
    ASSERT_EQ (numParameters, (int) expected.size());

    std::map<int, int> popupSizes;

    for (int index = 0; index < numParameters; ++index)
    {
        const auto& e = expected[(size_t) index];
        const auto& row = parameterRows()[index];
        SCOPED_TRACE ("host index " + std::to_string (index) + " (" + e.key + ")");

        EXPECT_EQ (row.key, e.key);
        EXPECT_EQ (row.name, e.name);
        // Lookup by key must give back this very row, not an equal copy.
        EXPECT_EQ (findParameterRow (e.key.c_str()), &row);

        EXPECT_EQ (row.kind, e.value.kind);
        EXPECT_EQ (row.minimum, e.value.minimum);
        EXPECT_EQ (row.maximum, e.value.maximum);
        EXPECT_EQ (row.defaultValue, e.value.defaultValue);
        // Floating parameters move in hundredths and every other kind in whole steps; no row is
        // skewed.
        EXPECT_EQ (row.step, e.value.kind == ParameterKind::floating ? 0.01f : 1.0f);
        EXPECT_EQ (row.skew, 1.0f);
        // An ASSERT, so that the loop below never indexes past the shorter of the two choice
        // lists.
        ASSERT_EQ (row.choices.size, (int) e.value.choices.size());

        for (int i = 0; i < row.choices.size; ++i)
        {
            EXPECT_EQ (row.choices[i], e.value.choices[(size_t) i]);
            // choiceTexts must give the same strings as juce::String, in the same order.
            EXPECT_EQ (choiceTexts (row)[i], juce::String (e.value.choices[(size_t) i]));
        }

        EXPECT_EQ (row.module, moduleOfKey (e.key));
        EXPECT_EQ (row.unit, e.unit);

        // The knob: knob i = 4m + c, on its module's page and slot.
        EXPECT_EQ (knobIndexOf (row), e.place.knob);

        // For example, knob 83 gives module 20 (fetComp) and column 3, and the placement must
        // carry fetComp's page 7 and slot 0 from expectedModules.
        if (e.place.knob >= 0)
        {
            EXPECT_EQ (knobRow (e.place.knob), &row);
            const auto placement = knobPlacement (e.place.knob);
            const auto& module = expectedModules()[(size_t) (e.place.knob / 4)];
            EXPECT_EQ (placement.module, e.place.knob / 4);
            EXPECT_EQ (placement.column, e.place.knob % 4);
            EXPECT_EQ (placement.page, module.page);
            EXPECT_EQ (placement.slot, module.slot);
        }

        // The pop-up row: its module, position, caption and control.
        EXPECT_EQ (isPopupRow (row), e.place.row >= 0);

        // Each pop-up row must be the very row at its position in popupRowsOf. Its control follows
        // its kind: toggle, choice, or a slider for floating values.
        if (e.place.row >= 0)
        {
            const int module = moduleNumber (e.place.module);
            const auto rows = popupRowsOf (module);
            ASSERT_LT (e.place.row, rows.size);
            EXPECT_EQ (&rows[e.place.row], &row);
            EXPECT_EQ (row.caption, e.place.caption);
            EXPECT_EQ (popupControlOf (row), e.value.kind == ParameterKind::toggle   ? PopupControl::toggle
                                             : e.value.kind == ParameterKind::choice ? PopupControl::choice
                                                                                     : PopupControl::slider);
            // Counting the rows found per module lets the second loop reject any extra pop-up row
            // that no parameter listed here.
            ++popupSizes[module];
        }
        else
        {
            // EXPECT_STREQ, because the caption is compared as a C string.
            EXPECT_STREQ (row.caption, "");
        }
    }

    // `popupSizes[module]` inserts 0 for modules with no pop-up rows, so the bass stack and sub
    // engine compare against a count of 0 and 1.
    for (int module = 0; module < modules::count; ++module)
    {
        const auto& m = expectedModules()[(size_t) module];
        SCOPED_TRACE (m.prefix);
        EXPECT_EQ (popupRowsOf (module).size, popupSizes[module]);
        EXPECT_EQ (moduleTitle (module), m.title);
        EXPECT_EQ (pageOfModule (module), m.page);
        EXPECT_EQ (slotOfModule (module), m.slot);

        // The fixed modules have slot -1 and are not placed by page and slot, so only FX modules
        // go through fxModuleAt.
        if (m.slot >= 0)
            EXPECT_EQ (fxModuleAt (m.page, m.slot), module);
    }
}

TEST (ParameterTable, QueriesOutsideTheTableFindNothing)
{
    EXPECT_EQ (findParameterRow ("notAParameter"), nullptr);
    // Differs from "bitCrushBit" only in one letter's case.
    EXPECT_EQ (findParameterRow ("bitcrushBit"), nullptr); // keys compare with their case
    EXPECT_EQ (findParameterRow (""), nullptr);

    // 92 is the first knob past limit's last, 4 × 23 − 1 = 91.
    for (int knob : { -1, 92, 1000 })
    {
        EXPECT_EQ (knobRow (knob), nullptr);
        EXPECT_EQ (knobPlacement (knob).module, -1);
    }

    // 23 is one past limit, the last module number.
    for (int module : { -1, 23 })
    {
        EXPECT_EQ (popupRowsOf (module).size, 0);
        EXPECT_STREQ (moduleTitle (module), "");
        EXPECT_FALSE (isFxModule (module));
    }

    // A valid module with no pop-up rows still returns an empty range.
    EXPECT_EQ (popupRowsOf (modules::bassStack).size, 0);
    // Page 0 holds only the fixed modules, page 8 is past the last page 7, and slots outside 0..2
    // find nothing.
    EXPECT_EQ (fxModuleAt (0, 0), -1);
    EXPECT_EQ (fxModuleAt (8, 0), -1);
    EXPECT_EQ (fxModuleAt (1, 3), -1);
    EXPECT_EQ (fxModuleAt (1, -1), -1);
}

// The queries are constant expressions, so code can build its own tables from them at compile time.
static_assert (knobRow (91) != nullptr && knobPlacement (91).page == 7 && knobPlacement (91).slot == 2);
// fetComp's pop-up holds Attack, Release, Ratio and Mono Split in rows 0 to 3, as the table above
// lists them.
static_assert (popupRowsOf (modules::fetComp).size == 4);
// Page 5, slot 0 is the first FX module on that page, as expectedModules places it.
static_assert (fxModuleAt (5, 0) == modules::oddSat);
