#include "support/JuceTestEnvironment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace subrava::test
{
void ensureJuceInitialised()
{
    static juce::ScopedJuceInitialiser_GUI initialiser;
}
} // namespace subrava::test
