// Loads arbitrary bytes as a user preset file.

#include "FuzzedProcessor.h"

#include "processor/PresetManager.h"

#include <cstdlib>
#include <memory>

namespace
{
// The preset manager creates its folder in the user's documents; HOME points at a scratch folder for
// the session so that fuzzing leaves the real one alone.
struct PresetSession
{
    PresetSession()
    {
        char pattern[] = "/tmp/subrava-preset-fuzz-XXXXXX";

        if (::mkdtemp (pattern) == nullptr)
            std::abort();

        home = juce::File (pattern);
        ::setenv ("HOME", pattern, 1);
        ::unsetenv ("XDG_CONFIG_HOME");
        std::atexit ([] { removeHome(); });

        manager = std::make_unique<PresetManager> (subrava::fuzz::fuzzedProcessor());
        presetFile = home.getChildFile ("input.sbrv");
    }

    static void removeHome();

    juce::File home;
    juce::File presetFile;
    std::unique_ptr<PresetManager> manager;
};

PresetSession& presetSession()
{
    static auto* instance = new PresetSession();
    return *instance;
}

void PresetSession::removeHome() { presetSession().home.deleteRecursively(); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& session = presetSession();
    subrava::fuzz::restoreBaseline();

    if (! session.presetFile.replaceWithData (data, size))
        std::abort();

    session.manager->loadUserPreset (session.presetFile);
    subrava::fuzz::checkEngine();
    return 0;
}
