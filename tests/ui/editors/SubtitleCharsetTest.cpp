#include "ui/editors/SubtitleCharset.h"

#include "SubtitleTexts.h"

#include "support/LogCapture.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace SubtitleTexts;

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
        const QString path = writeEncoded(dir, QString::fromLatin1(c.file), c.text, c.encoding);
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
    const QString path = writeEncoded(dir, QStringLiteral("utf8.srt"), Cyrillic, "UTF-8");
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
    const QString path = writeEncoded(dir, QStringLiteral("cyrillic.srt"), Cyrillic, "windows-1251");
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
    const QString path = writeEncoded(dir, QStringLiteral("cyrillic.srt"), Cyrillic, "windows-1251");
    TestSupport::MessageBoxRecorder boxes;

    EXPECT_EQ(SubtitleCharset::DetectCodePage(path), std::nullopt);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}
