// Writes the language files of the program folder from the English text table:
// language.bin (the installed languages), index.bin (text key to index) and en.bin (index to text).

#include "LanguageTable.h"
#include "foundation/IniFile.h"

#include <QDir>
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <english table> <output folder>\n", argv[0]);
        return 2;
    }
    QList<LanguageTable::Text> texts;
    QString error;
    if (!LanguageTable::read(QString::fromLocal8Bit(argv[1]), texts, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]) + u'/';
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }

    IniFile languages;
    languages.WriteString(QStringLiteral("Language"), QStringLiteral("1"), QStringLiteral("en"));
    IniFile index;
    IniFile english;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString number = QString::number(i + 1);
        index.WriteString(QStringLiteral("IndexTable"), texts[i].key, number);
        english.WriteString(QStringLiteral("Explain"), number, texts[i].english);
    }
    index.WriteString(QStringLiteral("Global"), QStringLiteral("MaxIndex"), QString::number(texts.size()));

    const bool written = save(languages, folder + QStringLiteral("language.bin"))
        && save(index, folder + QStringLiteral("index.bin")) && save(english, folder + QStringLiteral("en.bin"));
    return written ? 0 : 1;
}
