#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// The catalogue's titles and descriptions in the other interface languages: one table per language code
// (language/<code>.txt, "English | translation") and one list of names every language keeps as they are
// (language/names.txt: model, product and format names).
class ProfileTranslations {
public:
    // Returns false with "file:line: reason" in `error` on a malformed row or an English text given twice.
    bool read(const QString& folder, QString& error);

    // The text under "en" and under every language code whose table translates it or that keeps it as a
    // name; a code without a translation is left out, so the reader falls back to English.
    QMap<QString, QString> texts(const QString& english);

    // The table rows and names no title or description used; each is reported, so a stale row cannot stay.
    QStringList unused() const;

private:
    QMap<QString, QMap<QString, QString>> m_tables; // language code -> English -> translation
    QSet<QString> m_names;
    QSet<QString> m_used;
};
