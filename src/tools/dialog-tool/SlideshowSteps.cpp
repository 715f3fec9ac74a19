/*
 * Turns the arguments of the slideshow subcommand into a request. ParseToolOptions splits them
 * into name and value pairs, and the loop here sorts the pairs into the folder, the steps and the
 * answers. On failure the request may be partly filled, so a caller should use it only after true.
 */
#include "tools/dialog-tool/SlideshowSteps.h"

#include "tools/dialog-tool/ToolOptions.h"

#include <optional>

namespace DialogInspect {

bool ParseSlideshowArguments(const QStringList& arguments, SlideshowRequest& request, QString& error)
{
    std::vector<ToolOption> options;
    if (!ParseToolOptions(arguments,
            { QStringLiteral("--folder"), QStringLiteral("--set"), QStringLiteral("--answer"),
                QStringLiteral("--click"), QStringLiteral("--shot") },
            options, error))
        return false;
    // The optional tells a missing --folder from one given an empty value; "--folder=" counts as
    // given.
    std::optional<QString> folder;
    for (const ToolOption& option : options) {
        if (option.name == u"--folder") {
            if (folder) {
                error = QStringLiteral("give --folder once");
                return false;
            }
            folder = option.value;
        } else if (option.name == u"--answer") {
            // Answers are kept apart from the steps, so their place among the clicks does not
            // matter, only their order among themselves.
            request.answers.append(option.value);
        } else if (option.name == u"--click") {
            request.steps.push_back({ SlideshowStep::Kind::Click, option.value, QString() });
        } else if (option.name == u"--shot") {
            request.steps.push_back({ SlideshowStep::Kind::Shot, QString(), option.value });
        } else {
            // Only --set can reach this branch, because ParseToolOptions refuses names outside the
            // list above.
            SlideshowStep step { SlideshowStep::Kind::Set, QString(), QString() };
            if (!SplitSetting(option.value, step.member, step.value, error))
                return false;
            request.steps.push_back(step);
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
