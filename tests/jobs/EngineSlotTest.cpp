/*
 * Checks how EngineSlot ties a table of entry points to the module they come from: Load brings
 * both, Free lets both go, and Abandon drops the table but keeps the module. Whether the module is
 * loaded is asked through TestSupport and not of the slot, so the tests need Discid not to be held
 * by anything else in the process.
 */
#include "jobs/EngineSlot.h"
#include "platform/ProgramFolders.h"

#include "support/LoadedModules.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A real module of the program folder with one entry stands for an engine.
const QString EngineStem = QStringLiteral("Discid");

struct Table {
    void* id = nullptr;
    void* absent = nullptr;
};

bool resolveId(ModuleLoader::Handle module, Table& table)
{
    return ModuleLoader::resolve(module, "GetDvdDiscId", table.id);
}

// Fails after the first entry was already resolved, so the failed load has a half-filled table to
// clear.
bool resolveAbsent(ModuleLoader::Handle module, Table& table)
{
    return resolveId(module, table) && ModuleLoader::resolve(module, "NoSuchEntry", table.absent);
}

} // namespace

TEST(EngineSlot, LastUseSeesTheTableBeforeTheModuleGoes)
{
    EngineSlot<Table> slot;
    ASSERT_TRUE(slot.Load(ProgramFolders::modulePath(EngineStem), &resolveId));
    EXPECT_NE(slot.Entries().id, nullptr);
    EXPECT_TRUE(slot.With([](const Table& table) { return table.id != nullptr; }));
    int lastUses = 0;
    // The callback runs while the module is still loaded, so an engine can be shut down through
    // its own entries. The table is cleared after it.
    slot.Free([&](const Table& table) {
        EXPECT_NE(table.id, nullptr);
        EXPECT_TRUE(TestSupport::programModuleLoaded(EngineStem));
        ++lastUses;
    });
    EXPECT_EQ(lastUses, 1);
    EXPECT_FALSE(TestSupport::programModuleLoaded(EngineStem));
    EXPECT_EQ(slot.Entries().id, nullptr);
    // Nothing is held: the last use does not run again.
    slot.Free([&](const Table&) { ++lastUses; });
    EXPECT_EQ(lastUses, 1);
}

TEST(EngineSlot, AbandonedEngineStaysLoadedWithoutItsTable)
{
    ModuleLoader::Handle kept = nullptr;
    {
        EngineSlot<Table> slot;
        ASSERT_TRUE(slot.Load(ProgramFolders::modulePath(EngineStem), &resolveId));
        // The loader counts loads of one module and gives the same handle as the slot holds.
        kept = ModuleLoader::load(ProgramFolders::modulePath(EngineStem));
        ModuleLoader::free(kept);
        slot.Abandon();
        EXPECT_EQ(slot.Entries().id, nullptr);
    }
    // The slot is destroyed by now, so this also shows that its destructor did not free the
    // module.
    EXPECT_TRUE(TestSupport::programModuleLoaded(EngineStem));
    // The abandoned load is the test's to end.
    ModuleLoader::free(kept);
    EXPECT_FALSE(TestSupport::programModuleLoaded(EngineStem));
}

TEST(EngineSlot, FailedLoadsLeaveNothingLoaded)
{
    TestSupport::MessageBoxRecorder recorder;
    EngineSlot<Table> slot;
    // A module that loads but lacks an entry fails without a message box, while the missing file
    // below shows one.
    EXPECT_FALSE(slot.Load(ProgramFolders::modulePath(EngineStem), &resolveAbsent));
    EXPECT_TRUE(recorder.boxes().isEmpty());
    EXPECT_FALSE(TestSupport::programModuleLoaded(EngineStem));
    EXPECT_EQ(slot.Entries().id, nullptr);

    QTemporaryDir dir;
    EXPECT_FALSE(slot.Load(dir.filePath(QStringLiteral("Discid.so")), &resolveId));
    ASSERT_EQ(recorder.boxes().size(), 1);
    EXPECT_TRUE(recorder.boxes()[0].startsWith(QStringLiteral("Error(126)|"))) << qPrintable(recorder.boxes()[0]);
}
