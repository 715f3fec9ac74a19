#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace TVideoConverter {
class TDataBase;
}

// The failed items of one run, in the order their first failures arrived: a key that tells the user which
// item failed, with its last failing job result code. Kept as pairs, since a key may hold any character.
class RunErrorList {
public:
    // A key already listed keeps its place and takes the newer code.
    void Record(const QString& key, int code);
    void Clear() { m_entries.clear(); }
    bool IsEmpty() const { return m_entries.isEmpty(); }
    const QList<std::pair<QString, int>>& Entries() const { return m_entries; }

    // The key of a failed item of the run's list, by its kind: a video's source path, an online video's
    // title, a merge's or slideshow's output file. A disc item's key is the output of the step that
    // failed (`lastStepOutput`), else its output file; so is the key of an item lacking the description
    // its kind's key comes from.
    static QString KeyOf(const TVideoConverter::TDataBase& item, const QString& lastStepOutput);

private:
    QList<std::pair<QString, int>> m_entries;
};
