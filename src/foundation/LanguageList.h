#pragma once

#include <QString>
#include <QStringList>

// The language codes that "language.bin" lists, in the order of their keys (compared ordinally, so
// keys 1, 10, 2 give that order).
class TLanguageList : public QStringList {
public:
    // Reads "language.bin" of the folder (ending with "/"); false when it or its "Language" section is
    // missing.
    bool Load(const QString& folder);
};
