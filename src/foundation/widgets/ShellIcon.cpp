/*
 * Takes the icon from Qt's file icon provider, asked afresh on each call.
 */
#include "foundation/widgets/ShellIcon.h"

#include <QFileIconProvider>
#include <QFileInfo>

QIcon ShellIconOf(const QString& path)
{
    return QFileIconProvider().icon(QFileInfo(path));
}
