#pragma once

#include <QString>
#include <QtGlobal>

// What the program knows of its skin.rcc before it maps it: the size and a checksum of the file that was
// built with it. A file cut short or written over would make the resource system read its tables out of
// bounds, so the program compares the seal at start and maps nothing that differs.
struct SkinFileSeal {
    qint64 size = -1; // -1: not a readable regular file
    quint32 sum = 0;

    bool operator==(const SkinFileSeal&) const = default;
};

// The seal of the file at `path`, read in pieces (only a regular file is opened).
SkinFileSeal sealOf(const QString& path);

// The seal of the skin.rcc built with this program; written at build time.
SkinFileSeal builtSkinSeal();
