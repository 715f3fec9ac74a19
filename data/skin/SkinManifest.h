#pragma once

#include <QList>
#include <QSize>
#include <QString>

// One row of the skin manifest (skin-images.txt): an image the generator draws.
struct SkinImageRow {
    QString name;
    QSize size;
    QString style;
    QString variant;
    QString textKey;
    QString caption;

    bool hasText() const { return !textKey.isEmpty(); }
    // The resource name in the given language: language images carry the upper-case code, with "_" for "-",
    // and "_" in front ("ZH_HANS_INFO_BUTTON_NOR" for "zh-hans").
    QString resourceName(const QString& languageCode) const;
};

// Reads the manifest; on a malformed row returns false with the line number and reason in `error`.
bool readSkinManifest(const QString& path, QList<SkinImageRow>& rows, QString& error);
