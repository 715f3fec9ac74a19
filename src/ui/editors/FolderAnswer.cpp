/*
 * Strips trailing slashes from a dialog's answer: "/home//" gives "/home", and "/" stays.
 */
#include "ui/editors/FolderAnswer.h"

QString FolderOfAnswer(const QString& answer)
{
    if (answer.trimmed().isEmpty())
        return QString();
    QString folder = answer;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}
