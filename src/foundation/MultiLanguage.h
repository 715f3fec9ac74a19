#pragma once

#include "foundation/IniFile.h"

#include <QString>

#include <map>

// One text id's entry: its index in the language files and its text in the current language.
struct TExplainTable {
    QString Index;
    QString Text;
};

// The text table of the current language, built from "index.bin" and one language file.
class MultiLanguage {
public:
    // Reads "index.bin" and "<code>.bin" of the folder (ending with "/"). Every id that "index.bin" lists
    // gets the new language's text, empty where that file has none; ids it no longer lists keep theirs.
    // False, with the table unchanged, when either file or the section "IndexTable" is missing.
    bool Load(const QString& folder, const QString& code);
    // The text of the id (exact, case-sensitive), or the English default when there is none or it is empty.
    QString GetText(const QString& id, const QString& englishDefault) const;

private:
    std::map<QString, TExplainTable, OrdinalLess> TextMap;
};
