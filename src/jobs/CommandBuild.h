#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TEngineLog;

// How a job builds an engine's argument vector. A build that fails is named where a failed run is looked
// into: which member or title could not be built, by which command, and the reasons its steps gave.
namespace CommandBuild {

// Runs `build` for `subject` (the source of the member or title, or the output a join or copy writes) with
// the command named `key`, and returns what it returned. On false the line of FailureLine goes to the
// diagnostic log and, when one is given, into the engine's failure log, which then stays as the record of a
// failed run.
bool Run(const QString& key, const QString& subject, TEngineLog* failureLog, const std::function<bool()>& build);

// "The command <key> could not be built for <subject>: " and the reasons, joined by "; ".
QString FailureLine(const QString& key, const QString& subject, const QStringList& reasons);

} // namespace CommandBuild
