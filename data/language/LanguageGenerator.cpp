// Writes the language files of the program folder from the text tables: language.bin (the installed
// languages, in the order given), index.bin (text key to index, from the English table) and one
// "<code>.bin" per table (index to text).

#include "LanguageTable.h"
#include "foundation/IniFile.h"

#include <QDir>
#include <QHash>
#include <QString>

#include <cstdio>

namespace {

constexpr int fileVersion = 1;

bool save(IniFile& file, const QString& path)
{
    file.SetVersion(fileVersion);
    if (file.Save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

struct Language {
    QString code;
    QList<LanguageTable::Text> texts;
};

// "<code>=<table>" read into a language; false, with the reason printed, when it cannot be.
bool readLanguage(const QString& argument, Language& language)
{
    const qsizetype equals = argument.indexOf(u'=');
    if (equals <= 0) {
        std::fprintf(stderr, "not <code>=<table>: %s\n", qPrintable(argument));
        return false;
    }
    language.code = argument.left(equals);
    QString error;
    if (LanguageTable::read(argument.mid(equals + 1), language.texts, error))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output folder> en=<English table> [<code>=<table> ...]\n", argv[0]);
        return 2;
    }
    QList<Language> languages;
    for (int i = 2; i < argc; ++i) {
        Language language;
        if (!readLanguage(QString::fromLocal8Bit(argv[i]), language))
            return 1;
        languages.append(language);
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + u'/';
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }

    // The English table decides the keys and their indexes; another table may leave a key out (the
    // window then shows its English wording) but may not bring a key of its own.
    const QList<LanguageTable::Text>& english = languages.first().texts;
    QHash<QString, QString> indexOf;
    IniFile index;
    for (qsizetype i = 0; i < english.size(); ++i) {
        const QString number = QString::number(i + 1);
        indexOf.insert(english[i].key, number);
        index.WriteString(QStringLiteral("IndexTable"), english[i].key, number);
    }
    index.WriteString(QStringLiteral("Global"), QStringLiteral("MaxIndex"), QString::number(english.size()));
    bool written = save(index, folder + QStringLiteral("index.bin"));

    // Two-digit keys, as the language menu lists the codes in the ordinal order of their keys.
    IniFile list;
    for (qsizetype i = 0; i < languages.size(); ++i) {
        const Language& language = languages[i];
        list.WriteString(
            QStringLiteral("Language"), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), language.code);
        IniFile texts;
        for (const LanguageTable::Text& text : language.texts) {
            if (!indexOf.contains(text.key)) {
                std::fprintf(stderr, "%s: the key %s is not in the English table\n", qPrintable(language.code),
                    qPrintable(text.key));
                return 1;
            }
            texts.WriteString(QStringLiteral("Explain"), indexOf.value(text.key), text.text);
        }
        written = save(texts, folder + language.code + QStringLiteral(".bin")) && written;
    }
    written = save(list, folder + QStringLiteral("language.bin")) && written;
    return written ? 0 : 1;
}
