/*
 * Exercises the preset manager against a real processor: saving the parameter tree to a file,
 * loading user files, factory entries and the default preset, and the name, index and folder it
 * remembers after each. Each test points HOME at a fresh temporary folder, so the default preset
 * folder is created and checked in isolation; the manager is made on demand and torn down before
 * the processor. Helpers read values in each parameter's own units, move every parameter off its
 * default, and cap file sizes so a save can be made to fail while writing. Operations that fail or
 * are ignored must leave both values and remembered state unchanged.
 */
#include <gtest/gtest.h>

#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"
#include "processor/PresetManager.h"
#include "support/JuceTestEnvironment.h"

#include <csignal>
#include <cstdlib>
#include <functional>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
// Keeps, in host order, only the parameters that are ranged; the fixture's value lists use the
// same order.
std::vector<juce::RangedAudioParameter*> rangedParameters (juce::AudioProcessor& processor)
{
    std::vector<juce::RangedAudioParameter*> result;

    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            result.push_back (ranged);

    return result;
}

// getValue is normalised to 0 to 1; converting back gives the value in the parameter's own units,
// such as a choice index.
float valueOf (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}

float defaultOf (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getDefaultValue());
}

// Reads the raw bytes, so the text is compared exactly as stored, line ends and all.
juce::String contentsOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes.toString();
}

void writeText (const juce::File& file, const juce::String& text)
{
    // Writes the text as UTF-8 with no byte-order mark, and with no line-end argument the line
    // ends are left as given.
    ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
}

// Limits the size of every file this process writes, so that a save fails while it writes.
struct ScopedFileSizeLimit
{
    // SIGXFSZ is ignored first, so a write past the limit fails with an error instead of ending
    // the test process; only the soft limit is lowered, and the previous limits are kept for the
    // destructor.
    explicit ScopedFileSizeLimit (rlim_t bytes)
    {
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        getrlimit (RLIMIT_FSIZE, &previous);
        auto limited = previous;
        limited.rlim_cur = bytes;
        setrlimit (RLIMIT_FSIZE, &limited);
    }

    // Restores the limit and then the handler, the reverse of the constructor's order.
    ~ScopedFileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
};

// What the manager remembers of the last preset operation, which one that fails or is ignored must
// leave alone.
struct Remembered
{
    juce::String name;
    int index;
    juce::File folder;

    // All three fields are compared, so a change to any one of them fails the check.
    bool operator== (const Remembered& other) const
    {
        return name == other.name && index == other.index && folder == other.folder;
    }
};

// Lets googletest print a Remembered when an equality check fails.
void PrintTo (const Remembered& r, std::ostream* os)
{
    *os << "{ \"" << r.name << "\", " << r.index << ", " << r.folder.getFullPathName() << " }";
}
} // namespace

// Each test runs under its own home folder, so the user's documents folder is a fresh one.
class PresetManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        subrava::test::ensureJuceInitialised();

        home = subrava::test::createUniqueTemporaryFolder ("subrava-home");
        ASSERT_TRUE (home.isDirectory());
        // HOME is set before any manager exists, so the documents folder derived from it lies
        // under this test's home.
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

        // The tests expect the manager's default folder here; it does not exist until a manager is
        // created.
        defaultFolder = home.getChildFile ("Documents").getChildFile ("QM Subrava Presets");
        elsewhere = home.getChildFile ("elsewhere");
        ASSERT_TRUE (elsewhere.createDirectory().wasOk());

        // Only the processor is built here; the manager comes from createManager, so a test can
        // prepare the folder first.
        processor = std::make_unique<QMSubravaBassBoosterAudioProcessor>();
        parameters = rangedParameters (*processor);
    }

    void TearDown() override
    {
        // The manager goes first, then the processor it was built from, then the files.
        manager.reset();
        processor.reset();
        home.deleteRecursively();
    }

    PresetManager& createManager()
    {
        manager = std::make_unique<PresetManager> (*processor);
        return *manager;
    }

    std::vector<float> values() const
    {
        std::vector<float> result;

        for (auto* parameter : parameters)
            result.push_back (valueOf (*parameter));

        return result;
    }

    // Moves every parameter away from its default, each to a value of its own.
    void setAllAwayFromDefaults()
    {
        for (size_t i = 0; i < parameters.size(); ++i)
        {
            auto& parameter = *parameters[i];
            // For i = 3 this gives 0.1 + 0.8 × 0.11 = 0.188, and for i = 1 it gives 0.396; spreads
            // stay between 0.1 and 0.892.
            const auto spread = 0.1f + 0.8f * (float) ((i * 37) % 100) / 100.0f;

            // A spread can equal the default or snap onto it at a step or choice, so both ends of
            // the range are tried next.
            for (auto candidate : { spread, 1.0f, 0.0f })
            {
                parameter.setValueNotifyingHost (candidate);

                if (valueOf (parameter) != defaultOf (parameter))
                    break;
            }

            // Later tests rely on every parameter being off its default to see that a load changed
            // it.
            ASSERT_NE (valueOf (parameter), defaultOf (parameter)) << parameter.paramID;
        }
    }

    Remembered remembered() const
    {
        return { manager->currentPresetName, manager->currentPresetIndex, manager->presetFolder };
    }

    juce::File home, defaultFolder, elsewhere;
    std::unique_ptr<QMSubravaBassBoosterAudioProcessor> processor;
    std::vector<juce::RangedAudioParameter*> parameters;
    std::unique_ptr<PresetManager> manager;
};

TEST_F (PresetManagerTest, NewManagerStartsAtDefaultAndCreatesItsFolder)
{
    ASSERT_FALSE (defaultFolder.exists());

    auto& presets = createManager();

    // A new manager names the default preset, has no index, and points at the default folder.
    EXPECT_EQ (remembered(), (Remembered { "Default", -1, defaultFolder }));
    EXPECT_TRUE (presets.factoryPresets.empty());
    EXPECT_TRUE (defaultFolder.isDirectory());
}

TEST_F (PresetManagerTest, ExistingFolderAndItsFilesAreLeftAlone)
{
    ASSERT_TRUE (defaultFolder.createDirectory().wasOk());
    const auto existing = defaultFolder.getChildFile ("Mine.sbrv");
    writeText (existing, "keep me");

    createManager();

    EXPECT_EQ (contentsOf (existing), "keep me");
    // Creating the manager adds nothing to a folder that already exists.
    EXPECT_EQ (defaultFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (PresetManagerTest, DefaultPresetRestoresEveryDefault)
{
    auto& presets = createManager();
    setAllAwayFromDefaults();
    // Saving to another folder first shows that loading the default keeps the folder of the last
    // save.
    presets.saveUserPreset (elsewhere.getChildFile ("Saved.sbrv"));

    presets.loadDefaultPreset();

    ASSERT_EQ (parameters.size(), 162u);
    for (auto* parameter : parameters)
        EXPECT_EQ (valueOf (*parameter), defaultOf (*parameter)) << parameter->paramID;

    // Reads the parameter's current value in its own units from the tree.
    const auto raw = [this] (const juce::String& id) { return processor->parameters.getRawParameterValue (id)->load(); };
    EXPECT_EQ (raw (mixID), 100.0f);
    EXPECT_EQ (raw (monoFreqID), 120.0f);
    EXPECT_EQ (raw (pageNumID), 1.0f);
    EXPECT_EQ (raw (wobblerMixID), 0.0f);
    EXPECT_EQ (raw (limitMixID), 0.0f);

    // The default preset is remembered by name with index -1, in the folder the last save used.
    EXPECT_EQ (remembered(), (Remembered { "Default", -1, elsewhere }));
}

TEST_F (PresetManagerTest, FactoryPresetsLoadByIndexAndIgnoreAnyOther)
{
    auto& presets = createManager();
    setAllAwayFromDefaults();
    const auto before = values();

    // With an empty list every index is out of range, the extremes included, and the load changes
    // nothing.
    for (int index : { -1, 0, 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() })
    {
        presets.loadFactoryPreset (index);
        EXPECT_EQ (values(), before) << index;
        EXPECT_EQ (remembered(), (Remembered { "Default", -1, defaultFolder })) << index;
    }

    // The list is empty in the product; entries put there load by index, and one whose text is not a
    // parameter tree is ignored like an index out of range.
    static const char valid[] = "<PARAMS/>";
    static const char invalid[] = "<PRESET/>";
    // Sizes leave out the terminating null.
    presets.factoryPresets.push_back ({ "Broken", invalid, (int) sizeof (invalid) - 1 });
    presets.factoryPresets.push_back ({ "Clean", valid, (int) sizeof (valid) - 1 });

    presets.loadFactoryPreset (0);
    EXPECT_EQ (values(), before);
    EXPECT_EQ (remembered(), (Remembered { "Default", -1, defaultFolder }));

    // An empty parameter tree is valid and, like a partial preset, returns every parameter to its
    // default.
    presets.loadFactoryPreset (1);
    for (auto* parameter : parameters)
        EXPECT_EQ (valueOf (*parameter), defaultOf (*parameter)) << parameter->paramID;
    // The index remembered is the one loaded.
    EXPECT_EQ (remembered(), (Remembered { "Clean", 1, defaultFolder }));
}

TEST_F (PresetManagerTest, SavedFileHasJuceDefaultXmlForm)
{
    auto& presets = createManager();
    setAllAwayFromDefaults();
    auto& mix = *processor->parameters.getParameter (mixID);
    mix.setValueNotifyingHost (mix.convertTo0to1 (50.0f));
    const auto file = defaultFolder.getChildFile ("Exact.sbrv");
    // The old file is much longer than the new one, so any bytes left past the new end would show
    // in the comparison.
    writeText (file, juce::String::repeatedString ("an older and much longer file ", 2000));

    presets.saveUserPreset (file);

    // The default XML text form: declaration, an empty line, CRLF line ends, each PARAM child
    // indented by two spaces, in state order.
    juce::String expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMS>\r\n";
    for (const auto& child : processor->parameters.copyState())
        expected << "  <PARAM id=\"" << child["id"].toString() << "\" value=\"" << child["value"].toString()
                 << "\"/>\r\n";
    expected << "</PARAMS>\r\n";

    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    EXPECT_EQ (bytes.toString(), expected);
    // A value set to 50 is written as "50.0".
    EXPECT_TRUE (expected.contains ("\r\n  <PARAM id=\"mix\" value=\"50.0\"/>\r\n"));
    EXPECT_EQ (juce::StringArray::fromLines (expected).size(), 162 + 5); // declaration, empty line, two tags, and the empty rest after the last line end
    EXPECT_EQ (bytes.getSize(), expected.getNumBytesAsUTF8());           // no byte-order mark, nothing after
    EXPECT_EQ (defaultFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1)
        << "the temporary file stayed behind";
}

TEST_F (PresetManagerTest, SaveAppendsThePresetExtensionWhenTheNameLacksIt)
{
    struct Case
    {
        const char* chosen;
        const char* written;
        const char* name;
    };

    // The extension is appended, never put in place of what follows the last dot: "Bass v1.2" is not cut
    // to "Bass v1", and "Other.txt" does not land on (and replace) an existing "Other.sbrv".
    const Case cases[] = {
        { "Plain", "Plain.sbrv", "Plain" },
        { "Other.txt", "Other.txt.sbrv", "Other.txt" },
        { "Shout.SBRV", "Shout.SBRV", "Shout" },
        { "Dotted.name.xml", "Dotted.name.xml.sbrv", "Dotted.name.xml" },
        { "Bass v1.2", "Bass v1.2.sbrv", "Bass v1.2" },
    };

    auto& presets = createManager();

    for (const auto& c : cases)
    {
        // The chosen path is passed as given; the manager adds the extension unless the name
        // already ends in it, in any letter case.
        presets.saveUserPreset (elsewhere.getChildFile (c.chosen));

        EXPECT_TRUE (elsewhere.getChildFile (c.written).existsAsFile()) << c.chosen;
        EXPECT_EQ (remembered(), (Remembered { c.name, -1, elsewhere })) << c.chosen;
    }

    // One file per case shows that no two cases wrote to the same file.
    EXPECT_EQ (elsewhere.getNumberOfChildFiles (juce::File::findFilesAndDirectories), (int) std::size (cases));
}

// A load tells the host every parameter's value, also those it did not change, as a restore of the
// host's own state does; the default preset sets (and so reports) every parameter anyway.
TEST_F (PresetManagerTest, LoadsReportEveryParameterToTheHost)
{
    // Collects the distinct indices reported; repeats of an index count once.
    struct Reports : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { reported.insert (index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::set<int> reported;
    };

    auto& presets = createManager();
    const auto file = elsewhere.getChildFile ("Same.sbrv");
    presets.saveUserPreset (file);
    static const char factory[] = "<PARAMS/>";
    presets.factoryPresets.push_back ({ "Clean", factory, (int) sizeof (factory) - 1 });

    const std::pair<const char*, std::function<void()>> loads[] = {
        { "user preset holding the current values", [&] { presets.loadUserPreset (file); } },
        { "factory preset", [&] { presets.loadFactoryPreset (0); } },
        { "default preset", [&] { presets.loadDefaultPreset(); } },
    };

    for (const auto& [what, load] : loads)
    {
        Reports reports;
        // The listener is attached only around one load, so the set holds that load's indices
        // alone.
        processor->addListener (&reports);
        load();
        processor->removeListener (&reports);

        // Every parameter index must have been reported.
        EXPECT_EQ (reports.reported.size(), parameters.size()) << what;
    }
}

TEST_F (PresetManagerTest, FailedSaveChangesNothing)
{
    auto& presets = createManager();
    const auto existing = elsewhere.getChildFile ("Existing.sbrv");
    // A first good save gives a file whose bytes the cut-short save below must not change.
    presets.saveUserPreset (existing);
    const auto existingBytes = contentsOf (existing);
    presets.loadDefaultPreset();
    setAllAwayFromDefaults();
    const auto before = remembered();

    // A missing folder, a folder in the way of the file, and a write cut short on an existing file.
    presets.saveUserPreset (home.getChildFile ("missing").getChildFile ("Nowhere.sbrv"));
    EXPECT_EQ (remembered(), before);
    // The missing folder is not created for the save.
    EXPECT_FALSE (home.getChildFile ("missing").exists());

    const auto folderInTheWay = home.getChildFile ("Folder.sbrv");
    ASSERT_TRUE (folderInTheWay.createDirectory().wasOk());
    presets.saveUserPreset (folderInTheWay);
    EXPECT_EQ (remembered(), before);
    // The folder in the way is left as a folder.
    EXPECT_TRUE (folderInTheWay.isDirectory());

    {
        // 16 bytes is less than the saved tree, so this save fails part way through writing.
        const ScopedFileSizeLimit limit (16);
        presets.saveUserPreset (existing);
    }
    EXPECT_EQ (remembered(), before);
    EXPECT_EQ (contentsOf (existing), existingBytes);
    EXPECT_EQ (elsewhere.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1)
        << "the temporary file stayed behind";
}

TEST_F (PresetManagerTest, SavedPresetLoadsBackEveryValue)
{
    auto& presets = createManager();
    setAllAwayFromDefaults();
    const auto saved = values();
    const auto file = elsewhere.getChildFile ("Round Trip.sbrv");
    presets.saveUserPreset (file);

    presets.loadDefaultPreset();
    // Moving the folder before loading shows that the load sets the folder to the file's own.
    presets.presetFolder = defaultFolder;
    presets.loadUserPreset (file);

    const auto loaded = values();
    ASSERT_EQ (loaded.size(), saved.size());
    // Each value must come back exactly, not just within a tolerance.
    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ (loaded[i], saved[i]) << parameters[i]->paramID;

    EXPECT_EQ (remembered(), (Remembered { "Round Trip", -1, elsewhere }));
}

// Reading takes any well-formed text of the tree: one line as in the host state, other line ends,
// another order of the parameters, a root name and an extension in other letters.
TEST_F (PresetManagerTest, LoadAcceptsAnyFormOfTheTree)
{
    auto& presets = createManager();
    setAllAwayFromDefaults();
    const auto saved = values();
    const auto xml = processor->parameters.copyState().createXml();
    ASSERT_NE (xml, nullptr);

    // Copies the children in reverse order under a lower-case root.
    auto reversed = std::make_unique<juce::XmlElement> ("params");
    for (int i = xml->getNumChildElements(); --i >= 0;)
        reversed->addChildElement (new juce::XmlElement (*xml->getChildElement (i)));

    const std::pair<const char*, juce::String> files[] = {
        { "One Line.sbrv", xml->toString (juce::XmlElement::TextFormat().singleLine()) },
        { "Line Feeds.sbrv", xml->toString().replace ("\r\n", "\n") },
        { "Reversed.SBRV", reversed->toString() },
    };

    for (const auto& [fileName, text] : files)
    {
        presets.loadDefaultPreset();
        const auto file = elsewhere.getChildFile (fileName);
        writeText (file, text);

        presets.loadUserPreset (file);

        EXPECT_EQ (values(), saved) << fileName;
        // The name is the file's name without its extension, e.g. "Reversed" from "Reversed.SBRV".
        EXPECT_EQ (remembered(), (Remembered { file.getFileNameWithoutExtension(), -1, elsewhere }));
    }
}

// A root in other letters is read, but the tree keeps the processor's own type, as a host state does:
// what is saved afterwards, as host state or as a preset file, has the root "PARAMS" again.
TEST_F (PresetManagerTest, ARootInOtherLettersIsStoredUnderTheProcessorsOwnType)
{
    auto& presets = createManager();
    const auto file = elsewhere.getChildFile ("Lower.sbrv");
    writeText (file, "<params><PARAM id=\"" + mixID + "\" value=\"20\"/></params>");
    // The factory entry's root uses yet another casing.
    static const char factory[] = "<Params><PARAM id=\"output\" value=\"-6\"/></Params>";
    presets.factoryPresets.push_back ({ "Mixed Case", factory, (int) sizeof (factory) - 1 });

    // Checks both the state given to the host and a file saved afterwards.
    auto rootsAfter = [this, &presets] (const juce::String& name) {
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        const auto hostRoot = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());

        const auto saved = elsewhere.getChildFile ("Saved " + name + ".sbrv");
        presets.saveUserPreset (saved);
        const auto fileRoot = juce::parseXML (saved);

        EXPECT_EQ (processor->parameters.state.getType().toString(), "PARAMS") << name;
        ASSERT_NE (hostRoot, nullptr);
        ASSERT_NE (fileRoot, nullptr);
        EXPECT_EQ (hostRoot->getTagName(), "PARAMS") << name;
        EXPECT_EQ (fileRoot->getTagName(), "PARAMS") << name;
    };

    presets.loadUserPreset (file);
    EXPECT_FLOAT_EQ (processor->parameters.getRawParameterValue (mixID)->load(), 20.0f);
    rootsAfter ("user");

    presets.loadFactoryPreset (0);
    EXPECT_FLOAT_EQ (processor->parameters.getRawParameterValue (outputID)->load(), -6.0f);
    rootsAfter ("factory");
}

TEST_F (PresetManagerTest, PartialPresetReturnsTheRestToDefaults)
{
    // The last parameter is kept and the rest are checked, which needs at least one of each.
    if (parameters.size() < 2)
        GTEST_SKIP() << "needs at least two parameters";

    auto& presets = createManager();
    setAllAwayFromDefaults();
    auto& kept = *parameters.back();
    const auto keptValue = valueOf (kept);
    const auto file = elsewhere.getChildFile ("Partial.sbrv");
    // The file names only the last parameter, at the value it already has.
    writeText (file, "<PARAMS><PARAM id=\"" + kept.paramID + "\" value=\"" + juce::String (keptValue) + "\"/></PARAMS>");

    presets.loadUserPreset (file);

    EXPECT_FLOAT_EQ (valueOf (kept), keptValue);
    // Every other parameter, moved away before, must be back at its default.
    for (size_t i = 0; i + 1 < parameters.size(); ++i)
        EXPECT_EQ (valueOf (*parameters[i]), defaultOf (*parameters[i])) << parameters[i]->paramID;
    // A partial file still counts as a successful load and sets the name.
    EXPECT_EQ (presets.currentPresetName, "Partial");
}

TEST_F (PresetManagerTest, UnusableFilesChangeNothing)
{
    auto& presets = createManager();
    presets.saveUserPreset (elsewhere.getChildFile ("Good.sbrv"));
    const auto good = contentsOf (elsewhere.getChildFile ("Good.sbrv"));
    setAllAwayFromDefaults();
    const auto before = values();
    const auto rememberedBefore = remembered();
    // The ID of the first parameter, so the one-parameter cases name a parameter that exists.
    const auto firstId = parameters.empty() ? juce::String ("mix") : parameters.front()->paramID;

    struct Case
    {
        const char* what;
        const char* fileName;
        juce::String text;
    };

    const auto withValue = [&] (const juce::String& value) {
        return "<PARAMS><PARAM id=\"" + firstId + "\" value=\"" + value + "\"/></PARAMS>";
    };

    // Each case must leave both values and remembered state as they were; "cut short" drops the
    // last 20 characters of a good file, and "far too large" pads the root with 2,097,152 spaces.
    const Case cases[] = {
        { "foreign extension", "Good.xml", good },
        { "no extension", "Good", good },
        { "not XML", "Text.sbrv", "just some words" },
        { "empty", "Empty.sbrv", "" },
        { "cut short", "Cut.sbrv", good.dropLastCharacters (20) },
        { "foreign root", "Root.sbrv", "<PRESET><PARAM id=\"" + firstId + "\" value=\"1\"/></PRESET>" },
        { "foreign child", "Child.sbrv", "<PARAMS><SETTING id=\"" + firstId + "\" value=\"1\"/></PARAMS>" },
        { "text inside", "Words.sbrv", "<PARAMS>hello</PARAMS>" },
        { "instruction before text", "Loop.sbrv", "<PARAMS><?note?>hello</PARAMS>" },
        { "document type", "Type.sbrv", "<!DOCTYPE PARAMS [<!ENTITY v 2&v;\">]>" + withValue ("&v;") },
        { "cut-off reference", "Cut-off.sbrv", "<PARAMS><PARAM id=\"" + firstId + "\" value=\"&#x31" },
        { "no id", "NoId.sbrv", "<PARAMS><PARAM value=\"1\"/></PARAMS>" },
        { "no value", "NoValue.sbrv", "<PARAMS><PARAM id=\"" + firstId + "\"/></PARAMS>" },
        { "word value", "Word.sbrv", withValue ("loud") },
        { "empty value", "Blank.sbrv", withValue ("") },
        { "trailing junk", "Junk.sbrv", withValue ("1.5dB") },
        { "not a number", "NaN.sbrv", withValue ("nan") },
        { "infinite", "Inf.sbrv", withValue ("-inf") },
        { "far too large", "Huge.sbrv", "<PARAMS>" + juce::String::repeatedString (" ", 1 << 21) + "</PARAMS>" },
    };

    for (const auto& c : cases)
    {
        const auto file = elsewhere.getChildFile (c.fileName);
        writeText (file, c.text);

        presets.loadUserPreset (file);

        EXPECT_EQ (values(), before) << c.what;
        EXPECT_EQ (remembered(), rememberedBefore) << c.what;
    }

    // Paths that are not readable files: missing, a folder, a pipe that nobody writes to.
    const auto pipe = elsewhere.getChildFile ("Pipe.sbrv");
    // Creates a named pipe, readable and writable by the owner only, that no one writes to.
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    const auto folder = elsewhere.getChildFile ("Folder.sbrv");
    ASSERT_TRUE (folder.createDirectory().wasOk());

    // juce::File() has an empty path.
    for (const auto& file : { elsewhere.getChildFile ("Missing.sbrv"), folder, pipe, juce::File() })
    {
        presets.loadUserPreset (file);

        EXPECT_EQ (values(), before) << file.getFullPathName();
        EXPECT_EQ (remembered(), rememberedBefore) << file.getFullPathName();
    }
}
