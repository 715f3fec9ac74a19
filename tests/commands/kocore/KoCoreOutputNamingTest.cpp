/*
 * Checks how the output step turns a target's path into the "-o" argument. The step makes missing
 * folders, moves a taken name on to the first free number, writes the chosen path back into the
 * target and passes it on as hex digits, four for each UTF-16 unit. Since the target is changed in
 * place, later calls on it start from the chosen name. A path the step cannot use adds no
 * arguments and makes it fail.
 */
#include "KoCoreTestSupport.h"

#include <QFile>
#include <QFileInfo>

using namespace KoCoreTest;

namespace {

class KoCoreOutputNaming : public ::testing::Test {
protected:
    Args name(TVideoConverter::TTarget& target, bool* result = nullptr) { return m_cmd.runOutput(target, result); }

    void touch(const QString& name)
    {
        QDir().mkpath(m_dir.path());
        QFile file(m_dir.filePath(name));
        // ASSERT_TRUE returns from touch only; the calling test goes on after a failed open.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    Keyed<ConverterCmd::TKoCoreHDConverterCmd> m_cmd;
};

// Decodes the "%04x" digits of every UTF-16 unit.
QString decodeHex(const QByteArray& hex)
{
    QString text;
    // The bound skips an incomplete last group. "002f" is read as 0x002f, the slash.
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
        text.append(QChar(char16_t(hex.mid(i, 4).toUShort(nullptr, 16))));
    return text;
}

} // namespace

TEST_F(KoCoreOutputNaming, AFreeNameStaysAndGoesOutAsHex)
{
    TVideoConverter::TTarget target;
    target.OutputFile = path(QStringLiteral("Movie.mp4"));
    const Args args = name(target);
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[0], "-o");
    EXPECT_EQ(args[1], HexEncodeText(target.OutputFile));
    // QString::size counts UTF-16 units, not characters, so the factor 4 also holds for text
    // outside the basic plane.
    EXPECT_EQ(args[1].size(), target.OutputFile.size() * 4);
    EXPECT_TRUE(args[1].startsWith("002f")) << args[1].toStdString();
    EXPECT_EQ(target.OutputFile, path(QStringLiteral("Movie.mp4")));
    EXPECT_EQ(target.EncodedOutputFile.toLatin1(), args[1]);
    EXPECT_FALSE(QFileInfo::exists(target.OutputFile)) << "the step creates nothing at the name";
}

TEST_F(KoCoreOutputNaming, TakenNamesGetTheFirstFreeNumber)
{
    touch(QStringLiteral("Movie.mp4"));
    touch(QStringLiteral("Movie_1.mp4"));
    TVideoConverter::TTarget target;
    target.OutputFile = path(QStringLiteral("Movie.mp4"));
    EXPECT_EQ(name(target).value(1), HexEncodeText(path(QStringLiteral("Movie_2.mp4"))));
    EXPECT_EQ(target.OutputFile, path(QStringLiteral("Movie_2.mp4")));
    // The second pass picks the same name again while nothing appeared there.
    EXPECT_EQ(name(target).value(1), HexEncodeText(path(QStringLiteral("Movie_2.mp4"))));

    // The base name ends where the extension text first occurs.
    touch(QStringLiteral("a.mp4.b.mp4"));
    // The extension text ".mp4" first occurs right after "a", so the base is "a" and the middle
    // part ".b.mp4" is lost from the numbered name.
    target.OutputFile = path(QStringLiteral("a.mp4.b.mp4"));
    name(target);
    EXPECT_EQ(target.OutputFile, path(QStringLiteral("a_1.mp4")));

    // A folder of the name is not taken; a dangling link is.
    QDir().mkpath(path(QStringLiteral("Folder.mp4")));
    target.OutputFile = path(QStringLiteral("Folder.mp4"));
    name(target);
    EXPECT_EQ(target.OutputFile, path(QStringLiteral("Folder.mp4")));
    // The link points at a name that does not exist. A check that follows links would call
    // Link.mp4 free; the expected Link_1.mp4 needs one that sees the link itself.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere")), path(QStringLiteral("Link.mp4"))));
    target.OutputFile = path(QStringLiteral("Link.mp4"));
    name(target);
    EXPECT_EQ(target.OutputFile, path(QStringLiteral("Link_1.mp4")));
}

TEST_F(KoCoreOutputNaming, MakesMissingFoldersAndRefusesIncompletePaths)
{
    TVideoConverter::TTarget target;
    target.OutputFile = path(QStringLiteral("Out/New/Movie.mp4"));
    bool result = false;
    EXPECT_EQ(name(target, &result).size(), 2);
    EXPECT_TRUE(result);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Out/New"))).isDir());

    LogCapture log;
    // The three paths lack one part each: the extension, the file name and the folder. The target
    // keeps its text after the refusal.
    for (const QString& bad : { path(QStringLiteral("Movie")), m_dir.path() + u'/', QStringLiteral("Movie.mp4") }) {
        target.OutputFile = bad;
        EXPECT_TRUE(name(target, &result).isEmpty()) << bad.toStdString();
        EXPECT_FALSE(result);
        EXPECT_EQ(target.OutputFile, bad);
        EXPECT_TRUE(log.text().contains(QStringLiteral("Output File path is invalid!! ") + bad));
    }

    // A folder that cannot be made: a file stands where it would go.
    touch(QStringLiteral("file"));
    target.OutputFile = path(QStringLiteral("file/sub/Movie.mp4"));
    EXPECT_TRUE(name(target, &result).isEmpty());
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.text().contains(path(QStringLiteral("file/sub/")) + QStringLiteral(" is not exists!")));
}

TEST_F(KoCoreOutputNaming, HexOfAnyCharacterDecodesBackToThePath)
{
    TVideoConverter::TTarget target;
    target.OutputFile = path(QStringLiteral("Fïlm 電影 😀.mp4"));
    const Args args = name(target);
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(decodeHex(args[1]), target.OutputFile);
    EXPECT_TRUE(args[1].contains("96fb5f71")) << "one group per UTF-16 unit";
    // U+1F600 lies above U+FFFF: less 0x10000 it is 0xF600, whose upper ten bits give d83d and
    // lower ten bits de00.
    EXPECT_TRUE(args[1].contains("d83dde00")) << "a surrogate pair gives two groups";
}
