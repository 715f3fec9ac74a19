/*
 * Supplies the subtitle tests with sample texts, a writer that encodes them into files, and a
 * reader that decodes such files through the external iconv program, so a detected set name is
 * checked by a decoder other than Qt's.
 */
#include "SubtitleTexts.h"

#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QStringEncoder>
#include <QTemporaryDir>

namespace SubtitleTexts {

const QString Cyrillic
    = QStringLiteral("1\n00:00:00,000 --> 00:00:02,000\nПривет, как у тебя дела? Сегодня хорошая погода.\n\n"
                     "2\n00:00:02,000 --> 00:00:04,000\nМы поедем в город завтра утром, если не будет дождя.\n");
const QString French = QStringLiteral("1\n00:00:00,000 --> 00:00:02,000\nLe café est fermé à côté de la gare, "
                                      "déjà depuis l'été. Ça arrive: élève, garçon, forêt, où, là, très.\n");

QString writeEncoded(const QTemporaryDir& dir, const QString& name, const QString& text, const char* encoding)
{
    QStringEncoder encoder(encoding);
    const QString path = dir.filePath(name);
    return TestMedia::writeFile(path, encoder.encode(text)) ? path : QString();
}

// iconv always writes UTF-8 here, whatever the source set, so the result compares directly with
// the original text. A failed run gives an empty string, which matches neither sample.
QString readWithIconv(const QString& path, const QString& charset)
{
    QByteArray output;
    if (!TestSupport::runProgram(QStringLiteral("iconv"),
            { QStringLiteral("-f"), charset, QStringLiteral("-t"), QStringLiteral("UTF-8"), path },
            TestSupport::HangTimeoutMs, &output))
        return QString();
    return QString::fromUtf8(output);
}

} // namespace SubtitleTexts
