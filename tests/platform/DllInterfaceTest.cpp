/*
 * Checks that a TDllInterface owns at most one loaded module: Unload, another load or the end of
 * its scope frees it, while Abandon gives it up without freeing. The tests compare what the object
 * reports with whether the module is really in the process. Each has to leave its modules
 * unloaded, since the others start from that state.
 */
#include "platform/DllInterface.h"
#include "platform/ProgramFolders.h"

#include "support/LoadedModules.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestSupport::programModuleLoaded;

namespace {

const QString Stem = QStringLiteral("Discid");

} // namespace

TEST(DllInterface, HoldsOneLoadUntilUnloadOrItsEnd)
{
    ASSERT_FALSE(programModuleLoaded(Stem));
    {
        TDllInterface module;
        EXPECT_FALSE(module.Loaded());
        ASSERT_TRUE(module.LoadProgramModule(Stem));
        EXPECT_TRUE(module.Loaded());
        EXPECT_TRUE(programModuleLoaded(Stem));
        EXPECT_NE(ModuleLoader::symbol(module.Handle(), "GetDvdDiscId"), nullptr);
        module.Unload();
        EXPECT_FALSE(module.Loaded());
        EXPECT_EQ(module.Handle(), nullptr);
        EXPECT_FALSE(programModuleLoaded(Stem));
        // Unloading an empty object must do no harm and leave it fit for the next Load.
        module.Unload();
        // Loaded again and left so, to let the destructor do the freeing that is checked after the
        // scope.
        ASSERT_TRUE(module.Load(ProgramFolders::modulePath(Stem)));
    }
    EXPECT_FALSE(programModuleLoaded(Stem));
}

TEST(DllInterface, LoadFreesTheModuleHeldBefore)
{
    TDllInterface module;
    ASSERT_TRUE(module.LoadProgramModule(Stem));
    ASSERT_TRUE(module.LoadProgramModule(QStringLiteral("IsoReader")));
    EXPECT_FALSE(programModuleLoaded(Stem));
    QTemporaryDir dir;
    // A failed load still frees the module held before, so the object ends up empty.
    EXPECT_FALSE(module.Load(dir.filePath(QStringLiteral("missing.so"))));
    EXPECT_FALSE(module.Loaded());
    EXPECT_FALSE(programModuleLoaded(QStringLiteral("IsoReader")));
}

TEST(DllInterface, AbandonedModuleStaysLoaded)
{
    ModuleLoader::Handle kept = nullptr;
    {
        TDllInterface module;
        ASSERT_TRUE(module.LoadProgramModule(Stem));
        // Saved before Abandon, after which the object no longer counts as loaded; the test needs
        // the handle to free the module itself.
        kept = module.Handle();
        module.Abandon();
        EXPECT_FALSE(module.Loaded());
    }
    EXPECT_TRUE(programModuleLoaded(Stem));
    ModuleLoader::free(kept);
    EXPECT_FALSE(programModuleLoaded(Stem));
}

TEST(DllInterface, OnlyTheProgramModuleLoadShowsTheFailureBox)
{
    TestSupport::MessageBoxRecorder recorder;
    QTemporaryDir dir;
    TDllInterface module;
    EXPECT_FALSE(module.Load(dir.filePath(QStringLiteral("Discid.so"))));
    EXPECT_TRUE(recorder.boxes().isEmpty());
    // Only this failure may add a box; the plain Load above has to fail silently.
    EXPECT_FALSE(module.LoadProgramModule(QStringLiteral("NoSuchModule")));
    ASSERT_EQ(recorder.boxes().size(), 1);
    EXPECT_TRUE(recorder.boxes()[0].startsWith(QStringLiteral("Error(126)|"))) << qPrintable(recorder.boxes()[0]);
}
