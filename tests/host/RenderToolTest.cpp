// Runs the command-line host subrava-render as a user would and checks its files, its output and its
// refusals.

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Holds the tool's exit code and the one captured output stream. runRender uses 255 for a tool it
// could not start or that ran past the time limit, with the reason in output.
struct RunResult
{
    juce::uint32 exitCode = 0;
    juce::String output;
};

// Runs the tool at the path SUBRAVA_RENDER with the given arguments. streams picks the captured
// stream: stdout by default, stderr for the refusal test. The output is read to its end before
// waiting for the exit code.
RunResult runRender (const juce::StringArray& arguments, int streams = juce::ChildProcess::wantStdOut)
{
    juce::StringArray command (SUBRAVA_RENDER);
    command.addArray (arguments);
    juce::ChildProcess process;

    if (! process.start (command, streams))
        return { 255, "could not start " + command.joinIntoString (" ") };

    const auto output = process.readAllProcessOutput();

    // The exit code is only known once the process has ended, which may be after its output closes.
    if (! process.waitForProcessToFinish (60000))
        return { 255, "timed out: " + command.joinIntoString (" ") };

    return { process.getExitCode(), output };
}

// Returns null when the file cannot be opened or parsed as WAV. The true hands ownership of the
// stream to the reader.
std::unique_ptr<juce::AudioFormatReader> openWav (const juce::File& file)
{
    return std::unique_ptr<juce::AudioFormatReader> (juce::WavAudioFormat().createReaderFor (file.createInputStream().release(), true));
}

// Reads the whole file into one buffer sized from the header's channel count and length. The test
// files are short enough for the int cast.
juce::AudioBuffer<float> readAll (juce::AudioFormatReader& reader)
{
    juce::AudioBuffer<float> buffer ((int) reader.numChannels, (int) reader.lengthInSamples);
    reader.read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
    return buffer;
}

// Writes 24-bit integer WAV. The file is deleted first because a JUCE FileOutputStream opened on
// an existing file writes from its end. The writer flushes and closes the file when the unique_ptr
// goes out of scope. An ASSERT here returns only from this helper, not from the calling test.
void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    file.deleteFile();
    std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
        file.createOutputStream().release(), sampleRate, (unsigned int) audio.getNumChannels(), 24, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

// A copy of a WAV file whose data chunk claims the given length in bytes.
void writeWithDataLengthClaim (const juce::File& source, const juce::File& copy, juce::uint32 claimedBytes)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE (source.loadFileAsData (bytes));
    // Takes the first place the four bytes "data" appear anywhere in the file as the chunk name.
    const auto dataChunk = std::string (static_cast<const char*> (bytes.getData()), bytes.getSize()).find ("data");
    ASSERT_NE (dataChunk, std::string::npos);

    // For 0x7ffffff0, i = 0 writes 0xf0 and i = 3 writes 0x7f.
    for (size_t i = 0; i < 4; ++i) // the chunk's length field, little-endian, follows its name
        bytes[dataChunk + 4 + i] = (char) ((claimedBytes >> (8 * i)) & 0xffu);

    ASSERT_TRUE (copy.replaceWithData (bytes.getData(), bytes.getSize()));
}

// Returns false on the first NaN or infinity in any channel. An empty buffer counts as finite.
bool allFinite (const juce::AudioBuffer<float>& audio)
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (ch, i)))
                return false;
    return true;
}

// One folder of input files for the whole suite: the demo clip the tool writes, short mono, stereo
// and three-channel cuts of it, a cut whose header claims far more audio than it holds, a file that is
// not a WAV, and presets.
class RenderToolTest : public ::testing::Test
{
protected:
    // Runs once before the suite's tests. The demo clip must be rendered first because every cut
    // is copied from it. A failed ASSERT ends the setup there.
    static void SetUpTestSuite()
    {
        // Test cases run as parallel processes: each takes a folder of its own.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("subrava-render-test-" + juce::Uuid().toString());
        ASSERT_TRUE (folder.createDirectory());

        ASSERT_EQ (runRender ({ "--demo", file ("demo.wav") }).exitCode, 0u);
        const auto reader = openWav (folder.getChildFile ("demo.wav"));
        ASSERT_NE (reader, nullptr);
        const auto demo = readAll (*reader);
        // At the demo's default 48000 Hz this is 0.25 s. The demo is at least 2 s long, so the cut
        // always fits.
        const auto shortLength = 12000;

        for (const int channels : { 1, 2, 3 })
        {
            juce::AudioBuffer<float> cut (channels, shortLength);
            for (int ch = 0; ch < channels; ++ch)
                cut.copyFrom (ch, 0, demo, std::min (ch, 1), 0, shortLength);
            writeWav (folder.getChildFile ("short" + juce::String (channels) + ".wav"), cut, reader->sampleRate);
        }

        folder.getChildFile ("text.wav").replaceWithText ("not audio");
        // short2.wav holds 12000 frames × 2 channels × 3 bytes = 72000 bytes of audio. The copy's
        // header claims 0x7ffffff0 bytes.
        writeWithDataLengthClaim (folder.getChildFile ("short2.wav"), folder.getChildFile ("overlong.wav"), 0x7ffffff0u);
        // Valid XML, but the root is STATE rather than PARAMS.
        folder.getChildFile ("wrong-root.sbrv").replaceWithText ("<?xml version=\"1.0\"?><STATE/>");
        folder.getChildFile ("not-xml.sbrv").replaceWithText ("PARAMS");
        folder.getChildFile ("mix-and-rate.sbrv")
            .replaceWithText ("<?xml version=\"1.0\"?>\n<PARAMS>\n  <PARAM id=\"mix\" value=\"30\"/>\n"
                              "  <PARAM id=\"wobblerRate\" value=\"3.5\"/>\n</PARAMS>\n");
        // The root is lower-case and the lines end in CRLF. The tool must still accept it.
        folder.getChildFile ("lower-case.sbrv").replaceWithText ("<?xml version=\"1.0\"?>\r\n<params/>\r\n");
    }

    // Removes the folder together with every output the tests wrote into it.
    static void TearDownTestSuite() { folder.deleteRecursively(); }

    // Tests pass full paths as arguments, so the tool's working directory does not matter.
    static juce::String file (const juce::String& name) { return folder.getChildFile (name).getFullPathName(); }

    // One folder is shared by every test in this process, and setup assigns it before any test
    // runs.
    static inline juce::File folder;
};

TEST_F (RenderToolTest, DemoClipIsAStereoBassLineAtTheChosenRate)
{
    struct Case
    {
        juce::StringArray rateArguments;
        double expectedRate;
    };

    // The first case gives no --rate and expects the default of 48000. Each case overwrites
    // demo-rate.wav.
    for (const auto& [rateArguments, expectedRate] : { Case { {}, 48000.0 }, Case { { "--rate", "44100" }, 44100.0 },
                                                       Case { { "--rate", "96000" }, 96000.0 } })
    {
        SCOPED_TRACE (expectedRate);
        juce::StringArray arguments { "--demo", file ("demo-rate.wav") };
        arguments.addArray (rateArguments);
        ASSERT_EQ (runRender (arguments).exitCode, 0u);

        const auto reader = openWav (folder.getChildFile ("demo-rate.wav"));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->sampleRate, expectedRate);
        EXPECT_EQ (reader->numChannels, 2u);
        EXPECT_EQ (reader->bitsPerSample, 24u);
        // At 44100 Hz the clip must be between 88200 and 441000 samples long.
        EXPECT_GE (reader->lengthInSamples, (juce::int64) (2 * expectedRate));
        EXPECT_LE (reader->lengthInSamples, (juce::int64) (10 * expectedRate));

        const auto clip = readAll (*reader);
        // The peak must be 0.5 within 0.01, and both channels must have the same RMS level.
        EXPECT_NEAR (clip.getMagnitude (0, clip.getNumSamples()), 0.5f, 0.01f);
        EXPECT_NEAR (clip.getRMSLevel (0, 0, clip.getNumSamples()), clip.getRMSLevel (1, 0, clip.getNumSamples()), 1.0e-6f);
    }
}

TEST_F (RenderToolTest, RendersMonoAndStereoAtAnyBlockSizeKeepingFormatAndLength)
{
    // A block of 1 is the smallest size. 333 does not divide 12000 (36 blocks leave 12 samples),
    // and 4096 leaves a last block of 3808.
    for (const auto channels : { 1, 2 })
        for (const auto block : { 1, 333, 4096 })
        {
            SCOPED_TRACE ("channels " + juce::String (channels) + ", block " + juce::String (block));
            const auto input = file ("short" + juce::String (channels) + ".wav");
            const auto result = runRender ({ "--in", input, "--out", file ("out.wav"), "--block", juce::String (block) });
            ASSERT_EQ (result.exitCode, 0u) << result.output;

            // If there is no latency line, this is empty, the "samples" check fails, and
            // getIntValue reads 0. Otherwise getIntValue reads the leading whole number.
            const auto latencyLine = result.output.fromFirstOccurrenceOf ("latency: ", false, false);
            EXPECT_TRUE (latencyLine.upToFirstOccurrenceOf ("\n", false, false).containsWholeWord ("samples")) << result.output;
            EXPECT_GE (latencyLine.getIntValue(), 0);

            const auto in = openWav (juce::File (input));
            const auto out = openWav (folder.getChildFile ("out.wav"));
            ASSERT_NE (out, nullptr);
            EXPECT_EQ (out->sampleRate, in->sampleRate);
            EXPECT_EQ (out->numChannels, in->numChannels);
            // The output keeps the input's 12000 samples; the output is not lengthened by the
            // reported latency.
            EXPECT_EQ (out->lengthInSamples, in->lengthInSamples);
            // The 24-bit integer input comes back as floating-point data.
            EXPECT_TRUE (out->usesFloatingPointData);
            EXPECT_TRUE (allFinite (readAll (*out)));
        }
}

// The preset comes first, then --set; the tool reports each parameter it changed as the parameter took it.
TEST_F (RenderToolTest, PresetAndSettingsReachTheParameters)
{
    // The preset sets mix to 30 and wobblerRate to 3.5. The later --set mix=70 replaces the 30.
    // input=40 is beyond what the parameter takes, so it ends at 24.
    const auto result = runRender ({ "--in", file ("short2.wav"), "--out", file ("out.wav"), "--preset", file ("mix-and-rate.sbrv"),
                                     "--set", "mix=70", "--set", "input=40", "--set", "monoFreq=123.4" });
    ASSERT_EQ (result.exitCode, 0u) << result.output;

    // The checks are substring matches, so the order of the report lines is not checked.
    for (const auto* expected : { "set mix = 70", "set wobblerRate = 3.5", "set input = 24", "asked for 40", "set monoFreq = 123.4" })
        EXPECT_TRUE (result.output.contains (expected)) << expected << " missing from\n"
                                                        << result.output;

    // Only a value the parameter limited or snapped is reported as such, not float rounding.
    for (const auto* unexpected : { "set mix = 30", "asked for 123.4" })
        EXPECT_FALSE (result.output.contains (unexpected)) << result.output;
}

TEST_F (RenderToolTest, PresetWithTheRootInAnyCaseIsLoaded)
{
    // The tool must report the preset path after "preset: ".
    const auto result = runRender ({ "--in", file ("short2.wav"), "--out", file ("out.wav"), "--preset", file ("lower-case.sbrv") });
    EXPECT_EQ (result.exitCode, 0u) << result.output;
    EXPECT_TRUE (result.output.contains ("preset: " + file ("lower-case.sbrv"))) << result.output;
}

// The peak line tells what the file holds: its largest magnitude, and how many samples the plug-in's hard
// clip held at full scale (none at the default settings, many with the gains at their tops).
TEST_F (RenderToolTest, PrintsThePeakAndTheSamplesAtFullScaleOfTheRenderedFile)
{
    // The first run uses the default settings; the second sets both gains to 24, their tops.
    for (const auto& settings : { juce::StringArray(), juce::StringArray { "--set", "input=24", "--set", "output=24" } })
    {
        SCOPED_TRACE (settings.joinIntoString (" "));
        juce::StringArray arguments { "--in", file ("short2.wav"), "--out", file ("out.wav") };
        arguments.addArray (settings);
        const auto result = runRender (arguments);
        ASSERT_EQ (result.exitCode, 0u) << result.output;

        const auto rendered = readAll (*openWav (folder.getChildFile ("out.wav")));
        // Counts samples in every channel whose magnitude is at least 1.0, the same measure the
        // peak line should report.
        int atFullScale = 0;
        for (int ch = 0; ch < rendered.getNumChannels(); ++ch)
            for (int i = 0; i < rendered.getNumSamples(); ++i)
                atFullScale += std::abs (rendered.getSample (ch, i)) >= 1.0f ? 1 : 0;

        const auto line = result.output.fromFirstOccurrenceOf ("peak: ", false, false).upToFirstOccurrenceOf ("\n", false, false);
        // Reads the float after the first "(" and compares it with the file's magnitude over all
        // channels, within 1e-4.
        EXPECT_NEAR (line.fromFirstOccurrenceOf ("(", false, false).getFloatValue(), rendered.getMagnitude (0, rendered.getNumSamples()), 1.0e-4f) << line;
        // Reads the whole number after "), " as the count of samples at full scale.
        EXPECT_EQ (line.fromFirstOccurrenceOf ("), ", false, false).getIntValue(), atFullScale) << line;
        // Samples reach full scale exactly when the gains are raised.
        EXPECT_EQ (atFullScale > 0, ! settings.isEmpty()) << line;
    }
}

TEST_F (RenderToolTest, BadInputIsRefusedWithOneLineAndNoOutputFile)
{
    struct Case
    {
        juce::StringArray arguments;
        const char* expectedMessage;
    };

    // No case is meant to create refused.wav. If one did, that case and every later case would
    // fail the final existence check.
    const auto in = file ("short2.wav"), out = file ("refused.wav");
    // "12abc" shows that trailing text is refused rather than read as 12. "1e9" is finite but
    // still refused as a rate. A bare "in.wav" is treated as an unknown option.
    const Case cases[] = {
        { { "--in", in, "--out", out, "--set", "noSuchParameter=1" }, "unknown parameter key 'noSuchParameter'" },
        { { "--in", in, "--out", out, "--set", "mix=nan" }, "finite number" },
        { { "--in", in, "--out", out, "--set", "mix=inf" }, "finite number" },
        { { "--in", in, "--out", out, "--set", "mix=12abc" }, "finite number" },
        { { "--in", in, "--out", out, "--set", "mix" }, "key=value" },
        { { "--in", in, "--out", out, "--block", "0" }, "--block must be a whole number" },
        { { "--in", in, "--out", out, "--block", "64.5" }, "--block must be a whole number" },
        { { "--in", in, "--out", out, "--rate", "44100" }, "does not resample" },
        { { "--in", in, "--out", out, "--preset", file ("wrong-root.sbrv") }, "has the root <STATE>" },
        { { "--in", in, "--out", out, "--preset", file ("not-xml.sbrv") }, "not an XML preset" },
        { { "--in", in, "--out", out, "--preset", file ("missing.sbrv") }, "cannot read" },
        { { "--in", file ("missing.wav"), "--out", out }, "cannot read" },
        { { "--in", file ("text.wav"), "--out", out }, "not a WAV file" },
        { { "--in", file ("short3.wav"), "--out", out }, "only mono and stereo" },
        { { "--in", file ("overlong.wav"), "--out", out }, "claims more audio than the file holds" },
        { { "--in", in, "--out", in }, "must not be the --in file" },
        { { "--in", in }, "both --in and --out" },
        { { "--demo", out, "--rate", "nan" }, "finite number" },
        { { "--demo", out, "--rate", "1e9" }, "--rate must be a whole number" },
        { { "--demo", out, "--block", "64" }, "--demo takes only --rate" },
        { { "--demo", out, "--rate", "48000", "--rate", "44100" }, "--rate given twice" },
        { { "--demo", out, "--frobnicate" }, "unknown option '--frobnicate'" },
        { { "in.wav" }, "unknown option 'in.wav'" },
        { { "--demo" }, "--demo needs a value" },
        { {}, "give --demo out.wav" },
    };

    for (const auto& [arguments, expectedMessage] : cases)
    {
        SCOPED_TRACE (arguments.joinIntoString (" "));
        // Only stderr is captured, so every message checked here comes from the error stream.
        const auto result = runRender (arguments, juce::ChildProcess::wantStdErr);

        EXPECT_EQ (result.exitCode, 1u);
        EXPECT_TRUE (result.output.startsWith ("subrava-render: ")) << result.output;
        EXPECT_TRUE (result.output.contains (expectedMessage)) << result.output;
        // The only newline must be the last character, so the message is exactly one line. A
        // message with no newline fails this check because -1 differs from length minus one.
        EXPECT_EQ (result.output.indexOfChar ('\n'), result.output.length() - 1) << result.output;
        EXPECT_FALSE (juce::File (out).exists());
    }
}
} // namespace
