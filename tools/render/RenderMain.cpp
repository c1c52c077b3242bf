#include "processor/PluginProcessor.h"

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;
    QMSubravaBassBoosterAudioProcessor p;
    std::printf ("%s\n", p.getName().toRawUTF8());
    return 0;
}
