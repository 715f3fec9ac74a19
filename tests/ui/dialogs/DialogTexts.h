#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

// A test language table put into the program's shared texts for the lifetime of the object: the keys given
// show the texts given, every other key its English default. Clearing the keys again on destruction gives
// the defaults back.
class DialogTexts {
public:
    using Texts = QList<QPair<QString, QString>>;
    explicit DialogTexts(const Texts& texts);
    ~DialogTexts();

private:
    bool load(const Texts& texts);

    QTemporaryDir m_folder;
    Texts m_texts;
};
