#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ConverterCmd {
class TConverterCmd;
}

namespace ArgvInspect {

// A command registry that the program asks for a name key, with the item kinds it is asked for.
struct CommandSource {
    const char* name;
    QStringList kinds;
    std::function<ConverterCmd::TConverterCmd*(const QString& key)> find;
};

// Every registry, in the order the progress window asks them. A registry joins by one row here.
const std::vector<CommandSource>& CommandSources();

// The command of the first registry, in order, that is asked for items of `kind` and knows `key`; with an
// empty kind (no item) every registry is asked. Null when none knows the key.
ConverterCmd::TConverterCmd* FindCommand(const QString& kind, const QString& key);

} // namespace ArgvInspect
