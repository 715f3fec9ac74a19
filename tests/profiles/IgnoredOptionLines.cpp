#include "IgnoredOptionLines.h"

#include <QRegularExpression>

QStringList ignoredOptionLines(const QByteArray& log)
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
        if (ignored.match(text).hasMatch())
            lines.append(text);
    }
    return lines;
}
