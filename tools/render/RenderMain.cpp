// subrava-render: a command-line host for the plug-in's processor. It drives the processor the way a
// plug-in host does (bus layout, rate and block size, prepareToPlay, blocks under the callback lock,
// parameter changes through the parameter objects, state from a preset file, releaseResources) and
// renders a WAV file through it.

#include "DemoClip.h"
#include "RenderOptions.h"

#include "processor/HostState.h"
#include "processor/PluginProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdio>
#include <map>

namespace
{
constexpr int demoBitsPerSample = 24;
constexpr int renderBitsPerSample = 32; // float: the processor's output as it is

// Rewinds and truncates the stream so that a longer existing file leaves no stale bytes after the
// new data. The unique_ptr keeps the stream until a writer exists; only then is it handed over.
std::unique_ptr<juce::AudioFormatWriter> openWavWriter (const juce::File& file, double sampleRate, int numChannels, int bits)
{
    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (! stream->openedOk() || ! stream->setPosition (0) || stream->truncate().failed())
        throw RenderError ("cannot write " + file.getFullPathName());

    std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
        stream.get(), sampleRate, (unsigned int) numChannels, bits, {}, 0));

    if (writer == nullptr)
        throw RenderError ("cannot write a WAV file at " + juce::String (sampleRate) + " Hz to " + file.getFullPathName());

    stream.release(); // the writer owns it now
    return writer;
}

// The reader is given the stream with deletion on failure, so it owns the stream from then on
// whether or not it opens.
std::unique_ptr<juce::AudioFormatReader> openWavReader (const juce::File& file)
{
    auto stream = std::make_unique<juce::FileInputStream> (file);

    if (! file.existsAsFile() || ! stream->openedOk())
        throw RenderError ("cannot read " + file.getFullPathName());

    std::unique_ptr<juce::AudioFormatReader> reader (juce::WavAudioFormat().createReaderFor (stream.release(), true));

    if (reader == nullptr)
        throw RenderError (file.getFullPathName() + " is not a WAV file this tool can read");

    if (reader->numChannels != 1 && reader->numChannels != 2)
        throw RenderError (file.getFullPathName() + " has " + juce::String (reader->numChannels)
                           + " channels; only mono and stereo are supported");

    // The reader takes the header's word for the length and reads silence past the end of the data, so
    // a damaged header would otherwise have us render hours of nothing.
    const auto bytesPerFrame = std::max (1, (int) reader->numChannels * (int) reader->bitsPerSample / 8);
    // The whole file size, header included, bounds the frame count. For example, a 16-bit stereo
    // file of 1000044 bytes allows at most 250011 frames.
    if (reader->lengthInSamples > file.getSize() / bytesPerFrame)
        throw RenderError (file.getFullPathName() + " claims more audio than the file holds");

    return reader;
}

// With no --rate, the demo is written at 48000 Hz, always 24-bit stereo.
void writeDemo (const RenderOptions& options)
{
    const auto sampleRate = options.sampleRate.value_or (48000.0);
    const auto clip = makeDemoBassClip (sampleRate);
    auto writer = openWavWriter (options.demoFile, sampleRate, clip.getNumChannels(), demoBitsPerSample);

    if (! writer->writeFromAudioSampleBuffer (clip, 0, clip.getNumSamples()))
        throw RenderError ("cannot write " + options.demoFile.getFullPathName());

    std::printf ("demo: %s (%.1f s, %d Hz, stereo, %d-bit)\n", options.demoFile.getFullPathName().toRawUTF8(),
                 clip.getNumSamples() / sampleRate, (int) sampleRate, demoBitsPerSample);
}

// One input and one output bus with the same set; 1 channel gives mono and 2 give stereo.
void setBusLayout (QMSubravaBassBoosterAudioProcessor& processor, int numChannels)
{
    const auto set = juce::AudioChannelSet::canonicalChannelSet (numChannels);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    if (! processor.setBusesLayout (layout))
        throw RenderError ("the processor refuses a " + set.getDescription() + " layout");
}

// The preset file holds the parameter tree as XML, the same tree the processor keeps as its state.
void loadPreset (QMSubravaBassBoosterAudioProcessor& processor, const juce::File& file)
{
    if (! file.existsAsFile())
        throw RenderError ("cannot read " + file.getFullPathName());

    const auto xml = juce::parseXML (file);
    const auto expectedRoot = processor.parameters.state.getType().toString();

    if (xml == nullptr)
        throw RenderError (file.getFullPathName() + " is not an XML preset file");

    // The root tag must match the state tree's type name, compared without regard to case.
    if (! xml->getTagName().equalsIgnoreCase (expectedRoot))
        throw RenderError (file.getFullPathName() + " has the root <" + xml->getTagName() + ">, not <" + expectedRoot + ">");

    // Read as a host state is: the tree keeps the processor's type and drops values that are not numbers.
    processor.parameters.replaceState (subrava::parameterTreeFromXml (*xml, processor.parameters.state.getType()));
}

// Every key is checked before any is set, so one unknown key leaves all parameters untouched.
// Values are converted from real units to the 0..1 range, where the parameter may clamp or snap
// them.
void applySettings (QMSubravaBassBoosterAudioProcessor& processor, const RenderOptions& options)
{
    for (const auto& [key, value] : options.settings)
        if (processor.parameters.getParameter (key) == nullptr)
            throw RenderError ("unknown parameter key '" + key + "'");

    for (const auto& [key, value] : options.settings)
    {
        auto* parameter = processor.parameters.getParameter (key);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) value));
    }
}

// Prints each parameter whose normalised value differs from the snapshot taken before the preset,
// plus every parameter named by --set even if it did not change. valuesBefore is indexed like
// getParameters(), since both come from the same list.
void printChangedParameters (QMSubravaBassBoosterAudioProcessor& processor, const RenderOptions& options,
                             const std::vector<float>& valuesBefore)
{
    std::map<juce::String, double> requested;
    for (const auto& [key, value] : options.settings)
        requested[key] = value; // the last --set of a key is the one that stands
    const auto& all = processor.getParameters();

    for (int i = 0; i < all.size(); ++i)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (all[i]);

        if (parameter == nullptr)
            continue;

        const auto asked = requested.find (parameter->getParameterID());
        const bool wasSet = asked != requested.end();

        if (! wasSet && parameter->getValue() == valuesBefore[(size_t) i])
            continue;

        const auto actual = parameter->convertFrom0to1 (parameter->getValue());
        auto line = parameter->getParameterID() + " = " + parameter->getCurrentValueAsText();

        if (parameter->getLabel().isNotEmpty())
            line << " " << parameter->getLabel();

        // Beyond float rounding, the parameter limited the value to its range or snapped it to a step.
        const auto tolerance = 1.0e-6 * std::max (1.0, (double) parameter->getNormalisableRange().getRange().getLength());

        // Only explicitly set parameters can report a mismatch; preset-only changes have no asked
        // value.
        if (wasSet && std::abs ((double) actual - asked->second) > tolerance)
            line << " (asked for " << juce::String (asked->second) << ", the parameter took " << juce::String (actual) << ")";

        std::printf ("set %s\n", line.toRawUTF8());
    }
}

// The largest output magnitude and how many samples reached full scale, where the plug-in clips.
class OutputPeak
{
public:
    // Every sample of every channel counts; a magnitude of exactly 1.0 counts as full scale.
    void add (const juce::AudioBuffer<float>& buffer)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const auto magnitude = std::abs (buffer.getSample (ch, i));
                largest = std::max (largest, magnitude);
                atFullScale += magnitude >= 1.0f ? 1 : 0;
            }
    }

    void print() const
    {
        // A silent output prints -200 dBFS rather than minus infinity.
        std::printf ("peak: %.2f dBFS (%.4f), %lld sample%s at full scale\n", juce::Decibels::gainToDecibels ((double) largest, -200.0),
                     (double) largest, atFullScale, atFullScale == 1 ? "" : "s");
    }

private:
    float largest = 0.0f;
    long long atFullScale = 0;
};

void printLatency (const char* what, int samples, double sampleRate)
{
    std::printf ("%s: %d samples (%.3f ms at %d Hz)\n", what, samples, 1000.0 * samples / sampleRate, (int) sampleRate);
}

// Follows a host's order: layout, parameter snapshot, preset, settings, rate and block size,
// prepareToPlay, blocks, releaseResources. Parameters are set before prepareToPlay, so the latency
// printed is the one for the final settings.
void render (const RenderOptions& options)
{
    auto reader = openWavReader (options.inputFile);
    const auto sampleRate = reader->sampleRate;
    const auto numChannels = (int) reader->numChannels;

    // The processor runs at the file's rate; a different --rate is refused rather than resampled.
    if (options.sampleRate.has_value() && *options.sampleRate != sampleRate)
        throw RenderError (options.inputFile.getFullPathName() + " is at " + juce::String (sampleRate) + " Hz, not the --rate "
                           + juce::String (*options.sampleRate) + " Hz (this tool does not resample)");

    QMSubravaBassBoosterAudioProcessor processor;
    setBusLayout (processor, numChannels);

    // The snapshot is taken before the preset so that changes from both the preset and --set are
    // reported.
    std::vector<float> valuesBefore;
    for (auto* parameter : processor.getParameters())
        valuesBefore.push_back (parameter->getValue());

    if (options.presetFile != juce::File())
    {
        loadPreset (processor, options.presetFile);
        std::printf ("preset: %s\n", options.presetFile.getFullPathName().toRawUTF8());
    }

    applySettings (processor, options);
    printChangedParameters (processor, options, valuesBefore);

    processor.setRateAndBufferSizeDetails (sampleRate, options.blockSize);
    processor.prepareToPlay (sampleRate, options.blockSize);
    const auto preparedLatency = processor.getLatencySamples();
    printLatency ("latency", preparedLatency, sampleRate);

    auto writer = openWavWriter (options.outputFile, sampleRate, numChannels, renderBitsPerSample);
    juce::AudioBuffer<float> buffer (numChannels, options.blockSize);
    juce::MidiBuffer midi;
    OutputPeak peak;

    // The last block may be shorter; 1000 samples at block 512 run as 512 then 488.
    for (juce::int64 position = 0; position < reader->lengthInSamples; position += buffer.getNumSamples())
    {
        const auto numSamples = (int) std::min<juce::int64> (options.blockSize, reader->lengthInSamples - position);
        // Shrinking reuses the existing allocation; the contents are overwritten by the read
        // below.
        buffer.setSize (numChannels, numSamples, false, false, true);

        // Both channel flags are true, so a mono file fills its one channel.
        if (! reader->read (&buffer, 0, numSamples, position, true, true))
            throw RenderError ("cannot read " + options.inputFile.getFullPathName());

        {
            // The callback lock is held as a host holds it. A suspended processor yields silence
            // instead of being called.
            const juce::ScopedLock lock (processor.getCallbackLock());

            if (processor.isSuspended())
                buffer.clear();
            else
                processor.processBlock (buffer, midi);
        }

        // Cleared after each block so that any MIDI the processor emits does not reach the next
        // block.
        midi.clear();
        peak.add (buffer);

        if (! writer->writeFromAudioSampleBuffer (buffer, 0, numSamples))
            throw RenderError ("cannot write " + options.outputFile.getFullPathName());
    }

    processor.releaseResources();

    // Printed again only if the processor changed its reported latency while running.
    if (processor.getLatencySamples() != preparedLatency)
        printLatency ("latency at the end", processor.getLatencySamples(), sampleRate);

    std::printf ("rendered: %s (%lld samples, %d channel%s, block %d)\n", options.outputFile.getFullPathName().toRawUTF8(),
                 (long long) reader->lengthInSamples, numChannels, numChannels == 1 ? "" : "s", options.blockSize);
    peak.print();
}
} // namespace

int main (int argc, char* argv[])
{
    // Sets up JUCE's message manager for the whole run, around the processor's lifetime.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    try
    {
        // argv + 1 skips the program name.
        const auto options = parseRenderOptions (juce::StringArray (argv + 1, argc - 1));

        if (options.showHelp)
            std::fputs (renderUsage, stdout);
        else if (options.isDemo())
            writeDemo (options);
        else
            render (options);

        return 0;
    }
    catch (const std::exception& e)
    {
        std::fprintf (stderr, "subrava-render: %s\n", e.what());
        return 1;
    }
}
