#include "foundation/DataCenter.h"

#include "TestEnvironment.h"
#include "VeltProduct.h"
#include "platform/ProgramFolders.h"

#include <QFileInfo>

#include <gtest/gtest.h>

// Each test runs in a process of its own, so each builds the instance afresh.

TEST(DataCenter, HoldsTheProgramIdentityAndMakesTheDataFolder)
{
    TestEnvironment environment;
    const TDataCenter* center = TDataCenter::Instance();
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center, TDataCenter::Instance());
    EXPECT_EQ(center->ExeDir, ProgramFolders::programFolder());
    EXPECT_EQ(center->FileDescription, QStringLiteral("Velt Video Converter"));
    EXPECT_EQ(center->ProductVersion, QStringLiteral(VELT_PRODUCT_VERSION));
    EXPECT_EQ(center->DataDir, environment.home() + QStringLiteral("/.local/share/Morvanek/Velt Video Converter/"));
    EXPECT_TRUE(QFileInfo(center->DataDir).isDir());
    EXPECT_EQ(center->FriendTag, QString());
}

TEST(DataCenter, ReadsTheFriendTagBesideTheProgram)
{
    TestEnvironment environment;
    const QString programFolder = environment.makeFolder(QStringLiteral("program"));
    environment.writeFile(QStringLiteral("program/config.ini"), "[config]\nfriend=ref-42\n");
    ProgramFolders::setProgramFolder(programFolder);
    EXPECT_EQ(TDataCenter::Instance()->ExeDir, programFolder + u'/');
    EXPECT_EQ(TDataCenter::Instance()->FriendTag, QStringLiteral("ref-42"));
}

TEST(DataCenter, KeepsTheDataFolderWhenItCannotBeMade)
{
    TestEnvironment environment;
    environment.writeFile(QStringLiteral(".local/share/Morvanek"), "in the way");
    const TDataCenter* center = TDataCenter::Instance();
    EXPECT_EQ(center->DataDir, environment.home() + QStringLiteral("/.local/share/Morvanek/Velt Video Converter/"));
    EXPECT_FALSE(QFileInfo(center->DataDir).exists());
    EXPECT_NE(center->DataDir, center->ExeDir);
}
