/*
 * Builds the list of subtitle fonts from a text file, reading it line by line and keeping the
 * entries whose font file exists. Paths are made by plain concatenation, so the folder passed to
 * ReadFontList must end in a slash, as FontFolder's result does. An overlong line stops the
 * reading, but the entries gathered before it are still returned.
 */
#include "ui/editors/SubtitleFonts.h"

#include "platform/ProgramFolders.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

TFontFileInfo::TFontFileInfo(const QString& fontFile, const QString& fontName)
    : FontFile(fontFile)
    , FontName(fontName)
{
}

namespace SubtitleFonts {

namespace {

const QString ListFileName = QStringLiteral("font.ini");
const QString SectionHeading = QStringLiteral("[Font]");
const QString SelectedName = QStringLiteral("english");

// One line without its break; a line written with CR LF reads as it does in text mode.
QByteArray withoutLineBreak(QByteArray line)
{
    // The order matters: the LF has to go before the CR in front of it becomes the last byte.
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

QString FontFolder()
{
    return ProgramFolders::programFolder() + QStringLiteral("Fonts/");
}

FontList ReadFontList(const QString& folder)
{
    FontList list;
    QFile file(folder + ListFileName);
    if (!RegularFile::isRegular(QFile::encodeName(file.fileName()).constData()) || !file.open(QIODevice::ReadOnly))
        return list;
    while (!file.atEnd()) {
        const QByteArray raw = file.readLine();
        if (raw.isEmpty())
            break;
        const QByteArray bytes = withoutLineBreak(raw);
        // The limit counts undecoded bytes, so a letter that takes three bytes in UTF-8 uses up
        // three of them.
        if (bytes.size() > MaxLineLength)
            break;
        const QString line = QString::fromUtf8(bytes);
        const qsizetype equals = line.indexOf(u'=');
        if (line.contains(SectionHeading) || equals < 0)
            continue;
        const QString name = line.left(equals);
        const QString path = folder + line.mid(equals + 1);
        if (!QFileInfo(path).isFile())
            continue;
        list.entries.emplace_back(path, name);
        // The index counts listed fonts, not lines read.
        if (name.toLower() == SelectedName)
            list.selected = static_cast<int>(list.entries.size()) - 1;
    }
    return list;
}

} // namespace SubtitleFonts
