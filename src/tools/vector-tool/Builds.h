#pragma once

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace ConverterCmd {
class TConverterCmd;
}

namespace TVideoConverter {
class TDataBase;
}

namespace ArgvInspect {

// One build that a command base offers: from the item, or from `pathCount` paths given as --arg values.
struct Build {
    const char* name;
    int pathCount;
    // Runs the build on a command of its base; nothing when the command is of another base.
    std::function<std::optional<bool>(
        ConverterCmd::TConverterCmd& cmd, TVideoConverter::TDataBase* item, const QStringList& paths)>
        run;
};

// Every build of every command base. Bases that share a build name each have a row under that name; the
// first row whose base the command has runs. A command base joins by adding its rows here.
const std::vector<Build>& Builds();

} // namespace ArgvInspect
