#include "support/JuceTestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace subrava::test
{
namespace
{
// JUCE's singletons must go before the process's static objects do, so the initialiser lives in a
// test environment, which the test runner tears down right after the last test.
class JuceEnvironment : public ::testing::Environment
{
public:
    void start()
    {
        if (initialiser == nullptr)
            initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override { initialiser.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};
} // namespace

void ensureJuceInitialised()
{
    static auto* environment = static_cast<JuceEnvironment*> (::testing::AddGlobalTestEnvironment (new JuceEnvironment()));
    environment->start();
}

juce::File createUniqueTemporaryFolder (const juce::String& prefix)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile (prefix + "-" + juce::Uuid().toString());
    return folder.createDirectory().wasOk() ? folder : juce::File();
}
} // namespace subrava::test
