#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace DialogInspect {

// One option of a subcommand, in command-line order.
struct ToolOption {
    QString name; // with its "--"
    QString value;
};

// The options after a subcommand, in order. Each takes its value as the next argument or after "="
// ("--name value", "--name=value"). False, with the reason, for a name not in `names` or a missing value.
bool ParseToolOptions(
    const QStringList& arguments, const QStringList& names, std::vector<ToolOption>& options, QString& error);

// A --set value "MEMBER=VALUE" split at its first "="; false, with the reason, without a member before it.
bool SplitSetting(const QString& setting, QString& member, QString& value, QString& error);

} // namespace DialogInspect
