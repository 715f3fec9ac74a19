/*
 * Turns a list of paths into a heading with one bare file name per line, and shows it through
 * TMsgForm::ShowNote.
 */
#include "ui/dialogs/UnreadableFilesNote.h"

#include "foundation/Language.h"
#include "ui/dialogs/MsgUnit.h"

#include <QFileInfo>

#include <algorithm>

namespace UnreadableFilesNote {

namespace {

// How many unread files the note names one by one.
constexpr qsizetype MostNamedFiles = 20;

} // namespace

QString Text(const QStringList& paths)
{
    QStringList lines { TLanguage::Instance()->GetMultiLanguage()->GetText(QStringLiteral("MSGUNIT_FILES_NOT_READ"),
        QStringLiteral("These files could not be read and were not added:")) };
    // The count is capped because first() must not be asked for more than the list holds. 21 paths
    // give 20 names and the final mark.
    for (const QString& path : paths.first(std::min(paths.size(), MostNamedFiles)))
        lines.append(QFileInfo(path).fileName());
    if (paths.size() > MostNamedFiles)
        lines.append(QStringLiteral("…"));
    return lines.join(u'\n');
}

void Show(QWidget* owner, const QStringList& paths)
{
    TMsgForm::ShowNote(owner, Text(paths));
}

} // namespace UnreadableFilesNote
