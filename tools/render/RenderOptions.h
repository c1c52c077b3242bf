#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// A refusal of the command line or of an input file: main prints it as one line and exits non-zero.
struct RenderError : std::runtime_error
{
    explicit RenderError (const juce::String& message) : std::runtime_error (message.toStdString()) {}
};

struct RenderOptions
{
    juce::File demoFile, inputFile, outputFile, presetFile;
    std::optional<double> sampleRate;
    int blockSize = 512;
    std::vector<std::pair<juce::String, double>> settings; // parameter key and real value, in command-line order
    bool showHelp = false;

    bool isDemo() const { return demoFile != juce::File(); }
};

// Throws RenderError for anything it cannot take as it stands: an unknown option, a missing or
// repeated value, a number that is malformed, not finite or out of range, or a mix of modes.
RenderOptions parseRenderOptions (const juce::StringArray& arguments);

// strtod over the whole text, so "12abc", "" and " 1" are refused rather than read as far as they go.
double parseFiniteNumber (const juce::String& text, const juce::String& what);

extern const char* const renderUsage;
