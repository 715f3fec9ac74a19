/*
 * Checks the two whole-disc copy commands and the registries that hand out the DVD copy commands.
 * A disc copy is described by a single mode argument, "1" for an ISO and "2" for a folder, and has
 * no passes or join. The registries are reached through getter functions that return the same
 * manager on repeated calls, and look commands up by exact name.
 */
#include "commands/kocore/DvdCopyCommands.h"

#include "KoCoreTestSupport.h"
#include "commands/kocore/DvdBackupCommands.h"

using namespace KoCoreTest;
using namespace ConverterCmd;

TEST(DvdCopyCommands, DiscCopiesCarryOnlyTheirModeAndBuildNoPassOrJoin)
{
    Disc disc;
    TDVD2ISOConverterCmd iso;
    TDVD2FolderConverterCmd folder;
    ASSERT_TRUE(iso.BuildCommand(disc.disc));
    ASSERT_TRUE(folder.BuildCommand(disc.disc));
    EXPECT_EQ(iso.GetArgs(), Args { "1" });
    EXPECT_EQ(folder.GetArgs(), Args { "2" });
    // The cast gives both list elements one pointer type; the folder command derives from the ISO
    // command.
    for (TDVD2ISOConverterCmd* cmd : { &iso, static_cast<TDVD2ISOConverterCmd*>(&folder) }) {
        EXPECT_FALSE(cmd->BuildMergeCommand(disc.disc));
        EXPECT_FALSE(cmd->BuildFirstPass(disc.disc));
        EXPECT_FALSE(cmd->BuildSecondPass(disc.disc));
        EXPECT_EQ(cmd->GetArgCount(), 1);
    }
}

TEST(DvdCopyCommands, RegistriesAnswerTheirExactKeysWithTheSameObjects)
{
    TDVD2ISOCmdManager* discCopies = GetDVD2ISOCmdManager();
    EXPECT_EQ(GetDVD2ISOCmdManager(), discCopies);
    ASSERT_EQ(discCopies->Commands().size(), 2U);
    // A folder command would pass this cast as well, because it derives from the ISO one; the name
    // check on the front entry below tells them apart.
    EXPECT_TRUE(dynamic_cast<TDVD2ISOConverterCmd*>(discCopies->FindCmd(QStringLiteral("DVD_Backup_To_ISO"))));
    EXPECT_TRUE(dynamic_cast<TDVD2FolderConverterCmd*>(discCopies->FindCmd(QStringLiteral("DVD_Backup_To_Folder"))));
    EXPECT_EQ(discCopies->Commands().front()->GetName(), QStringLiteral("DVD_Backup_To_ISO"));

    TDVDFullCopyCmdManager* fullCopies = GetDVDFullCopyCmdManager();
    EXPECT_EQ(GetDVDFullCopyCmdManager(), fullCopies);
    ASSERT_EQ(fullCopies->Commands().size(), 1U);
    TConverterCmd* full = fullCopies->FindCmd(QStringLiteral("DVD_To_DVDFullBackup_MPEG_With_MEncoder"));
    EXPECT_TRUE(dynamic_cast<TFullDVDBackup*>(full));
    EXPECT_EQ(fullCopies->FindCmd(QStringLiteral("DVD_To_DVDFullBackup_MPEG_With_MEncoder")), full);
    // Different case, an empty key and the name of another backup kind must all miss.
    for (const char* other :
        { "dvd_to_dvdfullbackup_mpeg_with_mencoder", "", "DVD_To_DVDMainBackup_MPEG_With_MEncoder" })
        EXPECT_FALSE(fullCopies->FindCmd(QString::fromLatin1(other))) << other;
}
