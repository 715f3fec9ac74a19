#pragma once

#include "foundation/MultiLanguage.h"

#include <QString>
#include <QStringList>

#include <memory>

// The twelve languages the program knows, by their Windows language ids (9 English, 17 Japanese, ...).
// The code of the row with the id; "en" for an id outside the table.
QString LanguageCodeOf(int id);
// The id of the row whose code equals the text exactly; -1 when none does.
int LanguageIdOf(const QString& code);
// The native name of the row with the id; "en" for an id outside the table.
QString LanguageNativeNameOf(int id);

// The current interface language and its texts. Used on the user-interface thread only.
class TLanguage {
public:
    static TLanguage* Instance();
    // A language object of its own; the program shares the one of Instance.
    TLanguage();
    ~TLanguage();

    // The current id, read once from "config.ini" ("SysConfig" / "Language", default 9) and taken as
    // stored. Without a data folder it is 9 and stays unread.
    int GetLanguageId();
    // The code of the current id; an id not yet known becomes 9 for good, without reading "config.ini".
    QString GetLanguageCode();
    // Loads the texts of the language from the program's "language/" folder, then stores the id in
    // "config.ini". False when the texts cannot be loaded (nothing changes) or the id cannot be stored
    // (the new texts are in use, the current id stays; the reason is logged).
    bool SetLanguage(int id);
    // Loads the texts of the current id from the program's "language/" folder, storing nothing. False when
    // they cannot be loaded (the table is unchanged).
    bool LoadTexts();
    // The text table, created empty on first use: every text then shows its English default.
    MultiLanguage* GetMultiLanguage();
    // Fills the list with one "id=native name" line per language that "language.bin" lists and the
    // table knows; without a list it does nothing.
    void FillLanguageList(QStringList* list);

private:
    std::unique_ptr<MultiLanguage> Texts;
    int LanguageId = -1;
};
