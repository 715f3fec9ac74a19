#include "slideshow/NamedPipe.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(NamedPipe, OpenMakesAnOwnerOnlyFifoUnderANewNameOnly)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pictures"));
    {
        CNamedPipe pipe;
        ASSERT_TRUE(pipe.Open(path));
        struct stat status { };
        ASSERT_EQ(::lstat(path.toUtf8().constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
        EXPECT_EQ(status.st_mode & 0777, 0600u);

        CNamedPipe second;
        EXPECT_FALSE(second.Open(path));
    }
    EXPECT_FALSE(QFile::exists(path));

    const QString taken = folder.filePath(QStringLiteral("taken"));
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CNamedPipe pipe;
    EXPECT_FALSE(pipe.Open(taken));
    EXPECT_TRUE(QFile::exists(taken));
}

TEST(NamedPipe, ConnectGivesUpWithoutReaderAndWriteNeedsAConnection)
{
    QTemporaryDir folder;
    CNamedPipe pipe;
    ASSERT_TRUE(pipe.Open(folder.filePath(QStringLiteral("pictures"))));
    EXPECT_FALSE(pipe.Connect(50));
    const uint8_t byte = 0;
    EXPECT_FALSE(pipe.Write(&byte, 1));
    CNamedPipe unopened;
    EXPECT_FALSE(unopened.Connect(50));
}
