#pragma once

#include <QList>
#include <QString>

// A text table of this folder (english.tsv and one per other language): text keys with their texts, in
// table order.
namespace LanguageTable {

struct Text {
    QString key;
    QString text;
};

// Reads the table. False, with "path:line: reason" in error, at the first line that is malformed or
// holds a key twice or a text the language files cannot carry.
bool read(const QString& path, QList<Text>& texts, QString& error);

// Why the language files cannot carry the text ("[" starts a section there, backslash-n reads back as
// a line feed); empty when they can.
QString uncarriable(const QString& text);

} // namespace LanguageTable
