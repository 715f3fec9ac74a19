#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

namespace TVideoConverter {
class TDataBase;
}

namespace ArgvInspect {

// How the preview is built; the defaults are the main window's.
struct PlayOptions {
    QSize area { 365, 237 };
    bool keepAspect = true;
    QString proxy;
};

// Reads the texts of --area ("WxH"), --keep-aspect ("0" or "1") and --proxy ("HOST:PORT"); an empty text
// keeps the default. False with the error for a text of another form.
bool ReadPlayOptions(
    const QString& area, const QString& keepAspect, const QString& proxy, PlayOptions& options, QString& error);

struct PlayVector {
    bool result = false;
    QList<QByteArray> argv;
};

// The play vector of the item as the preview builds it.
PlayVector BuildPlayVector(TVideoConverter::TDataBase& item, const PlayOptions& options);

} // namespace ArgvInspect
