/*
 * Checks the texts of the preview options and builds the preview player's argument vector from the
 * values. ReadPlayOptions fills a PlayOptions, which BuildPlayVector hands to a play command that
 * lives for that one call.
 */
#include "tools/vector-tool/Play.h"

#include "player/PlayCmd.h"

#include <QRegularExpression>

namespace ArgvInspect {

// The texts are taken in turn, so an error in a later one leaves the earlier fields already
// changed.
bool ReadPlayOptions(
    const QString& area, const QString& keepAspect, const QString& proxy, PlayOptions& options, QString& error)
{
    if (!area.isEmpty()) {
        static const QRegularExpression size(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
        const QRegularExpressionMatch match = size.match(area);
        if (!match.hasMatch()) {
            error = QStringLiteral("--area takes WxH, as 365x237");
            return false;
        }
        options.area = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    if (!keepAspect.isEmpty()) {
        if (keepAspect != u"0" && keepAspect != u"1") {
            error = QStringLiteral("--keep-aspect takes 0 or 1");
            return false;
        }
        options.keepAspect = keepAspect == u"1";
    }
    if (!proxy.isEmpty()) {
        static const QRegularExpression hostPort(QStringLiteral("^[^:/\\s]+:\\d{1,5}$"));
        if (!hostPort.match(proxy).hasMatch()) {
            error = QStringLiteral("--proxy takes HOST:PORT");
            return false;
        }
        options.proxy = proxy;
    }
    return true;
}

PlayVector BuildPlayVector(TVideoConverter::TDataBase& item, const PlayOptions& options)
{
    ConverterCmd::TPlayCmd cmd;
    cmd.Proxy = options.proxy;
    PlayVector built;
    built.result = cmd.BuildCommand(&item, options.area, options.keepAspect);
    // The arguments are read after BuildCommand, while the command still exists.
    built.argv = cmd.GetArgs();
    return built;
}

} // namespace ArgvInspect
