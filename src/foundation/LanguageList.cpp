/*
 * Reads the codes through a temporary IniFile and appends them, so a second Load adds to those
 * already held.
 */
#include "foundation/LanguageList.h"

#include "foundation/IniFile.h"

bool TLanguageList::Load(const QString& folder)
{
    IniFile file;
    if (!file.Load(folder + QStringLiteral("language.bin")))
        return false;
    const IniFile::KeyMap* languages = file.FindSection(QStringLiteral("Language"));
    if (!languages)
        return false;
    for (const auto& entry : *languages)
        append(entry.second);
    return true;
}
