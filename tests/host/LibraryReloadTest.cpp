// A host that scans plug-ins loads each binary, asks it what it holds and unloads it again, often many
// times in one process. The built VST3 and LV2 binaries must really leave the process when closed (a
// GNU unique symbol, for one, keeps a library loaded for good) and load and answer again afterwards.

#include <pluginterfaces/base/ipluginbase.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include <dlfcn.h>

namespace
{
struct LV2DescriptorStart
{
    const char* uri;
};

using GetFactory = Steinberg::IPluginFactory* (*) ();
using ModuleEntry = bool (*) (void*);
using ModuleExit = bool (*)();
using GetLv2Descriptor = const LV2DescriptorStart* (*) (uint32_t);

bool isLoaded (const char* binary)
{
    auto* handle = ::dlopen (binary, RTLD_NOW | RTLD_NOLOAD);

    if (handle == nullptr)
        return false;

    ::dlclose (handle);
    return true;
}

// A VST3 host's scan: the module's entry, its factory's classes, the module's exit.
void scanVst3 (void* handle)
{
    auto entry = reinterpret_cast<ModuleEntry> (::dlsym (handle, "ModuleEntry"));
    auto exit = reinterpret_cast<ModuleExit> (::dlsym (handle, "ModuleExit"));
    auto getFactory = reinterpret_cast<GetFactory> (::dlsym (handle, "GetPluginFactory"));
    ASSERT_TRUE (entry != nullptr && exit != nullptr && getFactory != nullptr);

    ASSERT_TRUE (entry (handle));
    auto* factory = getFactory();
    ASSERT_NE (factory, nullptr);
    EXPECT_GE (factory->countClasses(), 1);

    Steinberg::PClassInfo info {};
    ASSERT_EQ (factory->getClassInfo (0, &info), Steinberg::kResultOk);
    EXPECT_STREQ (info.name, "QM Subrava Bass Booster");
    factory->release();
    EXPECT_TRUE (exit());
}

// An LV2 host's look at the plug-in's and the UI's descriptors.
void scanLv2 (void* handle)
{
    auto getDescriptor = reinterpret_cast<GetLv2Descriptor> (::dlsym (handle, "lv2_descriptor"));
    auto getUiDescriptor = reinterpret_cast<GetLv2Descriptor> (::dlsym (handle, "lv2ui_descriptor"));
    ASSERT_TRUE (getDescriptor != nullptr && getUiDescriptor != nullptr);

    const auto* descriptor = getDescriptor (0);
    ASSERT_NE (descriptor, nullptr);
    EXPECT_STREQ (descriptor->uri, SUBRAVA_LV2_URI);
    EXPECT_EQ (getDescriptor (1), nullptr);
    EXPECT_NE (getUiDescriptor (0), nullptr);
}

struct Case
{
    const char* name;
    const char* binary;
    void (*scan) (void*);
};

void PrintTo (const Case& format, std::ostream* stream)
{
    *stream << format.name;
}

class LibraryReloadTest : public ::testing::TestWithParam<Case>
{
};

TEST_P (LibraryReloadTest, UnloadsCompletelyAndLoadsAgain)
{
    const auto& binary = GetParam().binary;
    ASSERT_FALSE (isLoaded (binary));

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        auto* handle = ::dlopen (binary, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (handle, nullptr) << ::dlerror();

        GetParam().scan (handle);

        ASSERT_EQ (::dlclose (handle), 0) << ::dlerror();
        ASSERT_FALSE (isLoaded (binary)) << "still loaded after dlclose";
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, LibraryReloadTest,
                          ::testing::Values (Case { "VST3", SUBRAVA_VST3_BINARY, scanVst3 }, Case { "LV2", SUBRAVA_LV2_BINARY, scanLv2 }),
                          [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });
} // namespace
