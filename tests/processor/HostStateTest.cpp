/*
 * Tests the plug-in's saved state: the block getStateInformation writes, how setStateInformation
 * restores it, and parseUntrustedXml's gate on incoming text. Helpers build blocks by hand, read
 * them back and snapshot every parameter, so most tests compare whole states or whole value maps
 * rather than single fields. A block is an eight-byte header (a magic word and a little-endian
 * text length), then UTF-8 text, then one zero byte. Restores are checked both in the parameter
 * tree and in the engine's atomics such as mixAmount, and unusable blocks must leave the saved
 * state unchanged byte for byte.
 */
#include <gtest/gtest.h>

#include "processor/HostState.h"
#include "processor/Parameters.h"
#include "support/ProcessorHarness.h"

#include <map>

using namespace subrava::test;

namespace
{
using Values = std::map<juce::String, float>;

// Returns what a host would save at this moment; tests compare these blocks byte for byte, so
// equal states must serialise identically.
juce::MemoryBlock stateOf (ProcessorHarness& h)
{
    juce::MemoryBlock block;
    h->getStateInformation (block);
    return block;
}

// Skips the 8-byte header and drops the trailing zero, so a 100-byte block yields 91 bytes of
// text; it needs a block of at least 9 bytes.
juce::String textOf (const juce::MemoryBlock& block)
{
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
}

// A state block around `text`, with the length field, magic number and size overridable.
juce::MemoryBlock makeBlock (const juce::String& text, juce::int64 lengthField = -1,
                             juce::uint32 magic = 0x21324356)
{
    // n counts UTF-8 bytes, not characters, because both the length field and the write measure
    // bytes.
    const auto utf8 = text.toRawUTF8();
    const auto n = (juce::uint32) text.getNumBytesAsUTF8();
    juce::MemoryOutputStream out;
    // writeInt writes little-endian, so the magic's lowest byte comes first in the block.
    out.writeInt ((int) magic);
    // A negative lengthField means the real text length; any other value is written as given, so a
    // test can claim 0, more than the text holds, or 0xfffffff0, which is negative when read as a
    // signed 32-bit int.
    out.writeInt ((int) (lengthField < 0 ? n : (juce::uint32) lengthField));
    out.write (utf8, n);
    // The terminating zero belongs to the format but is not counted in the length field.
    out.writeByte (0);
    return out.getMemoryBlock();
}

void restore (ProcessorHarness& h, const juce::MemoryBlock& block)
{
    h->setStateInformation (block.getData(), (int) block.getSize());
}

// Keyed by parameter id, so two snapshots compare as a whole and a mismatch prints both maps.
Values valuesOf (ProcessorHarness& h)
{
    Values values;

    for (const auto& id : allParameterIDs())
        values[id] = h.get (id);

    return values;
}

// Converts the normalised default back into the parameter's own units, the units h.get reports in.
float defaultOf (ProcessorHarness& h, const juce::String& id)
{
    auto* parameter = h->parameters.getParameter (id);
    return parameter->convertFrom0to1 (parameter->getDefaultValue());
}

// Every parameter somewhere in its range, away from its default.
void scatterParameters (ProcessorHarness& h, juce::int64 seed)
{
    // The same seed always gives the same values; each normalised value lands in [0.1, 0.9), so
    // none sits on a range end. Oversampling and bypass are left out, and tests that need them set
    // them explicitly.
    juce::Random random (seed);

    for (const auto& id : allParameterIDs())
        if (id != oversampleID && id != bypassID)
            h->parameters.getParameter (id)->setValueNotifyingHost (0.1f + 0.8f * random.nextFloat());
}

// The declaration as it appears in the saved text: followed by one space and no line break.
const juce::String declaration { "<?xml version=\"1.0\" encoding=\"UTF-8\"?> " };

// What reaches a plug-in wrapper (every value reported to the host) and what reaches the processor's
// parameter routing, by parameter.
struct ReportCounter : juce::AudioProcessorListener, juce::AudioProcessorValueTreeState::Listener
{
    // Keeps only the last value per parameter index, so the map's size counts distinct parameters
    // reported, not reports.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { reported[index] = value; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    // Records each id as it arrives, duplicates included, so a test can require exactly one routed
    // change.
    void parameterChanged (const juce::String& id, float) override { routed.add (id); }

    std::map<int, float> reported;
    juce::StringArray routed;
};
} // namespace

TEST (HostState, TheBlockIsJucesBinaryXmlOfTheParameterTree)
{
    ProcessorHarness h;
    const auto block = stateOf (h);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());

    // At least the header plus the terminating zero, so the byte reads below stay inside the
    // block.
    ASSERT_GT (block.getSize(), 9u);
    // The default magic of makeBlock in the little-endian order writeInt produces.
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    // The length field counts the text only: the block minus the eight header bytes and the final
    // zero.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = textOf (block);
    EXPECT_TRUE (text.startsWith (declaration + "<PARAMS><PARAM id=\"")) << text.substring (0, 80);
    EXPECT_TRUE (text.endsWith ("/></PARAMS>"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    // One empty element per parameter, id before value, in the byte order of the keys.
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumAttributes(), 0);
    // One element per parameter; a block carrying one unknown key re-saves with 163.
    EXPECT_EQ (xml->getNumChildElements(), 162);
    juce::String previous;

    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        ASSERT_EQ (child->getNumAttributes(), 2);
        EXPECT_EQ (child->getAttributeName (0), "id");
        EXPECT_EQ (child->getAttributeName (1), "value");
        const auto id = child->getStringAttribute ("id");
        // Strictly increasing ids also rule out duplicates.
        EXPECT_LT (previous.compare (id), 0) << previous << " before " << id;
        previous = id;
    }

    // analog directly before balanceIn pins the key order and shows that a zero value is written
    // as 0.0.
    EXPECT_TRUE (text.contains ("<PARAM id=\"analog\" value=\"0.0\"/><PARAM id=\"balanceIn\" value=\"0.0\"/>"));
}

TEST (HostState, ABlockRestoresEveryValueInAnotherInstance)
{
    ProcessorHarness source;
    scatterParameters (source, 21);
    // Set explicitly because scatterParameters leaves the oversampling choice alone.
    source.set (oversampleID, 2.0f);
    const auto block = stateOf (source);

    ProcessorHarness target;
    // Prepared before the restore, so the new oversampling order must reach an engine that is
    // already running.
    target.prepare (48000.0, 512);
    restore (target, block);

    EXPECT_EQ (valuesOf (target), valuesOf (source));
    // Saving again gives the same bytes: the restore neither loses nor adds anything.
    EXPECT_EQ (stateOf (target), block);

    // The engine follows, the oversampling change included.
    EXPECT_FLOAT_EQ (target->mixAmount.load(), source.get (mixID) / 100.0f);
    EXPECT_EQ (target->oversampleIndex.load(), 2);
    EXPECT_EQ (target->signalPath.oversamplingOrder, 2);
    // The rebuild the restore started has finished and processing is resumed by the time
    // setStateInformation returns.
    EXPECT_FALSE (target->isSuspended());
}

TEST (HostState, UnusableBlocksChangeNothing)
{
    ProcessorHarness h;
    h.prepare (48000.0, 512);
    h.set (mixID, 30.0f);
    // Every unusable block below must leave exactly this state, so it is saved once and compared
    // after each.
    const auto before = stateOf (h);

    const auto good = makeBlock ("<PARAMS><PARAM id=\"mix\" value=\"80\"/></PARAMS>");
    std::vector<std::pair<juce::String, juce::MemoryBlock>> blocks;

    // Each prefix from 0 to 8 bytes ends before any text.
    for (size_t size = 0; size <= 8; ++size)
        blocks.emplace_back ("first " + juce::String (size) + " bytes", juce::MemoryBlock (good.getData(), size));

    blocks.emplace_back ("wrong magic", makeBlock ("<PARAMS><PARAM id=\"mix\" value=\"80\"/></PARAMS>", -1, 0x21324357));
    blocks.emplace_back ("length 0", makeBlock ("<PARAMS><PARAM id=\"mix\" value=\"80\"/></PARAMS>", 0));
    blocks.emplace_back ("negative length", makeBlock ("<PARAMS><PARAM id=\"mix\" value=\"80\"/></PARAMS>", 0xfffffff0));
    blocks.emplace_back ("no root", makeBlock ("just some text"));
    blocks.emplace_back ("empty text", makeBlock (""));
    blocks.emplace_back ("cut short", makeBlock ("<PARAMS><PARAM id=\"mix\" value=\"80\"/>"));
    blocks.emplace_back ("foreign root", makeBlock ("<OTHER><PARAM id=\"mix\" value=\"80\"/></OTHER>"));
    // A root that merely starts with PARAMS must not match.
    blocks.emplace_back ("longer root name", makeBlock ("<PARAMSX><PARAM id=\"mix\" value=\"80\"/></PARAMSX>"));
    // JUCE's reader alone never returns from the first, overflows its stack on the second and reads
    // past the end of the text on the last.
    blocks.emplace_back ("text after an instruction", makeBlock ("<PARAMS><PARAM id=\"mix\" value=\"80\"/><?x?>y</PARAMS>"));
    blocks.emplace_back ("self-referring entity",
                         makeBlock ("<!DOCTYPE PARAMS [<!ENTITY a 2&a;\">]><PARAMS><PARAM id=\"mix\" value=\"&a;\"/></PARAMS>"));
    blocks.emplace_back ("instruction after the declaration", makeBlock (declaration + "<?x?><PARAMS><PARAM id=\"mix\" value=\"80\"/></PARAMS>"));
    blocks.emplace_back ("cut-off reference", makeBlock ("<PARAMS><PARAM id=\"mix\" value=\"&#x38"));

    for (const auto& [name, block] : blocks)
    {
        restore (h, block);
        EXPECT_EQ (stateOf (h), before) << name;
        // mixAmount staying at 0.3 shows the engine was untouched too, not only the saved
        // parameters.
        EXPECT_FLOAT_EQ (h->mixAmount.load(), 0.3f) << name;
    }

    // A null pointer with size zero is one more unusable block.
    h->setStateInformation (nullptr, 0);
    EXPECT_EQ (stateOf (h), before);
}

// Text that JUCE's own reader hangs on, overflows its stack on or reads past the end of is refused
// before it gets there; what JUCE writes, and the forms around it a person might write, still read.
TEST (HostState, UntrustedXmlIsRefusedWhereJucesReaderWouldFail)
{
    // Each text is paired with whether parseUntrustedXml returns a tree. Refused: processing
    // instructions after the prolog, unterminated input, any DOCTYPE, and empty, unterminated or
    // bare references. Accepted: blanks before the declaration, comments, the five named entities
    // and numeric references with either case of x.
    const std::pair<const char*, bool> cases[] = {
        { "<a><?p?>x</a>", false },
        { "<?xml version=\"1.0\"?><a/><?p?>", false },
        { "<?xml version=\"1.0\"", false },
        { "<!DOCTYPE a [<!ENTITY e 2&e;\">]><a>&e;</a>", false },
        { "<!doctype a><a/>", false },
        { "<a b=\"&#x38", false },
        { "<a b=\"&#x;\"/>", false },
        { "<a b=\"&#;\"/>", false },
        { "<a b=\"&;\"/>", false },
        { "<a>&amp</a>", false },
        { "<a>fish & chips</a>", false },
        { "<a/>", true },
        { " \r\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<a b=\"1\"/>", true },
        { "<!-- note --><a><!-- note --></a>", true },
        { "<a b=\"&amp;&lt;&gt;&quot;&apos;&#56;&#x6D;&#X6d;\">&amp;</a>", true },
    };

    for (const auto& [text, read] : cases)
        EXPECT_EQ (subrava::parseUntrustedXml (text) != nullptr, read) << text;
}

TEST (HostState, AcceptedVariationsOfTheBlock)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
    };

    const juce::String text ("<PARAMS><PARAM id=\"mix\" value=\"80\"/></PARAMS>");
    // Root matching ignores case but not length, and a length field beyond the text still reads.
    const Case cases[] = {
        { "lower-case root", makeBlock ("<params><PARAM id=\"mix\" value=\"80\"/></params>") },
        { "declaration first", makeBlock (declaration + text) },
        { "length beyond the bytes", makeBlock (text, text.getNumBytesAsUTF8() + 1000) },
        { "blanks before the declaration", makeBlock ("\r\n " + declaration + text) },
        { "character references", makeBlock ("<PARAMS><PARAM id=\"&#x6D;ix\" value=\"&#56;0\"/></PARAMS>") },
    };

    for (const auto& c : cases)
    {
        ProcessorHarness h;
        restore (h, c.block);
        EXPECT_EQ (h.get (mixID), 80.0f) << c.name;
        EXPECT_FLOAT_EQ (h->mixAmount.load(), 0.8f) << c.name;
        // Whatever form came in, saving writes the form with the declaration and an upper-case
        // PARAMS root.
        EXPECT_TRUE (textOf (stateOf (h)).startsWith (declaration + "<PARAMS>")) << c.name;
    }
}

TEST (HostState, MissingParametersReturnToTheirDefaults)
{
    ProcessorHarness h;
    scatterParameters (h, 5);
    // A block naming only mix resets every other parameter to its default instead of keeping its
    // scattered value.
    restore (h, makeBlock ("<PARAMS><PARAM id=\"mix\" value=\"50\"/></PARAMS>"));

    for (const auto& id : allParameterIDs())
        EXPECT_EQ (h.get (id), id == mixID ? 50.0f : defaultOf (h, id)) << id;

    EXPECT_FLOAT_EQ (h->mixAmount.load(), 0.5f);
    // The engine's input gain follows the reset, to the input parameter's default of 0 dB.
    EXPECT_EQ (h->inputGainDb.load(), 0.0f);
}

TEST (HostState, OutOfRangeValuesAreLimitedAndUnknownKeysKept)
{
    ProcessorHarness h;
    restore (h, makeBlock ("<PARAMS><PARAM id=\"futureKnob\" value=\"3.5\"/><PARAM id=\"input\" value=\"40\"/>"
                           "<PARAM id=\"output\" value=\"-99\"/></PARAMS>"));

    // 40 is limited to the input range's top, 24; -99 to the output range's bottom, -24.
    EXPECT_EQ (h.get (inputID), 24.0f);
    EXPECT_EQ (h.get (outputID), -24.0f);
    EXPECT_EQ (h->inputGainDb.load(), 24.0f);

    const auto text = textOf (stateOf (h));
    // An id no parameter has is written back with its value as read, making 163 elements.
    EXPECT_TRUE (text.contains ("<PARAM id=\"futureKnob\" value=\"3.5\"/>")) << text.substring (0, 200);
    EXPECT_EQ (juce::parseXML (text)->getNumChildElements(), 163);
}

TEST (HostState, ValuesThatAreNotFiniteNumbersCountAsMissing)
{
    // None of these is a finite number: 1e999 overflows a double to infinity, and the empty text
    // holds no number at all.
    for (const char* bad : { "nan", "NaN", "inf", "-inf", "Infinity", "1e999", "abc", "" })
    {
        ProcessorHarness h;
        h.prepare (48000.0, 512);
        h.set (inputID, 10.0f);
        h.set (limitThrsID, -3.0f);

        restore (h, makeBlock (juce::String ("<PARAMS><PARAM id=\"input\" value=\"") + bad
                               + "\"/><PARAM id=\"limitThrs\" value=\"" + bad
                               + "\"/><PARAM id=\"mix\" value=\"60\"/></PARAMS>"));

        SCOPED_TRACE (bad);
        EXPECT_EQ (h.get (inputID), defaultOf (h, inputID));
        EXPECT_EQ (h.get (limitThrsID), defaultOf (h, limitThrsID));
        EXPECT_EQ (h->inputGainDb.load(), defaultOf (h, inputID));
        // The limit module's threshold atomic gets the default too.
        EXPECT_EQ (h->limitModule.threshold.load(), defaultOf (h, limitThrsID));
        // mix, valid in the same block, is still taken: one bad value does not reject the whole
        // block.
        EXPECT_FLOAT_EQ (h->mixAmount.load(), 0.6f);

        const auto text = textOf (stateOf (h)).toLowerCase();
        // The bad text is not echoed back when saving.
        EXPECT_FALSE (text.contains ("nan") || text.contains ("inf") || text.contains ("abc")) << text;
    }
}

TEST (HostState, ARestoreBeforePreparationIsTakenUpByThePreparation)
{
    ProcessorHarness source;
    source.set (oversampleID, 2.0f);
    source.set (mixID, 40.0f);

    ProcessorHarness h;
    // Restoring before preparation already updates mixAmount; the oversampling choice is applied
    // by prepare.
    restore (h, stateOf (source));
    EXPECT_FLOAT_EQ (h->mixAmount.load(), 0.4f);

    h.prepare (48000.0, 512);
    EXPECT_EQ (h->signalPath.oversamplingOrder, 2);
    EXPECT_EQ (h->oversampleIndex.load(), 2);

    auto block = noise (2, 512, 0.5f, 1);
    h.process (block);
    // The first block after such a preparation comes out finite.
    EXPECT_TRUE (allFinite (block));
}

// A host may have moved an on/off or choice parameter within its step, which leaves the step unchanged:
// the restore still reports every parameter's exact value to the host (on/off ones back on their step),
// while the processor hears only of the value that changed. Every parameter has been set once before:
// JUCE's parameter tree hands the first report of a parameter to the processor even when its value is
// unchanged.
TEST (HostState, ARestoreReportsEveryValueToTheHostAndOnlyChangesToTheProcessor)
{
    ProcessorHarness h;
    h.prepare (48000.0, 512);
    scatterParameters (h, 3);
    // Set here because scatterParameters skips them, so every parameter has had its first report
    // before counting starts.
    h.set (oversampleID, 1.0f);
    h.set (bypassID, 1.0f);

    auto& processor = h.processor();
    auto* phase = processor.parameters.getParameter (phaseID);
    auto* octave = processor.parameters.getParameter (bassStackOctID);
    phase->setValueNotifyingHost (1.0f);
    octave->setValueNotifyingHost (0.5f);
    const auto saved = stateOf (h);

    phase->setValueNotifyingHost (0.7f);  // still on
    octave->setValueNotifyingHost (0.4f); // still the second choice
    // The only real change, so wobblerRate must be the one id routed to the processor.
    h.set (wobblerRateID, 7.5f);

    ReportCounter counter;
    // Attached after the changes and before the restore, so only the restore's reports are
    // counted.
    processor.addListener (&counter);
    for (const auto& id : allParameterIDs())
        processor.parameters.addParameterListener (id, &counter);

    restore (h, saved);

    processor.removeListener (&counter);
    for (const auto& id : allParameterIDs())
        processor.parameters.removeParameterListener (id, &counter);

    // The on/off phase is back exactly on its step, and octave back on its stored value.
    EXPECT_EQ (phase->getValue(), 1.0f);
    EXPECT_EQ (octave->getValue(), 0.5f);
    // Every parameter was reported, since reported holds one entry per index.
    EXPECT_EQ (counter.reported.size(), (size_t) processor.getParameters().size());

    for (const auto& [index, value] : counter.reported)
        EXPECT_EQ (value, processor.getParameters()[index]->getValue()) << processor.getParameters()[index]->getName (64);

    // phase and octave moved only within their step, so their steps did not change and neither is
    // routed.
    EXPECT_EQ (counter.routed, juce::StringArray (wobblerRateID));
    EXPECT_EQ (stateOf (h), saved);
}
