#include "platform/ProgramFolders.h"

#include "support/LoadedModules.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// Whether the process holds the library now; asks the loader without loading it.
bool libraryLoaded(const char* name)
{
    void* held = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
    if (held)
        dlclose(held);
    return held != nullptr;
}

const char* const Pixman = "libpixman-1.so.0";

// Nothing frees a kept library: once a test of this program kept pixman, the later ones in the same process
// find it loaded before they start (ctest runs each test in a process of its own).
bool keptByAnEarlierTest = false;

class KeptLibraries : public testing::TestWithParam<const char*> { };

} // namespace

// pixman cannot be unloaded without losing the table it builds when it loads, one table for each engine
// operation after the first; the module's other libraries still leave with it.
TEST_P(KeptLibraries, AFreedEngineModuleLeavesPixmanLoaded)
{
    ASSERT_TRUE(keptByAnEarlierTest || !libraryLoaded(Pixman)) << "the test program brought pixman itself";
    const QString path = ProgramFolders::modulePath(QString::fromLatin1(GetParam()));
    ASSERT_GT(TestSupport::objectsOneLoadBrings(path), 10u);
    EXPECT_TRUE(libraryLoaded(Pixman));
    keptByAnEarlierTest = libraryLoaded(Pixman);
    EXPECT_GT(TestSupport::objectsOneLoadBrings(path), 10u);
}

INSTANTIATE_TEST_SUITE_P(EngineModules, KeptLibraries, testing::Values("AVEncoder", "koCoreHD", "koplayer"));
