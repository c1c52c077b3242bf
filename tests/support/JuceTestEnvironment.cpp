#include "support/JuceTestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <mutex>

namespace subrava::test
{
namespace
{
std::mutex initialiserMutex;
std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;

// JUCE is shut down after the last test, while its own function-local statics (the list of objects
// deleted at shutdown among them) still exist; a static initialiser would be destroyed after them.
class JuceShutdown : public ::testing::Environment
{
public:
    void TearDown() override
    {
        const std::lock_guard<std::mutex> lock (initialiserMutex);
        initialiser.reset();
    }
};

[[maybe_unused]] auto* const shutdownEnvironment = ::testing::AddGlobalTestEnvironment (new JuceShutdown());
} // namespace

void ensureJuceInitialised()
{
    const std::lock_guard<std::mutex> lock (initialiserMutex);

    if (initialiser == nullptr)
        initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
}
} // namespace subrava::test
