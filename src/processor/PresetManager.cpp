#include "processor/PresetManager.h"

#include "processor/HostState.h"
#include "processor/PluginProcessor.h"

#include <filesystem>

namespace
{
// A preset is a few kilobytes; anything far larger is not one, and is not read into memory.
constexpr juce::int64 maxPresetFileBytes = 1 << 20;

constexpr int writeBufferBytes = 16384;

// The parameter tree of a preset: a root of the state's type, holding nothing but "PARAM"
// elements, each naming a parameter and giving it a number. A tree that lacks some parameters is
// valid: those return to their defaults.
bool isParameterTree (const juce::XmlElement& xml, const juce::String& stateType)
{
    if (! xml.getTagName().equalsIgnoreCase (stateType))
        return false;

    for (auto* child : xml.getChildIterator())
    {
        if (! child->hasTagName ("PARAM")
            || child->getStringAttribute ("id").isEmpty()
            || ! child->hasAttribute ("value")
            || ! subrava::isFiniteNumber (child->getStringAttribute ("value")))
            return false;
    }

    return true;
}

// Only a regular file is opened: a pipe or device chosen by mistake could block the message
// thread or never end.
std::unique_ptr<juce::XmlElement> readXmlFile (const juce::File& file)
{
    std::error_code error;
    const std::filesystem::path path (file.getFullPathName().toStdString());

    if (! std::filesystem::is_regular_file (path, error))
        return {};

    juce::FileInputStream input (file);

    if (! input.openedOk() || input.getTotalLength() > maxPresetFileBytes)
        return {};

    return subrava::parseUntrustedXml (input.readEntireStreamAsString());
}

// Writes the XML in JUCE's default text form to a temporary file beside `target`, then moves it
// over `target`; the temporary file is gone afterwards whatever happened.
bool writeXmlThroughTemporaryFile (const juce::XmlElement& xml, const juce::File& target)
{
    if (target.isDirectory())
        return false;

    juce::TemporaryFile temporary (target);

    {
        juce::FileOutputStream output (temporary.getFile(), writeBufferBytes);

        if (! output.openedOk())
            return false;

        xml.writeTo (output);
        output.flush();

        // A short write leaves the stream's status untouched, so the length on disk is checked too.
        if (output.getStatus().failed() || temporary.getFile().getSize() != output.getPosition())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace

PresetManager::PresetManager (QMSubravaBassBoosterAudioProcessor& processorToUse)
    : processor (&processorToUse),
      presetFolder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile (presetFolderName))
{
    // A folder that cannot be created only means the file choosers start elsewhere.
    if (! presetFolder.exists())
        presetFolder.createDirectory();
}

void PresetManager::loadDefaultPreset()
{
    for (auto* parameter : processor->getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            ranged->setValueNotifyingHost (ranged->getDefaultValue());

    currentPresetName = "Default";
    currentPresetIndex = -1;
}

void PresetManager::loadFactoryPreset (int index)
{
    if (! juce::isPositiveAndBelow (index, (int) factoryPresets.size()))
        return;

    const auto& preset = factoryPresets[(size_t) index];

    if (preset.data == nullptr || preset.size <= 0)
        return;

    const auto xml = subrava::parseUntrustedXml (juce::String::createStringFromData (preset.data, preset.size));

    if (xml != nullptr && applyPreset (*xml))
    {
        currentPresetName = preset.name;
        currentPresetIndex = index;
    }
}

void PresetManager::saveUserPreset (const juce::File& file)
{
    if (file == juce::File())
        return;

    const auto target = withPresetExtension (file);
    const auto xml = processor->parameters.copyState().createXml();

    if (xml == nullptr || ! writeXmlThroughTemporaryFile (*xml, target))
        return;

    currentPresetName = target.getFileNameWithoutExtension();
    currentPresetIndex = -1;
    presetFolder = target.getParentDirectory();
}

void PresetManager::loadUserPreset (const juce::File& file)
{
    if (! file.hasFileExtension (presetFileExtension))
        return;

    const auto xml = readXmlFile (file);

    if (xml == nullptr || ! applyPreset (*xml))
        return;

    currentPresetName = file.getFileNameWithoutExtension();
    currentPresetIndex = -1;
    presetFolder = file.getParentDirectory();
}

bool PresetManager::canLoadUserPreset (const juce::File& file) const
{
    if (! file.hasFileExtension (presetFileExtension))
        return false;

    const auto xml = readXmlFile (file);
    return xml != nullptr && isPresetTree (*xml);
}

juce::File PresetManager::withPresetExtension (const juce::File& file)
{
    if (file == juce::File() || file.getFileName().endsWithIgnoreCase (presetFileExtension))
        return file;

    return file.getSiblingFile (file.getFileName() + presetFileExtension);
}

bool PresetManager::isPresetTree (const juce::XmlElement& xml) const
{
    return isParameterTree (xml, processor->parameters.state.getType().toString());
}

bool PresetManager::applyPreset (const juce::XmlElement& xml)
{
    auto& tree = processor->parameters;

    if (! isPresetTree (xml))
        return false;

    // Stored under the processor's own type whatever the file's letters, so that later states and
    // presets are written as the processor's.
    tree.replaceState (subrava::parameterTreeFromXml (xml, tree.state.getType()));

    // The tree reports only the values that changed; a host that had moved a parameter within its
    // step, or shows a stale value, learns the loaded one as after a restore of its own.
    subrava::reportRestoredValuesToHost (*processor);
    return true;
}
