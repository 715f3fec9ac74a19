#include "ui/dialogs/NonUtf8Names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes an empty file or a folder at the path given in the file system's bytes; true when made.
bool make(const QByteArray& path, bool folder = false)
{
    if (folder)
        return ::mkdir(path.constData(), 0700) == 0;
    const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    return file >= 0 && ::close(file) == 0;
}

} // namespace

// A name whose bytes are no UTF-8 reaches the program with replacement marks. Such a path is told apart from a
// name that holds the mark itself, and from one that is simply missing; where the mark stands for itself and
// for a name that is no UTF-8 beside it, the path could mean either, and is refused too.
TEST(NonUtf8Names, APathIsLostWhenItsReplacementMarksStandForBytesThatAreNoUtf8)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    ASSERT_TRUE(make(root + "/caf\xe9.srt"));
    ASSERT_TRUE(make(root + "/Vid\xe9os", true));
    ASSERT_TRUE(make(root + "/Vid\xe9os/clip.mp4"));
    ASSERT_TRUE(make(root + "/mark\xef\xbf\xbd.srt"));
    ASSERT_TRUE(make(root + "/both\xe9.srt"));
    ASSERT_TRUE(make(root + "/both\xef\xbf\xbd.srt"));
    ASSERT_TRUE(make(root + "/plain.srt"));
    const QString mark(QChar::ReplacementCharacter);
    const struct {
        QString name;
        bool lost;
    } cases[] = {
        { QStringLiteral("caf") + mark + QStringLiteral(".srt"), true },
        { QStringLiteral("Vid") + mark + QStringLiteral("os/clip.mp4"), true },
        { QStringLiteral("Vid") + mark + QStringLiteral("os"), true },
        { QStringLiteral("mark") + mark + QStringLiteral(".srt"), false },
        { QStringLiteral("both") + mark + QStringLiteral(".srt"), true },
        { QStringLiteral("gone") + mark + QStringLiteral(".srt"), true },
        { QStringLiteral("plain.srt"), false },
        { QStringLiteral("gone.srt"), false },
        { QStringLiteral("café.srt"), false },
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        EXPECT_EQ(NonUtf8Names::Lost(path), c.lost) << path.toStdString();
    }
}

// The note names each path whole, as the program shows it, twenty at most.
TEST(NonUtf8Names, TheNoteNamesThePathsUnderItsHeading)
{
    const QString heading
        = QStringLiteral("These names are not UTF-8 text, so the program cannot open them. Rename them to use them:");
    const QString lost = QStringLiteral("/home/ana/Vid") + QChar::ReplacementCharacter + QStringLiteral("os/a.mp4");
    EXPECT_EQ(NonUtf8Names::Text({ lost }), heading + u'\n' + lost);
    QStringList many;
    for (int i = 1; i <= 21; ++i)
        many << QStringLiteral("/films/%1").arg(i) + QChar::ReplacementCharacter;
    const QStringList lines = NonUtf8Names::Text(many).split(u'\n');
    ASSERT_EQ(lines.size(), 1 + 20 + 1);
    EXPECT_EQ(lines[20], many[19]);
    EXPECT_EQ(lines.back(), QStringLiteral("…"));
}
