#include "slideshow/NamedPipe.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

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

// The engine opens its end on its own time (long on a loaded machine) and blocks in that open until a
// writer comes: the wait for it ends only with the reader or a stop, never with a time.
TEST(NamedPipe, ConnectWaitsForTheReaderUntilAStopAndWriteNeedsAConnection)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pictures"));
    CNamedPipe pipe;
    ASSERT_TRUE(pipe.Open(path));
    auto connecting = std::async(std::launch::async, [&] { return pipe.Connect(); });
    // As the engine does: a blocking open for reading, which returns once the writer has its end.
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(connecting.get());
    const uint8_t byte = 7;
    EXPECT_TRUE(pipe.Write(&byte, 1));
    uint8_t received = 0;
    EXPECT_EQ(::read(reader, &received, 1), 1);
    EXPECT_EQ(received, byte);
    ::close(reader);

    CNamedPipe unread;
    ASSERT_TRUE(unread.Open(folder.filePath(QStringLiteral("unread"))));
    auto waiting = std::async(std::launch::async, [&] { return unread.Connect(); });
    unread.Stop();
    EXPECT_FALSE(waiting.get());
    EXPECT_FALSE(unread.Write(&byte, 1));
    CNamedPipe unopened;
    EXPECT_FALSE(unopened.Connect());
}
