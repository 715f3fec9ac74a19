/*
 * Checks the registry that owns the koCore commands: lookup by exact key, and ownership of the
 * command objects. A counting subclass shows that a manager makes its commands when constructed
 * and deletes each once when destroyed. The process-wide instance is tested through its getter and
 * its delete function.
 */
#include "commands/kocore/KoCoreCmdManager.h"

#include "commands/kocore/KoCoreCommands.h"

#include <gtest/gtest.h>

namespace {

// Counts how often commands of this kind are made and deleted.
struct Counts {
    int made = 0;
    int deleted = 0;
};
Counts counts;

// Overrides no name, so every instance has the key of its base class; the duplicate-key check
// relies on that.
class Counted : public ConverterCmd::TMPEG4_koCore_RipCmd {
public:
    Counted() { ++counts.made; }
    ~Counted() override { ++counts.deleted; }
};

std::unique_ptr<ConverterCmd::TConverterCmd> makeCounted()
{
    return std::make_unique<Counted>();
}

} // namespace

TEST(TKoCoreCmdManager, FindsExactKeysOnly)
{
    auto* manager = ConverterCmd::GetKoCoreCmdManager();
    EXPECT_EQ(ConverterCmd::GetKoCoreCmdManager(), manager);
    for (const auto& cmd : manager->Commands()) {
        const QString key = cmd->GetName();
        SCOPED_TRACE(key.toStdString());
        auto* found = manager->FindCmd(key);
        EXPECT_EQ(found, cmd.get());
        EXPECT_EQ(manager->FindCmd(key), found) << "the same instance every time";
        EXPECT_EQ(manager->FindCmd(key.toLower()), nullptr);
        EXPECT_EQ(manager->FindCmd(key + u' '), nullptr);
    }
    QString oneLetter = manager->Commands()[0]->GetName();
    // Changes one letter in the middle of a real key, for example "DVD_To" to "DVD_to". The
    // character must be upper case, or the key would stay valid and the lookup would succeed.
    oneLetter[4] = oneLetter[4].toLower();
    for (const QString& key : { oneLetter, QString(), QStringLiteral("Wmv_koCore_RipCmd"),
             QStringLiteral("DVD_To_Video_Other_WMV_WMA_With_MEncoder"),
             QStringLiteral("DVD_To_DVDFullBackup_MPEG_With_MEncoder") })
        EXPECT_EQ(manager->FindCmd(key), nullptr) << key.toStdString();
}

TEST(TKoCoreCmdManager, DeletesEachCommandOnce)
{
    const ConverterCmd::TCmdRegistry::Make registration[] = { makeCounted, makeCounted, makeCounted };
    // The counters are shared by the whole process, so they start from zero here.
    counts = {};
    {
        // The inner scope destroys the manager before the deleted count is read.
        const ConverterCmd::TKoCoreCmdManager manager(registration);
        EXPECT_EQ(counts.made, 3);
        EXPECT_EQ(counts.deleted, 0);
        // Equal keys: the first one wins.
        EXPECT_EQ(
            manager.FindCmd(QStringLiteral("DVD_To_Video_Other_MP4_MPEG4_With_MEncoder")), manager.Commands()[0].get());
    }
    EXPECT_EQ(counts.deleted, 3);

    // The process-wide registry is made again after its deletion.
    auto* first = ConverterCmd::GetKoCoreCmdManager();
    ASSERT_NE(first, nullptr);
    // From here on the pointer in first dangles and must not be used; the next getter call builds
    // a new registry with the full registration list.
    ConverterCmd::DeleteKoCoreCmdManager();
    EXPECT_EQ(ConverterCmd::GetKoCoreCmdManager()->Commands().size(), ConverterCmd::KoCoreRegistration().size());
}
