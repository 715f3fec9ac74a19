#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class TProfile;

// Reads the profile file at `path` through the profile reader into a new profile, by the key rules of the
// profile records. Null, with a log line, when the file is no property list or lacks one of the root
// entries every profile carries.
std::unique_ptr<TProfile> ReadProfileFile(const QString& path);

// What the profile reader's last failed load says about the file, for a log line: "is no property list",
// or its reason when it has one ("nests deeper than 64 levels").
QString LoadFailureText();

// True when `id` names a file inside a folder: not empty, no path separator, no "..", no NUL.
bool IsPlainProfileId(const QByteArray& id);
