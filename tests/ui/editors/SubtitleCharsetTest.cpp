#include "ui/editors/SubtitleCharset.h"

#include "SubtitleTexts.h"

#include "support/LogCapture.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QStringEncoder>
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

// UTF-8 with a few stray bytes is UTF-8, which refuses it, never the single-byte set that detection takes it
// for: that would burn in each of its letters as two wrong ones. A double-byte set whose letters happen to
// pair into UTF-8 sequences keeps the set detection names.
TEST(SubtitleCharset, MostlyUtf8IsUtf8WhereDetectionGuessesASingleByteSet)
{
    QTemporaryDir dir;
    TestSupport::ProgramFolderOverride program(TestSupport::programFolder());
    const struct {
        const char* name;
        QByteArray bytes;
        const char* codePage;
    } cases[] = {
        { "UTF-8 with stray bytes",
            "1\n00:00:01,000 --> 00:00:03,000\nCaf\xc3\xa9 \xe9t\xe9 \xff\n\n"
            "2\n00:00:04,000 --> 00:00:05,000\n\xc3\xbc"
            "ber\n\n",
            "UTF-8" },
        { "EUC-JP",
            QStringEncoder("EUC-JP")(
                QStringLiteral("1\n00:00:01,000 --> 00:00:03,000\nのにはとてもなにぬねのはひふへほ\n\n")),
            "EUC-JP" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(QStringLiteral("mixed.srt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        file.close();

        EXPECT_EQ(SubtitleCharset::DetectCodePage(file.fileName()), QString::fromLatin1(c.codePage));
    }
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
