#pragma once

#include <QByteArray>
#include <QString>

// Linux has no short (8.3) names: the "short form" of an existing path is the path itself in UTF-8.
// A path that does not exist gives "" and an error line "GetShortPathName Error!<errno>" in the log; an
// existing one is logged as "Get Short Path<path>".
QByteArray GetShortPath(const QString& path);
