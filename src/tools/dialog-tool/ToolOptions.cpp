/*
 * Splits command-line arguments into named options, and a --set value into member and value. The
 * two splits work in sequence: "--set=SortComboBox=Name" first becomes the option "--set" with
 * "SortComboBox=Name", which SplitSetting then cuts at its own first "=".
 */
#include "tools/dialog-tool/ToolOptions.h"

namespace DialogInspect {

bool ParseToolOptions(
    const QStringList& arguments, const QStringList& names, std::vector<ToolOption>& options, QString& error)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        ToolOption option { arguments[i], QString() };
        bool hasValue = false;
        if (const qsizetype equals = option.name.indexOf(u'=');
            option.name.startsWith(QStringLiteral("--")) && equals > 0) {
            option.value = option.name.mid(equals + 1);
            option.name.truncate(equals);
            hasValue = true;
        }
        // Tested after the cut at "=", so the name is compared bare while the message quotes the
        // whole argument.
        if (!names.contains(option.name)) {
            error = QStringLiteral("unknown argument %1; options: %2").arg(arguments[i], names.join(u' '));
            return false;
        }
        if (!hasValue) {
            if (i + 1 == arguments.size()) {
                error = QStringLiteral("%1 needs a value").arg(option.name);
                return false;
            }
            // Advancing i here keeps the loop from reading the value as an option. The value is
            // taken as it stands, even if it begins with "--".
            option.value = arguments[++i];
        }
        options.push_back(std::move(option));
    }
    return true;
}

bool SplitSetting(const QString& setting, QString& member, QString& value, QString& error)
{
    const qsizetype equals = setting.indexOf(u'=');
    // Covers both no "=" (-1) and an empty member (0). An empty value is accepted: "A=" gives "A"
    // and "".
    if (equals <= 0) {
        error = QStringLiteral("--set takes MEMBER=VALUE, not %1").arg(setting);
        return false;
    }
    member = setting.left(equals);
    value = setting.mid(equals + 1);
    return true;
}

} // namespace DialogInspect
