#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QObject;
class TConverterControl;

namespace ConverterCmd {
class TConverterCmd;
}

// The command registries in the order a run asks them, each with the job thread that runs its commands.
// The progress window and argv-inspect share this table; a registry joins by one row.
namespace JobRegistryOrder {

// What the progress window's engine label shows for the jobs of a registry.
enum class EngineLabel { Fps, Sectors, Size };

struct Row {
    QString name;
    // The item kind names ("Video", "DVD", ...) whose ArgvAssembler this registry is asked for.
    QStringList kinds;
    // The registry's command of a name key, or null; the registry keeps it.
    std::function<ConverterCmd::TConverterCmd*(const QString& key)> find;
    // A new job thread for the window; empty while no job thread runs this registry's commands, whose
    // commands then count as not found for a run.
    std::function<std::unique_ptr<TConverterControl>(QObject* window)> makeJob;
    EngineLabel label = EngineLabel::Fps;
};

// Every row, in order.
const std::vector<Row>& Rows();

// A row found for an item: the registry's command and the row itself; both null when none knows the key.
struct Found {
    ConverterCmd::TConverterCmd* cmd = nullptr;
    const Row* row = nullptr;
};

// The first row, in order, that is asked for items of `kind` and knows `key`; with an empty kind (no item)
// every row is asked. With `runnable` set, rows without a job thread are passed over.
Found FindCommand(const QString& kind, const QString& key, bool runnable);

// Appends a row at run time (a scripted engine in tests) and removes it again by name.
void AppendRow(Row row);
void RemoveRow(const QString& name);

} // namespace JobRegistryOrder
