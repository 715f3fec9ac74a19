/*
 * Checks the verdict a subtitle file gets before an engine reads it. Check takes a path and Judge
 * takes bytes already in memory; both also take the character set the text will be read in, and
 * Refused turns a verdict into yes or no. The first three tests have SubtitleRecipes write sample
 * files into a temporary folder and either compare with what each recipe says of itself or name
 * the files one by one. The last test needs no files and gives its byte strings straight to Judge.
 */
#include "readers/SubtitleFileCheck.h"

#include "support/SubtitleRecipes.h"

#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using SubtitleFileCheck::ReadingSet;
using SubtitleFileCheck::Verdict;

namespace {

// Two cues that other cases are built from: they replace "Hello", change the line ends or append a
// third cue. It ends in a single newline, so an appended cue number follows "World" with no blank
// line between.
const QByteArray SubRip = "1\n00:00:01,000 --> 00:00:02,500\nHello\n\n2\n00:00:03,000 --> 00:00:04,000\nWorld\n";

// Gives the text's bytes in the named set, with a byte order mark in front only when mark is true.
// Names such as windows-1250 or Shift_JIS go beyond Qt's built-in converters and need a Qt with
// ICU support.
QByteArray encoded(const QString& text, const char* charset, bool mark = false)
{
    QStringEncoder encoder(charset, mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder(text);
}

} // namespace

// Each recipe is judged in its own set and must be refused exactly when it says so. A FIFO is
// among the files: a plain open for reading would block there until a writer came, so a check that
// opened it would hang this test instead of failing it.
TEST(SubtitleFileCheck, RefusesWhatTheEnginesCannotTakeWithoutWaitingOnIt)
{
    QTemporaryDir folder;
    const auto recipes = SubtitleRecipes::make(folder.path());
    // Without this an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(recipes.isEmpty());
    for (const auto& recipe : recipes) {
        SCOPED_TRACE(recipe.name.toStdString());
        EXPECT_EQ(SubtitleFileCheck::Refused(SubtitleFileCheck::Check(recipe.path, recipe.charset)), recipe.refused());
    }
}

// Expects the exact verdict, where the test before it asks only for yes or no. binary.srt is
// listed twice because the verdict depends on the set handed in as well as on the bytes.
TEST(SubtitleFileCheck, NamesWhatIsWrong)
{
    QTemporaryDir folder;
    // The call is needed for the files it writes, since the cases below find them by name. A
    // recipe under another name would leave its case without a file and turn the verdict into
    // Unreadable, as for missing.srt.
    const auto recipes = SubtitleRecipes::make(folder.path());
    ASSERT_FALSE(recipes.isEmpty());
    const struct {
        QString path;
        // std::nullopt means that the set is not known. Stray bytes are tolerated in the UTF-8
        // rows, while a Shift-JIS file with stray bytes is NotInItsSet.
        ReadingSet set;
        Verdict verdict;
    } cases[] = {
        { folder.filePath(QStringLiteral("ordinary.srt")), "UTF-8", Verdict::Usable },
        { folder.filePath(QStringLiteral("missing.srt")), "UTF-8", Verdict::Unreadable },
        { folder.path(), std::nullopt, Verdict::NotRegular },
        { folder.filePath(QStringLiteral("fifo.srt")), std::nullopt, Verdict::NotRegular },
        { folder.filePath(QStringLiteral("size-over-limit.srt")), std::nullopt, Verdict::TooLarge },
        { folder.filePath(QStringLiteral("one-megabyte-line.srt")), std::nullopt, Verdict::LineTooLong },
        { folder.filePath(QStringLiteral("empty.srt")), std::nullopt, Verdict::Empty },
        { folder.filePath(QStringLiteral("binary.srt")), std::nullopt, Verdict::NotText },
        { folder.filePath(QStringLiteral("binary.srt")), "", Verdict::NotInItsSet },
        { folder.filePath(QStringLiteral("broken-utf-8.srt")), "UTF-8", Verdict::Usable },
        { folder.filePath(QStringLiteral("mixed-utf-8.srt")), "UTF-8", Verdict::Usable },
        { folder.filePath(QStringLiteral("stray-latin-1.srt")), "UTF-8", Verdict::Usable },
        { folder.filePath(QStringLiteral("stray-latin-1.srt")), "utf8", Verdict::Usable },
        { folder.filePath(QStringLiteral("shift-jis-stray-bytes.srt")), "SHIFT_JIS", Verdict::NotInItsSet },
        { folder.filePath(QStringLiteral("notes.srt")), "UTF-8", Verdict::NoCue },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(SubtitleFileCheck::Check(c.path, c.set), c.verdict);
    }
    // Not every verdict other than Usable is a refusal: a file that cannot be read gets its own
    // verdict, and Refused lets it pass.
    EXPECT_FALSE(SubtitleFileCheck::Refused(Verdict::Unreadable));
}

// Without its set only the shape of the text is judged: bytes that its set does not hold pass until the set is
// known.
TEST(SubtitleFileCheck, WithoutASetOnlyTheShapeIsJudged)
{
    QTemporaryDir folder;
    const auto recipes = SubtitleRecipes::make(folder.path());
    ASSERT_FALSE(recipes.isEmpty());
    for (const auto& recipe : recipes) {
        SCOPED_TRACE(recipe.name.toStdString());
        // Only the recipes refused for mixed sets change sides here, because that fault shows only
        // against a known set. All others must come out as they do with their set.
        EXPECT_EQ(SubtitleFileCheck::Refused(SubtitleFileCheck::Check(recipe.path, std::nullopt)),
            recipe.refused() && recipe.refusal != SubtitleRecipes::Refusal::MixedSets);
    }
}

// The same bytes can be Usable in one set and refused in another, so the cases pair one text with
// several sets. Verdicts about the path, such as NotRegular or Unreadable, belong to Check and do
// not occur here.
TEST(SubtitleFileCheck, JudgesTheTextInTheSetItIsReadIn)
{
    // In Windows-1250 the first letter is the byte 0x8E, which ISO-8859-2 maps to a control code.
    // The kindred set therefore decodes the text, though to the wrong letter, and the verdict
    // stays Usable. As UTF-8 the same bytes form no sequences and are refused.
    const QString czech = QString::fromUtf8(SubRip).replace(QStringLiteral("Hello"), QStringLiteral("Žluťoučký kůň"));
    const QString japanese = QString::fromUtf8(SubRip).replace(QStringLiteral("Hello"), QStringLiteral("日本語の字幕"));
    // 0xE9 is a letter in Windows-1252, but 0x81 is assigned to nothing there, so this one byte
    // makes the text NotInItsSet.
    const QByteArray windows1252 = SubRip + "3\n00:00:05,000 --> 00:00:06,000\nCaf\xe9 \x81\n";
    // In the row with a stray byte in the times, two letters give four bytes in UTF-8 sequences
    // against one stray 0xFF. The text still counts as UTF-8, but the broken arrow leaves no cue,
    // hence NoCue and not NotInItsSet. UTF-16 without its mark is NotText because its ASCII
    // letters carry zero bytes.
    const struct {
        const char* name;
        QByteArray bytes;
        ReadingSet set;
        // One cue in a recognised form is enough for Usable, as the single MPL2 line shows. Times
        // alone are not: "10:30 --> 11:45" in prose gives NoCue, and so does the SAMI text.
        Verdict verdict;
    } cases[] = {
        { "SubRip in UTF-8", SubRip, "UTF-8", Verdict::Usable },
        { "SubRip whose set is not known", SubRip, std::nullopt, Verdict::Usable },
        { "nothing named reads as UTF-8", SubRip, "", Verdict::Usable },
        { "lines that end in CR alone", QByteArray(SubRip).replace('\n', '\r'), "UTF-8", Verdict::Usable },
        { "UTF-8 with its mark", encoded(czech, "UTF-8", true), "UTF-8", Verdict::Usable },
        { "UTF-16 with its mark, as detected", encoded(czech, "UTF-16LE", true), "UTF-16", Verdict::Usable },
        { "UTF-16 big-endian with its mark, set not known", encoded(czech, "UTF-16BE", true), std::nullopt,
            Verdict::Usable },
        { "UTF-16 without its mark", encoded(czech, "UTF-16LE"), "WINDOWS-1252", Verdict::NotText },
        { "Windows-1250 in its own set", encoded(czech, "windows-1250"), "WINDOWS-1250", Verdict::Usable },
        { "Windows-1250 in a kindred set", encoded(czech, "windows-1250"), "ISO-8859-2", Verdict::Usable },
        { "Windows-1250 read as UTF-8", encoded(czech, "windows-1250"), "UTF-8", Verdict::NotInItsSet },
        { "UTF-8 with a stray Latin-1 letter",
            encoded(czech, "UTF-8") + "3\n00:00:05,000 --> 00:00:06,000\nD\xe9j\xe0 vu\n", "UTF-8", Verdict::Usable },
        { "a stray byte inside the only cue's times", "1\n00:00:01,000 -\xff-> 00:00:02,000\n\xc3\xa9\xc3\xa9\n",
            "UTF-8", Verdict::NoCue },
        { "Windows-1250 whose set is not known", encoded(czech, "windows-1250"), std::nullopt, Verdict::Usable },
        { "Shift-JIS", encoded(japanese, "Shift_JIS"), "SHIFT_JIS", Verdict::Usable },
        { "Shift-JIS read as UTF-8", encoded(japanese, "Shift_JIS"), "UTF-8", Verdict::NotInItsSet },
        { "a byte Windows-1252 leaves out", windows1252, "WINDOWS-1252", Verdict::NotInItsSet },
        { "a set unknown to the engines", SubRip, "X-NO-SUCH-SET", Verdict::NotInItsSet },
        { "no bytes", {}, "UTF-8", Verdict::Empty },
        { "NUL characters", SubRip + QByteArray(16, '\0'), "UTF-8", Verdict::NotText },
        { "blank lines only", "\n\r\n  \n", "UTF-8", Verdict::NoCue },
        { "a mark and nothing else", "\xef\xbb\xbf", "UTF-8", Verdict::NoCue },
        { "prose with times", "10:30 --> 11:45 the meeting\n10:30:00 lunch\n", "UTF-8", Verdict::NoCue },
        { "a cue number without its times", "1\nHello\n", "UTF-8", Verdict::NoCue },
        { "WebVTT", "WEBVTT\n\n00:01.000 --> 00:02.000\nHello\n", "UTF-8", Verdict::Usable },
        { "ASS", "[Events]\nDialogue: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,Hi\n", "UTF-8", Verdict::Usable },
        { "SSA", "[Events]\nDialogue: Marked=0,0:00:00.00,0:00:01.00,Default,,0,0,0,,Hi\n", "UTF-8", Verdict::Usable },
        { "ASS without a dialogue line", "[Script Info]\nTitle: x\n\n[Events]\n", "UTF-8", Verdict::NoCue },
        { "MicroDVD", "{0}{25}Hello\n{30}{}World\n", "UTF-8", Verdict::Usable },
        { "MPL2", "[0][10]Hello\n", "UTF-8", Verdict::Usable },
        { "SubViewer", "[SUBTITLE]\n00:00:00.00,00:00:01.00\nHello\n", "UTF-8", Verdict::Usable },
        { "SAMI", "<SAMI><BODY><SYNC Start=0><P>Hello</BODY></SAMI>\n", "UTF-8", Verdict::NoCue },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SubtitleFileCheck::Judge(c.bytes, c.set), c.verdict);
    }
}
