#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The output paths a run gives its items. `folder` is the output folder with its trailing "/"; names are
// not made unique here (the command builders add "_N" when a file is taken).
namespace OutputNames {

struct DvdOutputs {
    QString Disc;
    QStringList Titles; // one per title number, in the given order
};

// A DVD row named `name`: split at its last "." into B and E, the disc gets folder + B + E and each title
// folder + B + "_Title" + number + E. A name without "." gives folders: folder + name + "/" and
// folder + name + "_Title" + number + "/".
DvdOutputs ForDvd(const QString& folder, const QString& name, const QList<int>& titleNumbers);

// A merge member: its source's file name cut before the first occurrence of its extension, then "." and
// the row's extension. A source without extension keeps its whole file name.
QString ForMergeMember(const QString& folder, const QString& sourcePath, const QString& extension);

} // namespace OutputNames
