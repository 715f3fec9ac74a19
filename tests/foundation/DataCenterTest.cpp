/*
 * Checks the program's identity, its folders and the friend tag that a TDataCenter holds.
 * Everything is read during construction, so each test prepares its environment, and where needed
 * the program folder, before it creates the object.
 */
#include "foundation/DataCenter.h"

#include "TestEnvironment.h"
#include "VeltProduct.h"
#include "platform/ProgramFolders.h"
#include "support/TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

// Each test reads a set of its own in its own environment; the program's is the one of Instance.

TEST(DataCenter, HoldsTheProgramIdentityAndMakesTheDataFolder)
{
    ASSERT_NE(TDataCenter::Instance(), nullptr);
    // Two calls must give the same object, not merely equal ones.
    EXPECT_EQ(TDataCenter::Instance(), TDataCenter::Instance());
    TestEnvironment environment;
    const TDataCenter read;
    const TDataCenter* center = &read;
    EXPECT_EQ(center->ExeDir, ProgramFolders::programFolder());
    EXPECT_EQ(center->FileDescription, QStringLiteral("Velt Video Converter"));
    EXPECT_EQ(center->ProductVersion, QStringLiteral(VELT_PRODUCT_VERSION));
    EXPECT_EQ(center->DataDir, environment.home() + QStringLiteral("/.local/share/Morvanek/Velt Video Converter/"));
    EXPECT_TRUE(QFileInfo(center->DataDir).isDir());
    // No tag has been set up here, and the result is an empty string rather than an error.
    EXPECT_EQ(center->FriendTag, QString());
}

TEST(DataCenter, ReadsTheFriendTagBesideTheProgram)
{
    TestEnvironment environment;
    const QString programFolder = environment.makeFolder(QStringLiteral("program"));
    environment.writeFile(QStringLiteral("program/config.ini"), "[config]\nfriend=ref-42\n");
    // Has to be in force before the object below is constructed and is undone when the test ends.
    const TestSupport::ProgramFolderOverride program(programFolder);
    const TDataCenter center;
    EXPECT_EQ(center.ExeDir, programFolder + u'/');
    EXPECT_EQ(center.FriendTag, QStringLiteral("ref-42"));
}

TEST(DataCenter, KeepsTheDataFolderWhenItCannotBeMade)
{
    TestEnvironment environment;
    // A plain file where a parent folder should be makes creating the data folder fail. The path
    // is kept all the same and does not switch to the program folder.
    environment.writeFile(QStringLiteral(".local/share/Morvanek"), "in the way");
    const TDataCenter read;
    const TDataCenter* center = &read;
    EXPECT_EQ(center->DataDir, environment.home() + QStringLiteral("/.local/share/Morvanek/Velt Video Converter/"));
    EXPECT_FALSE(QFileInfo(center->DataDir).exists());
    EXPECT_NE(center->DataDir, center->ExeDir);
}
