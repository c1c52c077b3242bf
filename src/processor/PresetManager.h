#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class QMSubravaBassBoosterAudioProcessor;

// The presets of the editor's preset bar: the default preset, the factory presets held in memory and
// the user's preset files. It remembers what was loaded or saved last and where the file choosers
// should start. The editor owns it and reads the public members directly.
//
// Message thread only. Loading changes the parameters with host notification, so the engine follows
// through the processor's parameter listener.
class PresetManager
{
public:
    struct FactoryPreset
    {
        juce::String name;
        const char* data = nullptr; // XML text of a "PARAMS" tree, not owned
        int size = 0;               // length of that text in bytes
    };

    static constexpr const char* presetFileExtension = ".sbrv";
    static constexpr const char* presetFolderName = "QM Subrava Presets";

    // Makes sure the user preset folder exists.
    explicit PresetManager (QMSubravaBassBoosterAudioProcessor& processorToUse);

    void loadDefaultPreset();

    // Ignores an index outside the list and a preset that is not a valid parameter tree.
    void loadFactoryPreset (int index);

    // Writes the current parameters to `file`, with ".sbrv" appended unless its name already ends in
    // it. The file is written next to its destination and then moved into place, so a save that fails
    // changes neither an existing file nor this manager.
    void saveUserPreset (const juce::File& file);

    // Loads a ".sbrv" file; anything else, and anything that is not a valid parameter tree, is
    // ignored without a change. The host hears every parameter's value afterwards, changed or not.
    void loadUserPreset (const juce::File& file);

    // Whether loadUserPreset would take `file`: a regular ".sbrv" file of at most 1 MiB holding a
    // parameter tree with finite values.
    bool canLoadUserPreset (const juce::File& file) const;

    // `file` with ".sbrv" appended unless its name already ends in it (in any letters). A name is kept
    // whole: "Bass v1.2" becomes "Bass v1.2.sbrv", not "Bass v1.sbrv".
    static juce::File withPresetExtension (const juce::File& file);

    QMSubravaBassBoosterAudioProcessor* processor;
    juce::String currentPresetName { "Default" };
    int currentPresetIndex = -1; // into factoryPresets; -1 for the default preset or a user preset
    juce::File presetFolder;
    std::vector<FactoryPreset> factoryPresets;

private:
    bool isPresetTree (const juce::XmlElement& xml) const;
    bool applyPreset (const juce::XmlElement& xml);

    JUCE_DECLARE_NON_COPYABLE (PresetManager)
};
