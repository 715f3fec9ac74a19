#include "tools/dialog-tool/SlideshowSteps.h"

#include <optional>

namespace DialogInspect {

namespace {

const QStringList OptionNames = { QStringLiteral("--folder"), QStringLiteral("--set"), QStringLiteral("--answer"),
    QStringLiteral("--click"), QStringLiteral("--shot") };

} // namespace

bool ParseSlideshowArguments(const QStringList& arguments, SlideshowRequest& request, QString& error)
{
    std::optional<QString> folder;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        std::optional<QString> value;
        if (const qsizetype equals = name.indexOf(u'='); name.startsWith(QStringLiteral("--")) && equals > 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        }
        if (!OptionNames.contains(name)) {
            error = QStringLiteral("unknown argument %1; options: %2").arg(arguments[i], OptionNames.join(u' '));
            return false;
        }
        if (!value) {
            if (i + 1 == arguments.size()) {
                error = QStringLiteral("%1 needs a value").arg(name);
                return false;
            }
            value = arguments[++i];
        }
        if (name == u"--folder") {
            if (folder) {
                error = QStringLiteral("give --folder once");
                return false;
            }
            folder = *value;
        } else if (name == u"--answer") {
            request.answers.append(*value);
        } else if (name == u"--click") {
            request.steps.push_back({ SlideshowStep::Kind::Click, *value, QString() });
        } else if (name == u"--shot") {
            request.steps.push_back({ SlideshowStep::Kind::Shot, QString(), *value });
        } else {
            const qsizetype equals = value->indexOf(u'=');
            if (equals <= 0) {
                error = QStringLiteral("--set takes MEMBER=VALUE, not %1").arg(*value);
                return false;
            }
            request.steps.push_back({ SlideshowStep::Kind::Set, value->left(equals), value->mid(equals + 1) });
        }
    }
    if (!folder) {
        error = QStringLiteral("slideshow needs --folder DIR");
        return false;
    }
    request.folder = *folder;
    return true;
}

} // namespace DialogInspect
