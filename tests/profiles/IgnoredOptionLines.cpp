#include "IgnoredOptionLines.h"

#include <QRegularExpression>

namespace {

// ffmpeg's words for an option given twice for one stream, with the option and value it used.
const QRegularExpression& lastOptionUsed()
{
    static const QRegularExpression used(QStringLiteral("only the last option '(\\S+) (.*)' will be used"));
    return used;
}

// Whether the option's last value in the vector is `value`.
bool vectorsLastValue(const QList<QByteArray>& vector, const QString& option, const QString& value)
{
    for (qsizetype i = vector.size() - 2; i >= 0; --i) {
        if (QString::fromUtf8(vector[i]) == option)
            return QString::fromUtf8(vector[i + 1]) == value;
    }
    return false;
}

} // namespace

QStringList ignoredOptionLines(const QByteArray& log, const QList<QByteArray>& vector)
{
    static const QRegularExpression ignored(QStringLiteral( //
        "has not been used for any stream" // ffmpeg: an option no stream or encoder took
        "|Unrecognized option" // ffmpeg: an option it does not know
        "|Option \\S+ not found" // ffmpeg: an option of a filter or muxer it does not know
        "|only the last option" // ffmpeg: an option given twice for one stream
        "|Trailing option" // ffmpeg: options after the last output
        "|Unknown option" // mencoder: an option it does not know
        "|is not an MEncoder option" // mencoder: a player's option
        "|Unknown suboption" // mencoder: a suboption an encoder or filter does not know
        "|Error parsing option" // mencoder
        "|doesn't exist|doesn't have a \\S+ parameter" // mencoder: a filter, or its parameter, it does not know
        "|[Ii]gnor(ed|ing) (option|suboption|unknown)" // either: an option it passes over
        ));
    QStringList lines;
    for (const QByteArray& line : log.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!ignored.match(text).hasMatch())
            continue;
        const QRegularExpressionMatch used = lastOptionUsed().match(text);
        if (used.hasMatch() && vectorsLastValue(vector, used.captured(1), used.captured(2)))
            continue;
        lines.append(text);
    }
    return lines;
}
