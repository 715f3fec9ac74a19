/*
 * Joins two files into one table: the index file turns an id into an index text, and that index
 * text is the key looked up in the language file.
 */
#include "foundation/MultiLanguage.h"

bool MultiLanguage::Load(const QString& folder, const QString& code)
{
    IniFile index;
    if (!index.Load(folder + QStringLiteral("index.bin")))
        return false;
    IniFile texts;
    if (!texts.Load(folder + code + QStringLiteral(".bin")))
        return false;
    const IniFile::KeyMap* ids = index.FindSection(QStringLiteral("IndexTable"));
    if (!ids)
        return false;
    // The table is first touched here, after the last check that can fail, so the early returns
    // have nothing to undo.
    for (const auto& [id, indexText] : *ids) {
        TExplainTable& entry = TextMap[id];
        entry.Index = indexText;
        entry.Text = texts.ReadString(QStringLiteral("Explain"), indexText, QString());
    }
    return true;
}

QString MultiLanguage::GetText(const QString& id, const QString& englishDefault) const
{
    const auto found = TextMap.find(id);
    if (found != TextMap.end() && !found->second.Text.isEmpty())
        return found->second.Text;
    return englishDefault;
}
