#include "readers/SubtitleFileCheck.h"

#include "items/CharsetName.h"
#include "platform/FileDescriptor.h"
#include "readers/Utf8Evidence.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SubtitleFileCheck {

namespace {

constexpr size_t ReadBlock = 64 * 1024;

// The line that starts one cue, in each subtitle format the engines burn in. SAMI is not here: the file
// engine does not burn it in.
constexpr const char* CueLines[] = {
    // SubRip
    R"(\d+:\d{1,2}:\d{1,2}[,.]\d{1,3}[ \t]*-->[ \t]*\d+:\d{1,2}:\d{1,2}[,.]\d{1,3})",
    // WebVTT, whose hours may be left out
    R"((?:\d+:)?\d{2}:\d{2}\.\d{3}[ \t]+-->[ \t]+(?:\d+:)?\d{2}:\d{2}\.\d{3})",
    // ASS and SSA: the layer or "Marked=", then the start and the end
    R"(Dialogue:[ \t]*[^,\n]*,[ \t]*\d+:\d{2}:\d{2}[.:]\d{2,3}[ \t]*,[ \t]*\d+:\d{2}:\d{2}[.:]\d{2,3}[ \t]*,)",
    // MicroDVD: the first and the last frame
    R"(\{\d+\}\{\d*\})",
    // MPL2: the start and the end in tenths of a second
    R"(\[\d+\]\[\d*\])",
    // SubViewer
    R"(\d{2}:\d{2}:\d{2}\.\d{2}[ \t]*,[ \t]*\d{2}:\d{2}:\d{2}\.\d{2})",
};

const QRegularExpression& cueLine()
{
    static const QRegularExpression expression = [] {
        QStringList forms;
        for (const char* form : CueLines)
            forms << QLatin1String(form);
        return QRegularExpression(
            QStringLiteral("^[ \\t]*(?:") + forms.join(u'|') + u')', QRegularExpression::MultilineOption);
    }();
    return expression;
}

// The text as the engines read it in the named set: they convert through iconv, so iconv tells what the set
// holds. Nothing when the set is unknown to it or the bytes are not text of that set.
std::optional<QString> readIn(const QByteArray& set, QByteArray bytes)
{
    const iconv_t converter = ::iconv_open("UTF-8", set.isEmpty() ? "UTF-8" : set.constData());
    if (converter == iconv_t(-1))
        return std::nullopt;
    QByteArray text;
    char* in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    std::array<char, 16384> buffer;
    bool failed = false;
    while (inLeft > 0 && !failed) {
        char* out = buffer.data();
        size_t outLeft = buffer.size();
        failed = ::iconv(converter, &in, &inLeft, &out, &outLeft) == size_t(-1) && errno != E2BIG;
        text.append(buffer.data(), out - buffer.data());
    }
    ::iconv_close(converter);
    if (failed)
        return std::nullopt;
    return QString::fromUtf8(text);
}

// The text as far as it can be read without its set: a byte-order mark names the set, otherwise each byte
// stands for one character, which keeps the cue lines of any set that holds ASCII as they are.
QString readWithoutSet(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    if (!marked)
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(*marked);
    return decoder(bytes);
}

} // namespace

Verdict Judge(const QByteArray& bytes, const ReadingSet& set)
{
    if (bytes.isEmpty())
        return Verdict::Empty;
    std::optional<QString> text;
    if (!set) {
        text = readWithoutSet(bytes);
    } else if (NamesUtf8(QString::fromLatin1(*set))) {
        // UTF-8 with a few stray bytes goes to the engines with each shown as a replacement mark, as players
        // read it; text whose bytes mostly stand alone is in another set.
        if (Utf8Evidence::Of(bytes).ReadsAsUtf8())
            text = QString::fromUtf8(Utf8Evidence::Repaired(bytes));
    } else {
        text = readIn(*set, bytes);
    }
    if (!text)
        return Verdict::NotInItsSet;
    if (text->contains(QChar(u'\0')))
        return Verdict::NotText;
    // Lines may end in CR alone.
    text->replace(u'\r', u'\n');
    return cueLine().match(*text).hasMatch() ? Verdict::Usable : Verdict::NoCue;
}

Verdict Check(const QString& path, const ReadingSet& set)
{
    // Opening a FIFO without O_NONBLOCK waits for a writer; the type is judged on what was opened.
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status { };
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        return Verdict::Unreadable;
    if (!S_ISREG(status.st_mode))
        return Verdict::NotRegular;
    if (status.st_size > SizeLimit)
        return Verdict::TooLarge;
    QByteArray bytes;
    bytes.reserve(qsizetype(status.st_size));
    char block[ReadBlock];
    qint64 line = 0;
    for (;;) {
        const ssize_t count = ::read(file.get(), block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return Verdict::Unreadable;
        if (count == 0)
            return Judge(bytes, set);
        // The file may have grown since it was measured.
        if (bytes.size() + count > SizeLimit)
            return Verdict::TooLarge;
        for (ssize_t at = 0; at < count; ++at) {
            if (block[at] == '\n' || block[at] == '\r')
                line = 0;
            else if (++line > LineLimit)
                return Verdict::LineTooLong;
        }
        bytes.append(block, count);
    }
}

bool Refused(Verdict verdict)
{
    return verdict != Verdict::Usable && verdict != Verdict::Unreadable;
}

} // namespace SubtitleFileCheck
