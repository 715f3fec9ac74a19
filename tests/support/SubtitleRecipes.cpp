#include "support/SubtitleRecipes.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <sys/stat.h>

namespace SubtitleRecipes {

namespace {

constexpr qsizetype LineLimit = 64 * 1024;
constexpr qsizetype SizeLimit = 10 * 1024 * 1024;

QByteArray cue(const QByteArray& text)
{
    return "1\n00:00:00,000 --> 00:00:01,000\n" + text + "\n\n";
}

// Short cues up to the size.
QByteArray filledTo(qsizetype size)
{
    const QByteArray one = cue("a line of an ordinary length");
    QByteArray bytes;
    bytes.reserve(size);
    while (bytes.size() + one.size() <= size)
        bytes += one;
    return bytes + QByteArray(size - bytes.size(), '\n');
}

// Two cues of the text in the set, with the set's byte-order mark when it has one.
QByteArray encodedCues(const QString& text, const char* charset, bool mark = false)
{
    QStringEncoder encoder(charset, mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder(
        QStringLiteral("1\n00:00:01,000 --> 00:00:03,000\n%1\n\n2\n00:00:04,000 --> 00:00:05,000\n%1\n\n").arg(text));
}

const QString Czech = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. Česká řeč, šťastný den.");
const QString Japanese = QStringLiteral("こんにちは、世界。今日はいい天気ですね。日本語の字幕ファイルです。");

// Japanese in UTF-8 with one byte that UTF-8 never holds among its letters: the detection still names
// UTF-8, and players show the byte as a replacement mark.
QByteArray brokenUtf8()
{
    QByteArray bytes = encodedCues(Japanese, "UTF-8");
    bytes.insert(bytes.indexOf("\xe3\x80\x82") + 3, '\xff');
    return bytes;
}

// UTF-8 letters with a few bytes that stand alone (a line typed in a single-byte set, a byte gone bad): taken
// as a single-byte set, each UTF-8 letter would be burnt in as two wrong ones.
QByteArray mixedUtf8()
{
    return "1\n00:00:01,000 --> 00:00:03,000\nCaf\xc3\xa9 \xe9t\xe9 \xff\n\n"
           "2\n00:00:04,000 --> 00:00:05,000\n\xc3\xbc"
           "ber\n\n";
}

// A UTF-8 file whose second cue holds one letter typed in Latin-1.
QByteArray strayLatin1InSecondCue()
{
    return "1\n00:00:01,000 --> 00:00:03,000\nCaf\xc3\xa9 cr\xc3\xa8me for two\n\n"
           "2\n00:00:04,000 --> 00:00:05,000\nD\xe9j\xc3\xa0 vu\n\n";
}

// Japanese in Shift-JIS, which the detection names, with two bytes that Shift-JIS does not hold.
QByteArray strayBytesInShiftJis()
{
    return encodedCues(Japanese, "Shift_JIS") + "\xff\xfe\n";
}

QByteArray binary()
{
    QByteArray bytes;
    for (int round = 0; round < 8; ++round) {
        for (int value = 0; value < 256; ++value)
            bytes += char(value);
    }
    return bytes;
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

QList<Recipe> make(const QString& folder)
{
    const struct {
        const char* name;
        QByteArray bytes;
        Refusal refusal;
        QByteArray charset;
    } files[] = {
        { "ordinary.srt", cue("Hello") + cue("World"), Refusal::None, "UTF-8" },
        { "line-at-limit.srt", cue(QByteArray(LineLimit, 'x')), Refusal::None, "UTF-8" },
        { "line-at-limit-crlf.srt", "1\r\n00:00:00,000 --> 00:00:01,000\r\n" + QByteArray(LineLimit, 'x') + "\r\n",
            Refusal::None, "UTF-8" },
        { "size-at-limit.srt", filledTo(SizeLimit), Refusal::None, "UTF-8" },
        { "windows-1250.srt", encodedCues(Czech, "windows-1250"), Refusal::None, "WINDOWS-1250" },
        { "shift-jis.srt", encodedCues(Japanese, "Shift_JIS"), Refusal::None, "SHIFT_JIS" },
        { "utf-8-bom.srt", encodedCues(Japanese, "UTF-8", true), Refusal::None, "UTF-8" },
        { "utf-16le-bom.srt", encodedCues(Czech, "UTF-16LE", true), Refusal::None, "UTF-16" },
        { "utf-16be-bom.srt", encodedCues(Czech, "UTF-16BE", true), Refusal::None, "UTF-16" },
        { "advanced.ass",
            "[Script Info]\nScriptType: v4.00+\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, "
            "MarginR, MarginV, Effect, Text\nDialogue: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,Hello\n",
            Refusal::None, "UTF-8" },
        { "substation.ssa",
            "[Script Info]\nScriptType: v4.00\n\n[Events]\nFormat: Marked, Start, End, Style, Name, MarginL, "
            "MarginR, MarginV, Effect, Text\nDialogue: Marked=0,0:00:00.00,0:00:01.00,Default,,0000,0000,0000,,"
            "Hello\n",
            Refusal::None, "UTF-8" },
        { "web.vtt", "WEBVTT\n\n00:00.000 --> 00:01.000\nHello\n", Refusal::None, "UTF-8" },
        { "microdvd.sub", "{0}{25}Hello\n{30}{50}World\n{60}{70}Again\n", Refusal::None, "UTF-8" },
        { "subviewer.sub", "[INFORMATION]\n[END INFORMATION]\n[SUBTITLE]\n00:00:00.00,00:00:01.00\nHello\n",
            Refusal::None, "UTF-8" },
        { "mpl2.txt", "[0][10]Hello\n[12][20]World\n", Refusal::None, "UTF-8" },
        { "line-over-limit.srt", cue(QByteArray(LineLimit + 1, 'x')), Refusal::Limits, "UTF-8" },
        { "one-megabyte-line.srt", cue(QByteArray(1024 * 1024, 'x')), Refusal::Limits, "UTF-8" },
        { "size-over-limit.srt", filledTo(SizeLimit + 1), Refusal::Limits, "UTF-8" },
        { "broken-utf-8.srt", brokenUtf8(), Refusal::None, "UTF-8" },
        { "mixed-utf-8.srt", mixedUtf8(), Refusal::None, "UTF-8" },
        { "stray-latin-1.srt", strayLatin1InSecondCue(), Refusal::None, "UTF-8" },
        { "shift-jis-stray-bytes.srt", strayBytesInShiftJis(), Refusal::MixedSets, "SHIFT_JIS" },
        { "empty.srt", {}, Refusal::Empty, {} },
        { "binary.srt", binary(), Refusal::NotText, {} },
        { "nul-padded.srt", cue("Hello") + QByteArray(4096, '\0'), Refusal::NotText, "UTF-8" },
        { "notes.srt", "Shopping list\nmilk\nbread\n", Refusal::NoCue, "UTF-8" },
    };
    QList<Recipe> recipes;
    const QDir dir(folder);
    for (const auto& file : files) {
        const QString path = dir.filePath(QString::fromLatin1(file.name));
        if (!write(path, file.bytes))
            return {};
        recipes.append({ QString::fromLatin1(file.name), path, file.refusal, file.charset });
    }
    const QString fifo = dir.filePath(QStringLiteral("fifo.srt"));
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        return {};
    recipes.append({ QStringLiteral("fifo.srt"), fifo, Refusal::Limits, {} });
    return recipes;
}

} // namespace SubtitleRecipes
