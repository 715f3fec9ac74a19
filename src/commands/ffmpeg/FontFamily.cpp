/*
 * Has fontconfig scan a single font file by its path and returns the family name found there.
 */
#include "commands/ffmpeg/FontFamily.h"

#include <QFile>

#include <fontconfig/fontconfig.h>

namespace ConverterCmd {

QString FontFamilyOfFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    int faces = 0;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(name.constData()), 0, nullptr, &faces);
    if (!pattern)
        return QString();
    FcChar8* family = nullptr;
    QString result;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch)
        result = QString::fromUtf8(reinterpret_cast<const char*>(family));
    // The family string belongs to the pattern, so result must hold its copy before this call.
    FcPatternDestroy(pattern);
    return result;
}

} // namespace ConverterCmd
