#include "support/SubtitleRecipes.h"

#include <QDir>
#include <QFile>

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
        bool refused;
    } files[] = {
        { "ordinary.srt", cue("Hello") + cue("World"), false },
        { "line-at-limit.srt", cue(QByteArray(LineLimit, 'x')), false },
        { "line-at-limit-crlf.srt", "1\r\n" + QByteArray(LineLimit, 'x') + "\r\n", false },
        { "size-at-limit.srt", filledTo(SizeLimit), false },
        { "line-over-limit.srt", cue(QByteArray(LineLimit + 1, 'x')), true },
        { "one-megabyte-line.srt", cue(QByteArray(1024 * 1024, 'x')), true },
        { "size-over-limit.srt", filledTo(SizeLimit + 1), true },
    };
    QList<Recipe> recipes;
    const QDir dir(folder);
    for (const auto& file : files) {
        const QString path = dir.filePath(QString::fromLatin1(file.name));
        if (!write(path, file.bytes))
            return {};
        recipes.append({ QString::fromLatin1(file.name), path, file.refused });
    }
    const QString fifo = dir.filePath(QStringLiteral("fifo.srt"));
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        return {};
    recipes.append({ QStringLiteral("fifo.srt"), fifo, true });
    return recipes;
}

} // namespace SubtitleRecipes
