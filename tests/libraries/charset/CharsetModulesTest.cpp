/*
 * Loads the two charset modules at run time and checks them through their exported C functions,
 * using real files in a temporary folder. The fixture resolves both entry points before each test.
 * Its helpers then write a file, ask one module for the file's charset name and pass such a name
 * to the other module to convert the file. The source bytes are mostly fixed literals, and the
 * expected UTF-8 comes from Qt's own encoding of the same texts. Failure shows only in return
 * values: an empty name from detection, zero from conversion.
 */
#include "charset/CharsetApi.h"
#include "charsetconv/CharsetConvApi.h"
#include "platform/ModuleLoader.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both modules loaded from the program folder, the way their callers load them.
class CharsetModules : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, which is why the helpers can call
    // both function pointers without checking them.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_charset = ModuleLoader::load(TestSupport::programFolder() + QStringLiteral("charset.so"));
        m_charsetConv = ModuleLoader::load(TestSupport::programFolder() + QStringLiteral("charsetconv.so"));
        // The handles are checked before the pointers taken from them, so a module that did not
        // load is reported as such and not as a missing symbol.
        ASSERT_NE(m_charset, nullptr);
        ASSERT_NE(m_charsetConv, nullptr);
        m_getFileCharset = ModuleLoader::symbolAs<GetFileCharsetFunction>(m_charset, "GetFileCharset");
        m_convertFile = ModuleLoader::symbolAs<ConvertFileFunction>(m_charsetConv, "convert_file");
        ASSERT_NE(m_getFileCharset, nullptr);
        ASSERT_NE(m_convertFile, nullptr);
    }

    void TearDown() override
    {
        // Unloading has to come last, because both function pointers lead into the modules. The
        // names that detection returned are copies by now.
        ModuleLoader::free(m_charsetConv);
        ModuleLoader::free(m_charset);
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }

    // Creates the file or truncates an existing one. The QFile closes and flushes when it goes out
    // of scope, so the returned path names a complete file.
    QString write(const QString& name, const QByteArray& content) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    // Copies the name, so the result does not depend on how long the module keeps its string. A
    // null is reported and turned into "(null)", which lets the caller's comparison fail readably
    // where building on the null would blur it with an empty name.
    QByteArray detect(const QString& file) const
    {
        // The buffer is zero-terminated UTF-16 owned by the string, valid only while `file` lives
        // unchanged. The cast is needed because Qt's 16-bit type and char16_t are distinct types.
        const char* charset = m_getFileCharset(reinterpret_cast<const char16_t*>(file.utf16()));
        EXPECT_NE(charset, nullptr);
        return QByteArray(charset ? charset : "(null)");
    }

    // Passes the module's result through: zero is failure, any other value success.
    int convert(const char* from, const char* to, const QString& input, const QString& output) const
    {
        return m_convertFile(from, to, reinterpret_cast<const char16_t*>(input.utf16()),
            reinterpret_cast<const char16_t*>(output.utf16()));
    }

    // The placeholder keeps a file that cannot be opened apart from an empty one.
    static QByteArray read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(unreadable)");
    }

    // Made anew for each test and deleted with its contents, so tests can reuse file names.
    QTemporaryDir m_folder;

private:
    ModuleLoader::Handle m_charset = nullptr;
    ModuleLoader::Handle m_charsetConv = nullptr;
    GetFileCharsetFunction m_getFileCharset = nullptr;
    ConvertFileFunction m_convertFile = nullptr;
};

// One subtitle cue around the text; the frame is plain ASCII, so it is the same in every 8-bit set.
constexpr char CueStart[] = "1\r\n00:00:01,000 --> 00:00:04,000\r\n";
constexpr char CueEnd[] = "\r\n\r\n";

// The text must already be in the wanted 8-bit set, because its bytes are joined to the frame
// unchanged.
QByteArray subtitle(const QByteArray& text)
{
    return CueStart + text + CueEnd;
}

// For text that is still to be encoded. The frame becomes UTF-16 along with the text, which the
// UTF-16 case needs: 8-bit frame bytes around 16-bit text would be valid in neither form.
QString subtitle(const QString& text)
{
    return QLatin1String(CueStart) + text + QLatin1String(CueEnd);
}

// Writes each code unit low byte first, after the mark FF FE. For example é, U+00E9, becomes E9
// 00. A character outside the basic plane is two units in a QString and so becomes four bytes.
QByteArray utf16LittleEndianWithMark(const QString& text)
{
    QByteArray bytes("\xff\xfe");
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

const QString French = QStringLiteral("Café crème, déjà vu à la façon de Noël. Élève naïve: où est le garçon?");
const QString German = QStringLiteral("Der große Bär läuft über die Straße und ärgert sich über Mäuse.");
const QString Quotes = QStringLiteral("“Café crème” costs 5 € – déjà vu. Élève naïve: où est le garçon? Très bien!");
const QString Chinese
    = QStringLiteral("你好，世界。今天天气很好，我们一起去公园散步吧。这是一个中文字幕文件的测试，用来检查字符集。");
const QString Japanese
    = QStringLiteral("こんにちは、世界。今日はとても良い天気ですね。これは日本語の字幕ファイルのテストです。");

// The same texts as written by Windows-1252, GB18030 and Shift_JIS editors.
const QByteArray QuotesWindows1252(
    "\x93"
    "Caf\xe9 cr\xe8me\x94 costs 5 \x80 \x96 d\xe9j\xe0 vu. \xc9l\xe8ve na\xefve: o\xf9 est le "
    "gar\xe7on? Tr\xe8s bien!");
const QByteArray ChineseGb18030(
    "\xc4\xe3\xba\xc3\xa3\xac\xca\xc0\xbd\xe7\xa1\xa3\xbd\xf1\xcc\xec\xcc\xec\xc6\xf8\xba\xdc\xba\xc3\xa3\xac\xce\xd2"
    "\xc3\xc7\xd2\xbb\xc6\xf0\xc8\xa5\xb9\xab\xd4\xb0\xc9\xa2\xb2\xbd\xb0\xc9\xa1\xa3\xd5\xe2\xca\xc7\xd2\xbb\xb8\xf6"
    "\xd6\xd0\xce\xc4\xd7\xd6\xc4\xbb\xce\xc4\xbc\xfe\xb5\xc4\xb2\xe2\xca\xd4\xa3\xac\xd3\xc3\xc0\xb4\xbc\xec\xb2\xe9"
    "\xd7\xd6\xb7\xfb\xbc\xaf\xa1\xa3");
// A hex escape takes in every hex digit that follows it, so the literal is broken wherever the
// next byte is printed as A, B, C, E or e. "\x81" "A" is the two bytes 81 41, while "\x81A" would
// be a single escape too large for a byte.
const QByteArray JapaneseShiftJis("\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\x81"
                                  "A\x90\xa2\x8a"
                                  "E\x81"
                                  "B\x8d\xa1\x93\xfa\x82\xcd\x82\xc6\x82\xc4\x82\xe0\x97\xc7\x82\xa2\x93V\x8b"
                                  "C\x82\xc5\x82\xb7\x82\xcb\x81"
                                  "B\x82\xb1\x82\xea\x82\xcd\x93\xfa\x96{\x8c\xea\x82\xcc\x8e\x9a\x96\x8b\x83t\x83@\x83"
                                  "C\x83\x8b\x82\xcc\x83"
                                  "e\x83X\x83g\x82\xc5\x82\xb7\x81"
                                  "B");

struct Case {
    // Also becomes part of the input's file name, so it must not contain a slash.
    const char* name;
    QByteArray file;
    const char* charset;
    QByteArray utf8;
};

// The Windows-1252 text needs its curly quotes, euro sign and dash: they lie between 80 and 9F,
// where ISO-8859-1 has control codes. The German text has no byte in that range and is expected
// under the ISO name. The UTF-16 case expects no mark in its result, since there the mark tells
// the byte order and is used up in decoding.
QList<Case> subtitleCases()
{
    const QByteArray mark("\xef\xbb\xbf");
    return {
        { "UTF-8", subtitle(Chinese.toUtf8()), "UTF-8", subtitle(Chinese.toUtf8()) },
        // The mark is text to iconv, so a UTF-8 file keeps it; the engines read it either way.
        { "UTF-8 with mark", mark + subtitle(French.toUtf8()), "UTF-8", mark + subtitle(French.toUtf8()) },
        { "UTF-16LE with mark", utf16LittleEndianWithMark(subtitle(French)), "UTF-16", subtitle(French.toUtf8()) },
        { "Windows-1252", subtitle(QuotesWindows1252), "WINDOWS-1252", subtitle(Quotes.toUtf8()) },
        { "ISO-8859-1", subtitle(German.toLatin1()), "ISO-8859-1", subtitle(German.toUtf8()) },
        { "GB18030", subtitle(ChineseGb18030), "GB18030", subtitle(Chinese.toUtf8()) },
        { "Shift_JIS", subtitle(JapaneseShiftJis), "SHIFT_JIS", subtitle(Japanese.toUtf8()) },
        { "ASCII", subtitle(QByteArray("Hello there")), "ASCII", subtitle(QByteArray("Hello there")) },
    };
}

} // namespace

// Each file goes through what a job does with an external subtitle: detect, then convert with the
// detected name into a temporary file that already exists from an earlier run.
TEST_F(CharsetModules, DetectsEachSubtitleSetAndConvertsItToUtf8)
{
    for (const Case& c : subtitleCases()) {
        SCOPED_TRACE(c.name);
        // The name holds a space and characters beyond ASCII, so the UTF-16 path has to survive
        // its way through both modules.
        const QString input = write(QStringLiteral("字幕 %1.srt").arg(QLatin1String(c.name)), c.file);
        // 4096 bytes are more than any converted cue here, so a converter that wrote over the old
        // content without truncating it would leave a tail of x.
        const QString output = write(QStringLiteral("subtitle.tmp"), QByteArray(4096, 'x'));

        const QByteArray charset = detect(input);
        EXPECT_EQ(charset, c.charset);
        // The detected name is handed on unchanged, which also shows that the converter knows the
        // detector's spellings.
        EXPECT_NE(convert(charset.constData(), "UTF-8", input, output), 0);
        EXPECT_EQ(read(output), c.utf8);
        EXPECT_EQ(read(input), c.file);
    }
}

TEST_F(CharsetModules, ConvertsFilesLargerThanItsBuffers)
{
    QByteArray file;
    QByteArray utf8;
    // A GB18030 cue is 130 bytes, 38 of frame and 92 of text, and 176 bytes in UTF-8. 600 of them
    // make 78000 bytes in and 105600 out.
    for (int cue = 0; cue < 600; ++cue) {
        file += subtitle(ChineseGb18030);
        utf8 += subtitle(Chinese.toUtf8());
    }
    const QString input = write(QStringLiteral("long.srt"), file);
    EXPECT_EQ(detect(input), "GB18030");
    // The names are in lower case here, unlike the detected ones, and the output file does not
    // exist yet.
    EXPECT_NE(convert("gb18030", "utf-8", input, path(QStringLiteral("long.tmp"))), 0);
    EXPECT_EQ(read(path(QStringLiteral("long.tmp"))), utf8);
}

TEST_F(CharsetModules, UnreadableOrUnrecognisedFilesGiveAnEmptyName)
{
    EXPECT_EQ(detect(path(QStringLiteral("missing.srt"))), "");
    EXPECT_EQ(detect(write(QStringLiteral("empty.srt"), QByteArray())), "");
    // Linux lets a folder be opened for reading and fails only the read itself, so this is a
    // different path from the missing file.
    EXPECT_EQ(detect(m_folder.path()), "");
}

TEST_F(CharsetModules, FailedConversionsReportZeroAndLeaveTheOutputAlone)
{
    // The ß of "große" is the byte DF. In UTF-8 that byte must be followed by a continuation byte,
    // which the letter e is not, and ASCII has no ß at all. One file therefore serves both the
    // invalid and the unconvertible case.
    const QString latin1 = write(QStringLiteral("latin1.srt"), subtitle(German.toLatin1()));
    const QString output = write(QStringLiteral("out.tmp"), "earlier run");
    struct Failure {
        const char* what;
        const char* from;
        const char* to;
        QString input;
        QString output;
    };
    const Failure failures[] = {
        { "unknown source set", "NO-SUCH-SET", "UTF-8", latin1, output },
        { "unknown target set", "ISO-8859-1", "NO-SUCH-SET", latin1, output },
        { "empty set name", "", "UTF-8", latin1, output },
        { "missing input", "ISO-8859-1", "UTF-8", path(QStringLiteral("missing.srt")), output },
        { "invalid in the source set", "UTF-8", "UTF-8", latin1, output },
        { "not in the target set", "ISO-8859-1", "ASCII", latin1, output },
        { "output folder missing", "ISO-8859-1", "UTF-8", latin1, path(QStringLiteral("gone/out.tmp")) },
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(convert(f.from, f.to, f.input, f.output), 0);
        // Checked after every row, because a bad character turns up only once the text before it
        // has been converted. A converter that had opened the output by then would have truncated
        // it.
        EXPECT_EQ(read(output), "earlier run");
    }
    // The missing folder must not be created on the way to failing.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("gone"))));
}

TEST_F(CharsetModules, FifosAndDevicesAreRefusedAtOnce)
{
    // Opening a FIFO to read waits until a writer comes, /dev/zero never ends, and /dev/null looks
    // like an empty file. A plain open and read would hang on the first two.
    const QString fifo = path(QStringLiteral("subtitle.srt"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString output = path(QStringLiteral("out.srt"));
    for (const QString& input : { fifo, QStringLiteral("/dev/zero"), QStringLiteral("/dev/null") }) {
        // The calls run on a second thread so that a hang can be timed. The lambda refers to
        // locals of this loop, so the thread must end before the loop moves on.
        auto reading = std::async(std::launch::async,
            [&] { return std::make_pair(detect(input), convert("latin1", "utf-8", input, output)); });
        if (reading.wait_for(std::chrono::milliseconds(TestSupport::hangTimeout())) != std::future_status::ready) {
            ADD_FAILURE() << input.toStdString() << " kept the reader waiting";
            // A writer that comes and goes ends a waiting open; a device read cannot be ended, so the
            // test ends the process rather than wait for ever.
            const int writer = open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            // A non-blocking open for writing fails at once when nobody has the FIFO open to read,
            // as when a device is the one hanging.
            if (writer >= 0)
                close(writer);
            if (reading.wait_for(std::chrono::milliseconds(TestSupport::hangTimeout())) != std::future_status::ready) {
                // _Exit flushes no streams, so the failure report is written out first. Returning
                // instead would block, since the future's destructor waits for its thread.
                std::fflush(nullptr);
                std::_Exit(1);
            }
        }
        const auto [charset, converted] = reading.get();
        EXPECT_EQ(charset, "") << input.toStdString();
        EXPECT_EQ(converted, 0) << input.toStdString();
    }
    EXPECT_FALSE(QFile::exists(output));
}
