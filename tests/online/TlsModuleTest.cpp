#include "online/TlsModule.h"

#include "platform/ProgramFolders.h"
#include "support/TestMedia.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(TlsModule, TheProgramFolderModuleGivesEveryEntryPoint)
{
    const std::unique_ptr<const TlsModule> module
        = TlsModule::load(ProgramFolders::modulePath(QStringLiteral("TlsChannel")));
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->Open && module->Handshake && module->Write && module->Read && module->Close);
}

TEST(TlsModule, AMissingOrForeignFileIsNoModule)
{
    QTemporaryDir folder;
    const QString notAModule = folder.filePath(QStringLiteral("TlsChannel.so"));
    ASSERT_TRUE(TestMedia::writeFile(notAModule, "not a module"));
    // A real module, but another one: the entry points are missing.
    const QString otherModule = ProgramFolders::modulePath(QStringLiteral("charset"));
    for (const QString& path : { folder.filePath(QStringLiteral("absent.so")), notAModule, otherModule })
        EXPECT_EQ(TlsModule::load(path), nullptr) << qPrintable(path);
}
