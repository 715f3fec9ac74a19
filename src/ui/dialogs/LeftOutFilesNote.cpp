/*
 * Builds one note from two lists of file paths and shows it in the message box. Text lets
 * kindLines write a heading and file names for each list that has entries, and both lists draw on
 * one shared allowance of names.
 */
#include "ui/dialogs/LeftOutFilesNote.h"

#include "foundation/Language.h"
#include "ui/dialogs/MsgUnit.h"

#include <QFileInfo>

#include <algorithm>

namespace LeftOutFilesNote {

namespace {

// How many files the note names one by one.
constexpr qsizetype MostNamedFiles = 20;

QString text(const char* key, const char* english)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(QLatin1String(key), QString::fromUtf8(english));
}

// The heading and up to `names` of the files; "…" for the rest.
QStringList kindLines(const QString& heading, const QStringList& paths, qsizetype names)
{
    QStringList lines { heading };
    for (const QString& path : paths.first(std::min(paths.size(), names)))
        lines.append(QFileInfo(path).fileName());
    if (paths.size() > names)
        lines.append(QStringLiteral("…"));
    return lines;
}

} // namespace

QString Text(const QStringList& couldNotRead, const QStringList& notMedia)
{
    QStringList lines;
    qsizetype names = MostNamedFiles;
    if (!couldNotRead.isEmpty()) {
        lines = kindLines(
            text("MSGUNIT_FILES_NOT_READ", "These files could not be read and were not added:"), couldNotRead, names);
        // The second kind gets what the first left over: 15 unread files leave 5 names, so 12
        // files of the other kind show 5 and "…". After 20 or more unread files nothing is left,
        // and the second kind shows its heading and "…" alone.
        names -= std::min(names, couldNotRead.size());
    }
    if (!notMedia.isEmpty()) {
        if (!lines.isEmpty())
            lines.append(QString());
        lines += kindLines(
            text("MSGUNIT_FILES_NOT_VIDEOS", "These files are not videos the program can read and were not added:"),
            notMedia, names);
    }
    return lines.join(u'\n');
}

void Show(QWidget* owner, const QStringList& couldNotRead, const QStringList& notMedia)
{
    TMsgForm::ShowNote(owner, Text(couldNotRead, notMedia));
}

} // namespace LeftOutFilesNote
