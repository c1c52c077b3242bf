#pragma once

// The plug-in's 162 parameters, each written once: its key, display name, kind, range, step, skew,
// default and choices, the module it belongs to and its role there, the unit text the editor shows
// after its value and, for a pop-up row, its caption. Everything else is derived from this table: the
// `<key>ID` and `<key>Name` constants and allParameterIDs (Parameters.h), the host parameter layout
// (ParameterLayout.cpp), the routing of values into the engine (ParameterRouting.h) and, through the
// queries at the end of this file, where the editor puts each knob and pop-up row.
//
// The rows are in host order (the order hosts list the parameters and the processor registers its
// listeners). Every module group starts with In, Out, the module's main control and Mix (its four
// knobs), then Quality, then the module's switches and further settings. Keys and display names are
// the plug-in's identity in hosts, saved states and preset files: never change one.
//
// Plain constant data: any thread may read it at any time.

#include <juce_core/juce_core.h>

#include <array>
#include <iterator>

namespace subrava
{
// Module numbers in the parameter-family order: the two fixed modules, then the 21 FX modules as the
// editor's pages show them, three to a page (module m on page 1 + (m - 2) / 3, slot (m - 2) % 3).
namespace modules
{
enum : int
{
    global = -1, // the ten parameters that belong to no module
    bassStack,
    subEngine,
    wobbler,
    rumbler,
    shaker,
    enhance,
    phased,
    warmth,
    balance,
    tone,
    excite,
    bitCrush,
    degrade,
    tape,
    oddSat,
    evenSat,
    width,
    loPass,
    loShelf,
    loBand,
    fetComp,
    optoComp,
    limit,
    count
};
} // namespace modules

enum class ParameterKind
{
    floating, // juce::AudioParameterFloat
    choice,   // juce::AudioParameterChoice: the value is the index of a choice
    toggle,   // juce::AudioParameterBool
    integer   // juce::AudioParameterInt
};

// What a parameter is to its module.
enum class ParameterRole
{
    global,      // one of the ten global parameters
    in,          // the module's input gain (knob column 0)
    out,         // its output gain (knob column 1)
    mix,         // its dry/wet mix (knob column 2)
    mainControl, // its own control (knob column 3): bassStackOct, subEngineSpd, wobblerRate ...
    quality,     // its quality switch, which no control of the editor shows
    monoSplit,   // the FX modules' mono split switch, the last row of their pop-up
    solo,        // the bass stack's and sub engine's solo switch, which no control of the editor shows
    setting      // a further setting, a row of the module's pop-up in table order
};

// The texts of a choice parameter, in index order.
struct ChoiceList
{
    const char* const* texts = nullptr;
    int size = 0;

    constexpr const char* operator[] (int index) const { return texts[index]; }
};

struct ParameterRow
{
    const char* key = "";  // the parameter ID: "wobblerRate"
    const char* name = ""; // the display name hosts show: "Wobbler Rate"
    ParameterKind kind = ParameterKind::floating;
    float minimum = 0.0f; // a choice runs from 0 to its last index, a toggle from 0 to 1
    float maximum = 0.0f;
    float step = 0.0f;         // 0.01 for floats, 1 for the others
    float skew = 1.0f;         // 1: linear
    float defaultValue = 0.0f; // a choice's default index; 0 or 1 for a toggle
    ChoiceList choices;
    int module = modules::global;
    ParameterRole role = ParameterRole::global;
    const char* unit = "";    // what the editor shows after the value (UTF-8): " dB", " %", " Hz", " ms", " bit", "°" or nothing
    const char* caption = ""; // the pop-up row's caption ("Depth", "Mono Split"); empty for other roles
};

namespace parameterDefinitions
{
// Float parameters all move on a linear grid of 0.01 from their minimum, which also makes hosts
// show their values with two decimals.
constexpr float floatStep = 0.01f;

constexpr const char* qualities[] { "Fast", "High" };
constexpr const char* oversamplingFactors[] { "Off", "2x", "4x", "8x" };
constexpr const char* offOn[] { "Off", "On" };
constexpr const char* octaves[] { "-1", "-2", "-1 & -2" };
constexpr const char* subWaves[] { "Sine", "Wavefolded Sine", "Triangle", "Low-passed Square", "Low-passed Saw" };
constexpr const char* compressionRatios[] { "4", "8", "12", "20" };

constexpr ParameterRow number (float minimum, float maximum, float defaultValue)
{
    ParameterRow row;
    row.kind = ParameterKind::floating;
    row.minimum = minimum;
    row.maximum = maximum;
    row.step = floatStep;
    row.defaultValue = defaultValue;
    return row;
}

template <int numChoices>
constexpr ParameterRow choice (const char* const (&texts)[numChoices], int defaultIndex)
{
    ParameterRow row;
    row.kind = ParameterKind::choice;
    row.maximum = (float) (numChoices - 1);
    row.step = 1.0f;
    row.defaultValue = (float) defaultIndex;
    row.choices = { texts, numChoices };
    return row;
}

constexpr ParameterRow toggle (bool defaultValue)
{
    ParameterRow row;
    row.kind = ParameterKind::toggle;
    row.maximum = 1.0f;
    row.step = 1.0f;
    row.defaultValue = defaultValue ? 1.0f : 0.0f;
    return row;
}

constexpr ParameterRow integer (int minimum, int maximum, int defaultValue)
{
    ParameterRow row;
    row.kind = ParameterKind::integer;
    row.minimum = (float) minimum;
    row.maximum = (float) maximum;
    row.step = 1.0f;
    row.defaultValue = (float) defaultValue;
    return row;
}

// The input and output gains of the global section and of every module, in dB.
constexpr ParameterRow gain() { return number (-24.0f, 24.0f, 0.0f); }

// Every module's quality switch; modules start on High.
constexpr ParameterRow qualityChoice() { return choice (qualities, 1); }

constexpr ParameterRow placed (ParameterRow row, int module, ParameterRole role, const char* unit, const char* caption = "")
{
    row.module = module;
    row.role = role;
    row.unit = unit;
    row.caption = caption;
    return row;
}

constexpr ParameterRow global (ParameterRow values, const char* unit = "")
{
    return placed (values, modules::global, ParameterRole::global, unit);
}

constexpr ParameterRow in (int module) { return placed (gain(), module, ParameterRole::in, " dB"); }
constexpr ParameterRow out (int module) { return placed (gain(), module, ParameterRole::out, " dB"); }

// A module starts fully dry.
constexpr ParameterRow mix (int module)
{
    return placed (number (0.0f, 100.0f, 0.0f), module, ParameterRole::mix, " %");
}

constexpr ParameterRow mainControl (int module, ParameterRow values, const char* unit)
{
    return placed (values, module, ParameterRole::mainControl, unit);
}

constexpr ParameterRow quality (int module)
{
    return placed (qualityChoice(), module, ParameterRole::quality, "");
}

constexpr ParameterRow monoSplit (int module, bool defaultValue)
{
    return placed (toggle (defaultValue), module, ParameterRole::monoSplit, "", "Mono Split");
}

constexpr ParameterRow solo (int module) { return placed (toggle (false), module, ParameterRole::solo, ""); }

constexpr ParameterRow setting (int module, const char* caption, ParameterRow values, const char* unit = "")
{
    return placed (values, module, ParameterRole::setting, unit, caption);
}

constexpr ParameterRow identified (const char* key, const char* name, ParameterRow row)
{
    row.key = key;
    row.name = name;
    return row;
}
} // namespace parameterDefinitions

// The table itself: ROW (key, display name, definition), one per parameter in host order. The
// definitions are the helpers of parameterDefinitions; module names are the numbers of `modules`.
// clang-format off
#define SUBRAVA_PARAMETER_TABLE(ROW)                                                                                  \
    ROW (pageNum,           "Page Num",             global (integer (1, 7, 1)))                                      \
    ROW (input,             "Input",                global (gain(), " dB"))                                          \
    ROW (output,            "Output",               global (gain(), " dB"))                                          \
    ROW (mix,               "Mix",                  global (number (0.0f, 100.0f, 100.0f), " %"))                    \
    ROW (monoFreq,          "Mono Freq",            global (number (20.0f, 500.0f, 120.0f), " Hz"))                  \
    ROW (quality,           "Quality",              global (qualityChoice()))                                        \
    ROW (phase,             "Phase",                global (toggle (false)))                                         \
    ROW (oversample,        "Oversample",           global (choice (oversamplingFactors, 0)))                        \
    ROW (analog,            "Analog",               global (choice (offOn, 0)))                                      \
    ROW (bypass,            "Bypass",               global (toggle (false)))                                         \
                                                                                                                      \
    ROW (bassStackIn,       "Bass Stack In",        in (bassStack))                                                  \
    ROW (bassStackOut,      "Bass Stack Out",       out (bassStack))                                                 \
    ROW (bassStackOct,      "Bass Stack Oct",       mainControl (bassStack, choice (octaves, 0), ""))                \
    ROW (bassStackMix,      "Bass Stack Mix",       mix (bassStack))                                                 \
    ROW (bassStackQuality,  "Bass Stack Quality",   quality (bassStack))                                             \
    ROW (bassStackSolo,     "Bass Stack Solo",      solo (bassStack))                                                \
                                                                                                                      \
    ROW (subEngineIn,       "Sub Engine In",        in (subEngine))                                                  \
    ROW (subEngineOut,      "Sub Engine Out",       out (subEngine))                                                 \
    ROW (subEngineSpd,      "Sub Engine Spd",       mainControl (subEngine, number (5.0f, 200.0f, 5.0f), " ms"))     \
    ROW (subEngineMix,      "Sub Engine Mix",       mix (subEngine))                                                 \
    ROW (subEngineQuality,  "Sub Engine Quality",   quality (subEngine))                                             \
    ROW (subEngineWave,     "Sub Engine Wave",      setting (subEngine, "Wave", choice (subWaves, 0)))               \
    ROW (subEngineSolo,     "Sub Engine Solo",      solo (subEngine))                                                \
                                                                                                                      \
    ROW (wobblerIn,         "Wobbler In",           in (wobbler))                                                    \
    ROW (wobblerOut,        "Wobbler Out",          out (wobbler))                                                   \
    ROW (wobblerRate,       "Wobbler Rate",         mainControl (wobbler, number (0.02f, 20.0f, 3.0f), " Hz"))       \
    ROW (wobblerMix,        "Wobbler Mix",          mix (wobbler))                                                   \
    ROW (wobblerQuality,    "Wobbler Quality",      quality (wobbler))                                               \
    ROW (wobblerMonoSplit,  "Wobbler Mono Split",   monoSplit (wobbler, true))                                       \
    ROW (wobblerDepth,      "Wobbler Depth",        setting (wobbler, "Depth", number (0.0f, 100.0f, 100.0f), " %")) \
                                                                                                                      \
    ROW (rumblerIn,         "Rumbler In",           in (rumbler))                                                    \
    ROW (rumblerOut,        "Rumbler Out",          out (rumbler))                                                   \
    ROW (rumblerRate,       "Rumbler Rate",         mainControl (rumbler, number (0.02f, 20.0f, 3.0f), " Hz"))       \
    ROW (rumblerMix,        "Rumbler Mix",          mix (rumbler))                                                   \
    ROW (rumblerQuality,    "Rumbler Quality",      quality (rumbler))                                               \
    ROW (rumblerMonoSplit,  "Rumbler Mono Split",   monoSplit (rumbler, true))                                       \
    ROW (rumblerDepth,      "Rumbler Depth",        setting (rumbler, "Depth", number (0.0f, 100.0f, 100.0f), " %")) \
                                                                                                                      \
    ROW (shakerIn,          "Shaker In",            in (shaker))                                                     \
    ROW (shakerOut,         "Shaker Out",           out (shaker))                                                    \
    ROW (shakerRate,        "Shaker Rate",          mainControl (shaker, number (0.02f, 20.0f, 3.0f), " Hz"))        \
    ROW (shakerMix,         "Shaker Mix",           mix (shaker))                                                    \
    ROW (shakerQuality,     "Shaker Quality",       quality (shaker))                                                \
    ROW (shakerMonoSplit,   "Shaker Mono Split",    monoSplit (shaker, true))                                        \
    ROW (shakerDepth,       "Shaker Depth",         setting (shaker, "Depth", number (0.0f, 100.0f, 100.0f), " %"))  \
                                                                                                                      \
    ROW (enhanceIn,         "Enhance In",           in (enhance))                                                    \
    ROW (enhanceOut,        "Enhance Out",          out (enhance))                                                   \
    ROW (enhanceFreq,       "Enhance Freq",         mainControl (enhance, number (20.0f, 500.0f, 120.0f), " Hz"))    \
    ROW (enhanceMix,        "Enhance Mix",          mix (enhance))                                                   \
    ROW (enhanceQuality,    "Enhance Quality",      quality (enhance))                                               \
    ROW (enhanceMonoSplit,  "Enhance Mono Split",   monoSplit (enhance, false))                                      \
    ROW (enhanceGain,       "Enhance Gain",         setting (enhance, "Gain", number (0.0f, 48.0f, 12.0f), " dB"))   \
                                                                                                                      \
    ROW (phasedIn,          "Phased In",            in (phased))                                                     \
    ROW (phasedOut,         "Phased Out",           out (phased))                                                    \
    ROW (phasedAngle,       "Phased Angle",         mainControl (phased, number (-180.0f, 180.0f, 0.0f), "\xc2\xb0"))\
    ROW (phasedMix,         "Phased Mix",           mix (phased))                                                    \
    ROW (phasedQuality,     "Phased Quality",       quality (phased))                                                \
    ROW (phasedMonoSplit,   "Phased Mono Split",    monoSplit (phased, true))                                        \
                                                                                                                      \
    ROW (warmthIn,          "Warmth In",            in (warmth))                                                     \
    ROW (warmthOut,         "Warmth Out",           out (warmth))                                                    \
    ROW (warmthPre,         "Warmth Pre",           mainControl (warmth, number (0.0f, 100.0f, 0.0f), " %"))         \
    ROW (warmthMix,         "Warmth Mix",           mix (warmth))                                                    \
    ROW (warmthQuality,     "Warmth Quality",       quality (warmth))                                                \
    ROW (warmthMonoSplit,   "Warmth Mono Split",    monoSplit (warmth, true))                                        \
    ROW (warmthDrive,       "Warmth Drive",         setting (warmth, "Drive", number (0.0f, 100.0f, 50.0f), " %"))   \
                                                                                                                      \
    ROW (balanceIn,         "Balance In",           in (balance))                                                    \
    ROW (balanceOut,        "Balance Out",          out (balance))                                                   \
    ROW (balanceLvl,        "Balance Lvl",          mainControl (balance, number (0.0f, 100.0f, 50.0f), " %"))       \
    ROW (balanceMix,        "Balance Mix",          mix (balance))                                                   \
    ROW (balanceQuality,    "Balance Quality",      quality (balance))                                               \
    ROW (balanceMonoSplit,  "Balance Mono Split",   monoSplit (balance, false))                                      \
                                                                                                                      \
    ROW (toneIn,            "Tone In",              in (tone))                                                       \
    ROW (toneOut,           "Tone Out",             out (tone))                                                      \
    ROW (toneLvl,           "Tone Lvl",             mainControl (tone, number (0.0f, 100.0f, 0.0f), " %"))           \
    ROW (toneMix,           "Tone Mix",             mix (tone))                                                      \
    ROW (toneQuality,       "Tone Quality",         quality (tone))                                                  \
    ROW (toneMonoSplit,     "Tone Mono Split",      monoSplit (tone, true))                                          \
                                                                                                                      \
    ROW (exciteIn,          "Excite In",            in (excite))                                                     \
    ROW (exciteOut,         "Excite Out",           out (excite))                                                    \
    ROW (exciteLvl,         "Excite Lvl",           mainControl (excite, number (0.0f, 100.0f, 20.0f), " %"))        \
    ROW (exciteMix,         "Excite Mix",           mix (excite))                                                    \
    ROW (exciteQuality,     "Excite Quality",       quality (excite))                                                \
    ROW (exciteMonoSplit,   "Excite Mono Split",    monoSplit (excite, true))                                        \
                                                                                                                      \
    ROW (bitCrushIn,        "Bit Crush In",         in (bitCrush))                                                   \
    ROW (bitCrushOut,       "Bit Crush Out",        out (bitCrush))                                                  \
    ROW (bitCrushBit,       "Bit Crush Bit",        mainControl (bitCrush, number (2.0f, 16.0f, 16.0f), " bit"))     \
    ROW (bitCrushMix,       "Bit Crush Mix",        mix (bitCrush))                                                  \
    ROW (bitCrushQuality,   "Bit Crush Quality",    quality (bitCrush))                                              \
    ROW (bitCrushMonoSplit, "Bit Crush Mono Split", monoSplit (bitCrush, true))                                      \
                                                                                                                      \
    ROW (degradeIn,         "Degrade In",           in (degrade))                                                    \
    ROW (degradeOut,        "Degrade Out",          out (degrade))                                                   \
    ROW (degradeSR,         "Degrade SR",           mainControl (degrade, number (5.0f, 100.0f, 100.0f), " %"))      \
    ROW (degradeMix,        "Degrade Mix",          mix (degrade))                                                   \
    ROW (degradeQuality,    "Degrade Quality",      quality (degrade))                                               \
    ROW (degradeMonoSplit,  "Degrade Mono Split",   monoSplit (degrade, true))                                       \
                                                                                                                      \
    ROW (tapeIn,            "Tape In",              in (tape))                                                       \
    ROW (tapeOut,           "Tape Out",             out (tape))                                                      \
    ROW (tapeAmt,           "Tape Amt",             mainControl (tape, number (0.0f, 100.0f, 50.0f), " %"))          \
    ROW (tapeMix,           "Tape Mix",             mix (tape))                                                      \
    ROW (tapeQuality,       "Tape Quality",         quality (tape))                                                  \
    ROW (tapeMonoSplit,     "Tape Mono Split",      monoSplit (tape, true))                                          \
    ROW (tapeSaturation,    "Tape Saturation",      setting (tape, "Saturation", number (0.0f, 100.0f, 50.0f)))      \
    ROW (tapeHiss,          "Tape Hiss",            setting (tape, "Hiss", number (0.0f, 100.0f, 50.0f)))            \
                                                                                                                      \
    ROW (oddSatIn,          "Odd Sat In",           in (oddSat))                                                     \
    ROW (oddSatOut,         "Odd Sat Out",          out (oddSat))                                                    \
    ROW (oddSatGain,        "Odd Sat Gain",         mainControl (oddSat, number (0.0f, 100.0f, 0.0f), " %"))         \
    ROW (oddSatMix,         "Odd Sat Mix",          mix (oddSat))                                                    \
    ROW (oddSatQuality,     "Odd Sat Quality",      quality (oddSat))                                                \
    ROW (oddSatMonoSplit,   "Odd Sat Mono Split",   monoSplit (oddSat, true))                                        \
                                                                                                                      \
    ROW (evenSatIn,         "Even Sat In",          in (evenSat))                                                    \
    ROW (evenSatOut,        "Even Sat Out",         out (evenSat))                                                   \
    ROW (evenSatGain,       "Even Sat Gain",        mainControl (evenSat, number (0.0f, 100.0f, 0.0f), " %"))        \
    ROW (evenSatMix,        "Even Sat Mix",         mix (evenSat))                                                   \
    ROW (evenSatQuality,    "Even Sat Quality",     quality (evenSat))                                               \
    ROW (evenSatMonoSplit,  "Even Sat Mono Split",  monoSplit (evenSat, true))                                       \
                                                                                                                      \
    ROW (widthIn,           "Width In",             in (width))                                                      \
    ROW (widthOut,          "Width Out",            out (width))                                                     \
    ROW (widthAmt,          "Width Amt",            mainControl (width, number (0.0f, 100.0f, 0.0f), " %"))          \
    ROW (widthMix,          "Width Mix",            mix (width))                                                     \
    ROW (widthQuality,      "Width Quality",        quality (width))                                                 \
    ROW (widthMonoSplit,    "Width Mono Split",     monoSplit (width, true))                                         \
                                                                                                                      \
    ROW (loPassIn,          "Lo Pass In",           in (loPass))                                                     \
    ROW (loPassOut,         "Lo Pass Out",          out (loPass))                                                    \
    ROW (loPassFreq,        "Lo Pass Freq",         mainControl (loPass, number (20.0f, 12000.0f, 120.0f), " Hz"))   \
    ROW (loPassMix,         "Lo Pass Mix",          mix (loPass))                                                    \
    ROW (loPassQuality,     "Lo Pass Quality",      quality (loPass))                                                \
    ROW (loPassMonoSplit,   "Lo Pass Mono Split",   monoSplit (loPass, false))                                       \
                                                                                                                      \
    ROW (loShelfIn,         "Lo Shelf In",          in (loShelf))                                                    \
    ROW (loShelfOut,        "Lo Shelf Out",         out (loShelf))                                                   \
    ROW (loShelfFreq,       "Lo Shelf Freq",        mainControl (loShelf, number (20.0f, 12000.0f, 120.0f), " Hz"))  \
    ROW (loShelfMix,        "Lo Shelf Mix",         mix (loShelf))                                                   \
    ROW (loShelfQuality,    "Lo Shelf Quality",     quality (loShelf))                                               \
    ROW (loShelfMonoSplit,  "Lo Shelf Mono Split",  monoSplit (loShelf, false))                                      \
    ROW (loShelfGain,       "Lo Shelf Gain",        setting (loShelf, "Gain", number (-24.0f, 24.0f, 6.0f), " dB"))  \
                                                                                                                      \
    ROW (loBandIn,          "Lo Band In",           in (loBand))                                                     \
    ROW (loBandOut,         "Lo Band Out",          out (loBand))                                                    \
    ROW (loBandFreq,        "Lo Band Freq",         mainControl (loBand, number (20.0f, 12000.0f, 120.0f), " Hz"))   \
    ROW (loBandMix,         "Lo Band Mix",          mix (loBand))                                                    \
    ROW (loBandQuality,     "Lo Band Quality",      quality (loBand))                                                \
    ROW (loBandMonoSplit,   "Lo Band Mono Split",   monoSplit (loBand, false))                                       \
    ROW (loBandGain,        "Lo Band Gain",         setting (loBand, "Gain", number (-24.0f, 24.0f, 6.0f), " dB"))   \
                                                                                                                      \
    ROW (fetCompIn,         "FET Comp In",          in (fetComp))                                                    \
    ROW (fetCompOut,        "FET Comp Out",         out (fetComp))                                                   \
    ROW (fetCompThrs,       "FET Comp Thrs",        mainControl (fetComp, number (-60.0f, 0.0f, -20.0f), " dB"))     \
    ROW (fetCompMix,        "FET Comp Mix",         mix (fetComp))                                                   \
    ROW (fetCompQuality,    "FET Comp Quality",     quality (fetComp))                                               \
    ROW (fetCompMonoSplit,  "FET Comp Mono Split",  monoSplit (fetComp, false))                                      \
    ROW (fetCompAtt,        "FET Comp Attack",      setting (fetComp, "Attack", number (0.01f, 10.0f, 0.01f)))       \
    ROW (fetCompRls,        "FET Comp Release",     setting (fetComp, "Release", number (0.01f, 10.0f, 0.3f)))       \
    ROW (fetCompRatio,      "FET Comp Ratio",       setting (fetComp, "Ratio", choice (compressionRatios, 0)))       \
                                                                                                                      \
    ROW (optoCompIn,        "Opto Comp In",         in (optoComp))                                                   \
    ROW (optoCompOut,       "Opto Comp Out",        out (optoComp))                                                  \
    ROW (optoCompPeak,      "Opto Comp Peak",       mainControl (optoComp, number (40.0f, 100.0f, 40.0f), ""))       \
    ROW (optoCompMix,       "Opto Comp Mix",        mix (optoComp))                                                  \
    ROW (optoCompQuality,   "Opto Comp Quality",    quality (optoComp))                                              \
    ROW (optoCompMonoSplit, "Opto Comp Mono Split", monoSplit (optoComp, false))                                     \
                                                                                                                      \
    ROW (limitIn,           "Limit In",             in (limit))                                                      \
    ROW (limitOut,          "Limit Out",            out (limit))                                                     \
    ROW (limitThrs,         "Limit Thrs",           mainControl (limit, number (-32.0f, 0.0f, 0.0f), " dB"))         \
    ROW (limitMix,          "Limit Mix",            mix (limit))                                                     \
    ROW (limitQuality,      "Limit Quality",        quality (limit))                                                 \
    ROW (limitMonoSplit,    "Limit Mono Split",     monoSplit (limit, false))                                        \
    ROW (limitRls,          "Limit Release",        setting (limit, "Release", number (1.0f, 100.0f, 10.0f)))
// clang-format on

namespace parameterDefinitions
{
using namespace modules;

#define SUBRAVA_PARAMETER_ROW(key, name, definition) identified (#key, name, definition),
inline constexpr ParameterRow allRows[] { SUBRAVA_PARAMETER_TABLE (SUBRAVA_PARAMETER_ROW) };
#undef SUBRAVA_PARAMETER_ROW
} // namespace parameterDefinitions

//==============================================================================
constexpr int numParameters = (int) std::size (parameterDefinitions::allRows);
constexpr int numFxModules = modules::count - 2;
constexpr int numPages = 7;
constexpr int modulesPerPage = 3;
constexpr int knobsPerModule = 4;
constexpr int numKnobs = modules::count * knobsPerModule;

static_assert (numFxModules == numPages * modulesPerPage);

// The page of the two fixed modules, which every page shows, and their slot, which is none.
constexpr int everyPage = 0;
constexpr int noSlot = -1;

// The rows in host order: row i is host parameter i.
constexpr const auto& parameterRows() noexcept { return parameterDefinitions::allRows; }

// The row of a key (compared exactly, case included), or nullptr for a key that names no parameter.
const ParameterRow* findParameterRow (juce::StringRef key) noexcept;

// A choice row's texts in index order, as JUCE's choice parameters and combo boxes take them; empty
// for the other kinds.
juce::StringArray choiceTexts (const ParameterRow& row);

//==============================================================================
// Modules

// The titles of the module pop-ups, by module number: the two fixed modules in capitals, then the FX
// modules as their pages name them.
constexpr const char* moduleTitles[] { "BASS STACK", "SUB ENGINE", "Wobbler", "Rumbler", "Shaker", "Enhance",
                                       "Phased", "Warmth", "Balance", "Tone", "Excite", "Bitcrush", "Degrade",
                                       "Tape", "Odd Sat", "Even Sat", "Width", "LoPass", "LoShelf", "LoBand",
                                       "FET Comp", "Opto Comp", "Limit" };

static_assert (std::size (moduleTitles) == modules::count);

// The title of a module's pop-up; empty for a number outside 0 to 22.
constexpr const char* moduleTitle (int module) noexcept
{
    return module >= 0 && module < modules::count ? moduleTitles[module] : "";
}

constexpr bool isFxModule (int module) noexcept { return module >= modules::wobbler && module < modules::count; }

// The page (1 to 7) that shows an FX module; everyPage for the fixed modules and any other number.
constexpr int pageOfModule (int module) noexcept
{
    return isFxModule (module) ? 1 + (module - modules::wobbler) / modulesPerPage : everyPage;
}

// The slot (0 left, 1 middle, 2 right) of an FX module on its page; noSlot for the fixed modules and
// any other number.
constexpr int slotOfModule (int module) noexcept
{
    return isFxModule (module) ? (module - modules::wobbler) % modulesPerPage : noSlot;
}

// The FX module in `slot` of `page`, or -1 when there is none.
constexpr int fxModuleAt (int page, int slot) noexcept
{
    if (page < 1 || page > numPages || slot < 0 || slot >= modulesPerPage)
        return -1;

    return modules::wobbler + modulesPerPage * (page - 1) + slot;
}

//==============================================================================
// Knobs: knob i = 4m + c, for module m and column c (0 In, 1 Out, 2 Mix, 3 the module's main control).

struct KnobPlacement
{
    int module = -1;
    int page = everyPage; // 1 to 7, or everyPage for the bass stack's and sub engine's knobs
    int slot = noSlot;    // 0 to 2 on the page, or noSlot for the fixed modules
    int column = -1;      // 0 In, 1 Out, 2 Mix, 3 main control
};

// The knob column of a role, or -1 for a role that has no knob.
constexpr int knobColumnOf (ParameterRole role) noexcept
{
    switch (role)
    {
        case ParameterRole::in:
            return 0;
        case ParameterRole::out:
            return 1;
        case ParameterRole::mix:
            return 2;
        case ParameterRole::mainControl:
            return 3;
        case ParameterRole::global:
        case ParameterRole::quality:
        case ParameterRole::monoSplit:
        case ParameterRole::solo:
        case ParameterRole::setting:
            break;
    }

    return -1;
}

// The knob that shows a parameter, or -1 when it has none.
constexpr int knobIndexOf (const ParameterRow& row) noexcept
{
    const int column = knobColumnOf (row.role);
    return column < 0 ? -1 : row.module * knobsPerModule + column;
}

// The parameter of knob 0 to 91, or nullptr for any other number.
constexpr const ParameterRow* knobRow (int knob) noexcept
{
    if (knob < 0)
        return nullptr;

    for (const auto& row : parameterRows())
        if (knobIndexOf (row) == knob)
            return &row;

    return nullptr;
}

constexpr KnobPlacement knobPlacement (int knob) noexcept
{
    if (knob < 0 || knob >= numKnobs)
        return {};

    const int module = knob / knobsPerModule;
    return { module, pageOfModule (module), slotOfModule (module), knob % knobsPerModule };
}

//==============================================================================
// Pop-up rows: a module's further settings in table order, then its mono split switch. The bass stack
// has none.

// The control a pop-up row shows; the numbers are the row kinds of the editor's pop-up.
enum class PopupControl
{
    slider = 0,
    toggle = 1,
    choice = 2
};

constexpr bool isPopupRow (const ParameterRow& row) noexcept
{
    return row.role == ParameterRole::setting || row.role == ParameterRole::monoSplit;
}

constexpr PopupControl popupControlOf (const ParameterRow& row) noexcept
{
    return row.kind == ParameterKind::toggle   ? PopupControl::toggle
           : row.kind == ParameterKind::choice ? PopupControl::choice
                                               : PopupControl::slider;
}

struct PopupRows
{
    static constexpr int capacity = 4; // the FET Comp has the most: Attack, Release, Ratio, Mono Split

    std::array<const ParameterRow*, capacity> rows {};
    int size = 0;

    constexpr const ParameterRow* const* begin() const noexcept { return rows.data(); }
    constexpr const ParameterRow* const* end() const noexcept { return rows.data() + size; }
    constexpr const ParameterRow& operator[] (int index) const noexcept { return *rows[(size_t) index]; }
};

// The rows of a module's pop-up in the order the pop-up lists them; none for a number outside 0 to 22.
constexpr PopupRows popupRowsOf (int module) noexcept
{
    PopupRows result;

    for (auto role : { ParameterRole::setting, ParameterRole::monoSplit })
        for (const auto& row : parameterRows())
            if (row.module == module && row.role == role && result.size < PopupRows::capacity)
                result.rows[(size_t) result.size++] = &row;

    return result;
}
} // namespace subrava
