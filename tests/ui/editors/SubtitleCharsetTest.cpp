#include "ui/editors/SubtitleCharset.h"

#include "support/LogCapture.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString Cyrillic
    = QStringLiteral("1\n00:00:01,000 --> 00:00:04,000\nПривет, как у тебя дела? Сегодня хорошая погода.\n\n"
                     "2\n00:00:05,000 --> 00:00:08,000\nМы поедем в город завтра утром, если не будет дождя.\n\n");
const QString French
    = QStringLiteral("1\n00:00:01,000 --> 00:00:04,000\nLe café est fermé à côté de la gare, déjà depuis l'été.\n\n"
                     "2\n00:00:05,000 --> 00:00:08,000\nÇa arrive souvent: élève, garçon, forêt, où, là, très.\n\n");

QString writeSubtitle(const QTemporaryDir& dir, const char* name, const QString& text, const char* encoding)
{
    QStringEncoder encoder(encoding);
    const QString path = dir.filePath(QString::fromLatin1(name));
    return TestMedia::writeFile(path, encoder.encode(text)) ? path : QString();
}

// The text iconv reads from the file in the named set.
QString readWithIconv(const QString& path, const QString& charset)
{
    QByteArray output;
    if (!TestSupport::runProgram(QStringLiteral("iconv"),
            { QStringLiteral("-f"), charset, QStringLiteral("-t"), QStringLiteral("UTF-8"), path }, 30000, &output))
        return QString();
    return QString::fromUtf8(output);
}

} // namespace

TEST(SubtitleCharset, DetectsSingleByteSetsByNamesIconvReads)
{
    QTemporaryDir dir;
    TestSupport::ProgramFolderOverride program(TestSupport::programFolder());
    struct Case {
        const char* file;
        const QString& text;
        const char* encoding;
    };
    const Case cases[] = {
        { "cyrillic.srt", Cyrillic, "windows-1251" },
        { "french.srt", French, "ISO-8859-1" },
    };
    for (const Case& c : cases) {
        const QString path = writeSubtitle(dir, c.file, c.text, c.encoding);
        ASSERT_FALSE(path.isEmpty());
        TestSupport::LogCapture log;
        TestSupport::MessageBoxRecorder boxes;

        const std::optional<QString> codePage = SubtitleCharset::DetectCodePage(path);

        ASSERT_TRUE(codePage.has_value()) << c.file;
        EXPECT_NE(*codePage, QStringLiteral("UTF-8")) << c.file;
        EXPECT_EQ(readWithIconv(path, *codePage), c.text) << c.file << " as " << codePage->toStdString();
        EXPECT_TRUE(log.text().contains(QStringLiteral("srt codepage : ") + *codePage)) << log.text().toStdString();
        EXPECT_TRUE(boxes.boxes().isEmpty());
    }
}

// Valid UTF-8 never reaches the detector: it is taken as it is even where the module is missing.
TEST(SubtitleCharset, Utf8IsTakenWithoutTheDetector)
{
    QTemporaryDir dir;
    TestSupport::ProgramFolderOverride program(dir.path() + u'/');
    const QString path = writeSubtitle(dir, "utf8.srt", Cyrillic, "UTF-8");
    TestSupport::LogCapture log;
    TestSupport::MessageBoxRecorder boxes;

    EXPECT_EQ(SubtitleCharset::DetectCodePage(path), QStringLiteral("UTF-8"));
    EXPECT_TRUE(log.text().contains(QStringLiteral("srt codepage : UTF-8")));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST(SubtitleCharset, AModuleThatDoesNotLoadShowsTheErrorBoxAndDetectsNothing)
{
    QTemporaryDir dir;
    TestSupport::ProgramFolderOverride program(dir.path() + u'/');
    const QString path = writeSubtitle(dir, "cyrillic.srt", Cyrillic, "windows-1251");
    TestSupport::LogCapture log;
    TestSupport::MessageBoxRecorder boxes;

    EXPECT_EQ(SubtitleCharset::DetectCodePage(path), std::nullopt);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes()[0].startsWith(QStringLiteral("Error(126)|"))) << boxes.boxes()[0].toStdString();
    EXPECT_FALSE(log.text().contains(QStringLiteral("srt codepage")));
}

// A module without the detection entry (here the conversion module under the detector's name) is
// passed over silently.
TEST(SubtitleCharset, AModuleWithoutTheEntryDetectsNothingSilently)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(
        TestSupport::programFolder() + QStringLiteral("charsetconv.so"), dir.filePath(QStringLiteral("charset.so"))));
    TestSupport::ProgramFolderOverride program(dir.path() + u'/');
    const QString path = writeSubtitle(dir, "cyrillic.srt", Cyrillic, "windows-1251");
    TestSupport::MessageBoxRecorder boxes;

    EXPECT_EQ(SubtitleCharset::DetectCodePage(path), std::nullopt);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}
