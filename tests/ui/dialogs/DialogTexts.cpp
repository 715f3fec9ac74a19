/*
 * Writes a key-to-number index and a number-to-text table to a temporary folder and loads both
 * into the shared language object, with the test's texts first and empty ones at the end.
 */
#include "DialogTexts.h"

#include "foundation/IniFile.h"
#include "foundation/Language.h"

#include <gtest/gtest.h>

DialogTexts::DialogTexts(const Texts& texts)
    : m_texts(texts)
{
    EXPECT_TRUE(load(texts));
}

DialogTexts::~DialogTexts()
{
    Texts cleared;
    for (const auto& text : m_texts)
        cleared.append({ text.first, QString() });
    EXPECT_TRUE(load(cleared));
}

bool DialogTexts::load(const Texts& texts)
{
    IniFile index;
    IniFile english;
    int id = 0;
    for (const auto& [key, text] : texts) {
        // Numbers start at 1 and join the two files: the second key maps to 2, and its text is
        // stored under 2.
        ++id;
        index.WriteString(QStringLiteral("IndexTable"), key, QString::number(id));
        english.WriteString(QStringLiteral("Explain"), QString::number(id), text);
    }
    const QString folder = m_folder.path() + u'/';
    return index.Save(folder + QStringLiteral("index.bin")) && english.Save(folder + QStringLiteral("en.bin"))
        && TLanguage::Instance()->GetMultiLanguage()->Load(folder, QStringLiteral("en"));
}
