/*
 * Parses the command line in one pass. Each known option takes the next argument as its value,
 * each file option, --rate and --block may appear only once, --set accumulates in order, and
 * --help skips the mode checks. After the loop, the mode rules apply: --demo with nothing but
 * --rate, or else both --in and --out naming different files. Numbers go through
 * parseFiniteNumber, and --rate and --block are also range-checked.
 */
#include "RenderOptions.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

const char* const renderUsage =
    "usage: subrava-render --demo out.wav [--rate R]\n"
    "       subrava-render --in in.wav --out out.wav [--rate R] [--block N]\n"
    "                      [--preset file.sbrv] [--set key=value]...\n"
    "Renders a WAV file through the plug-in's processor as a host would and prints the latency it\n"
    "reports and the output's peak. The output holds exactly what the processor produced (32-bit float), latency included.\n"
    "--rate must match the input file's rate (nothing is resampled); --demo generates at --rate\n"
    "(default 48000). --block defaults to 512. --set takes a parameter key and a value in the\n"
    "parameter's own units (a choice by its index from 0, a switch as 0 or 1) and is applied after\n"
    "--preset.\n";

namespace
{
constexpr double minimumRate = 8000.0, maximumRate = 384000.0;
constexpr int maximumBlockSize = 65536;

bool isKnownOption (const juce::String& option)
{
    for (const auto* known : { "--demo", "--in", "--out", "--preset", "--set", "--rate", "--block" })
        if (option == known)
            return true;

    return false;
}

double parseWholeNumber (const juce::String& text, const juce::String& what, double lowest, double highest)
{
    const auto value = parseFiniteNumber (text, what);

    // For example, "512.5" and "0" are both refused for --block, while "512" passes.
    if (value != std::floor (value) || value < lowest || value > highest)
        throw RenderError (what + " must be a whole number from " + juce::String (lowest, 0) + " to "
                           + juce::String (highest, 0) + ", not '" + text + "'");

    return value;
}

// Splits at the first '='. "gain=3=4" leaves "3=4" as the value, which the number parser refuses.
// "=3" has an empty key, and "gain" alone lacks '=', even though upToFirstOccurrenceOf then
// returns the whole text.
std::pair<juce::String, double> parseSetting (const juce::String& text)
{
    const auto key = text.upToFirstOccurrenceOf ("=", false, false);

    if (key.isEmpty() || ! text.containsChar ('='))
        throw RenderError ("--set takes key=value, not '" + text + "'");

    return { key, parseFiniteNumber (text.fromFirstOccurrenceOf ("=", false, false), "the value of " + key) };
}

// A default-constructed File means "not given". Relative paths resolve against the current working
// directory.
void setFileOnce (juce::File& file, const juce::String& path, const juce::String& option)
{
    if (file != juce::File())
        throw RenderError (option + " given twice");

    if (path.isEmpty())
        throw RenderError (option + " needs a file name");

    file = juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
} // namespace

double parseFiniteNumber (const juce::String& text, const juce::String& what)
{
    const auto utf8 = text.toStdString();
    char* end = nullptr;
    // Leading whitespace is refused here because strtod would skip it. Empty text leaves end null,
    // so it fails below.
    const auto value = utf8.empty() || std::isspace ((unsigned char) utf8.front()) ? 0.0 : std::strtod (utf8.c_str(), &end);

    // "12abc" leaves end at 'a'. strtod accepts "inf" and "nan", but isfinite refuses them.
    if (end == nullptr || *end != '\0' || ! std::isfinite (value))
        throw RenderError (what + " must be a finite number, not '" + text + "'");

    return value;
}

RenderOptions parseRenderOptions (const juce::StringArray& arguments)
{
    RenderOptions options;
    bool blockGiven = false;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& option = arguments[i];

        // --help may appear anywhere, but an unknown option later in the list still throws.
        if (option == "--help" || option == "-h")
        {
            options.showHelp = true;
            continue;
        }

        if (! isKnownOption (option))
            throw RenderError ("unknown option '" + option + "' (see --help)");

        // The value is taken as is, even if it starts with "--"; "--in --out" makes "--out" the
        // input path.
        if (i + 1 >= arguments.size())
            throw RenderError (option + " needs a value");

        const auto& value = arguments[++i];

        if (option == "--demo")
            setFileOnce (options.demoFile, value, option);
        else if (option == "--in")
            setFileOnce (options.inputFile, value, option);
        else if (option == "--out")
            setFileOnce (options.outputFile, value, option);
        else if (option == "--preset")
            setFileOnce (options.presetFile, value, option);
        else if (option == "--set")
            options.settings.push_back (parseSetting (value));
        else if (option == "--rate")
        {
            if (options.sampleRate.has_value())
                throw RenderError ("--rate given twice");

            options.sampleRate = parseWholeNumber (value, option, minimumRate, maximumRate);
        }
        else if (option == "--block")
        {
            if (blockGiven)
                throw RenderError ("--block given twice");

            blockGiven = true;
            options.blockSize = (int) parseWholeNumber (value, option, 1.0, (double) maximumBlockSize);
        }
    }

    if (options.showHelp)
        return options;

    const bool renderOptionGiven = options.inputFile != juce::File() || options.outputFile != juce::File()
                                   || options.presetFile != juce::File() || ! options.settings.empty() || blockGiven;

    // --rate is the only option allowed with --demo.
    if (options.isDemo() && renderOptionGiven)
        throw RenderError ("--demo takes only --rate");

    if (! options.isDemo() && (options.inputFile == juce::File() || options.outputFile == juce::File()))
        throw RenderError ("give --demo out.wav, or both --in and --out (see --help)");

    // Paths are compared after resolution, so "a.wav" and "./a.wav" count as the same file. The
    // demo check is needed because in demo mode both paths are empty.
    if (options.inputFile == options.outputFile && ! options.isDemo())
        throw RenderError ("--out must not be the --in file");

    return options;
}
