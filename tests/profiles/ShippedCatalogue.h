#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The catalogue folders the build writes into the program folder.
namespace ShippedCatalogue {

QString videoFolder();
QString dvdFolder();
// The IDs of the profile files of a folder (every "<ID>.plist" but the group and category files), sorted.
QStringList profileIds(const QString& folder);

} // namespace ShippedCatalogue
