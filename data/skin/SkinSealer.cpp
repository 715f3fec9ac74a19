// Writes the seal of a built skin.rcc as the source of builtSkinSeal():
//     velt_skin_sealer SKIN_RCC OUTPUT_CPP
#include "skin/SkinFileSeal.h"

#include <QFile>
#include <QString>

#include <cstdio>

// Exits with 2 on a wrong argument count and 1 when a file fails. The output is opened only after
// the seal is made, so an unreadable input leaves an existing output untouched.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SKIN_RCC OUTPUT_CPP\n", argv[0]);
        return 2;
    }
    const SkinFileSeal seal = sealOf(QFile::decodeName(argv[1]));
    if (seal.size < 0) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // The "u" after %2 is plain text, the suffix of the generated number: a sum of 0x1a2b is
    // written as 0x00001a2bu.
    const QByteArray text = QStringLiteral("#include \"skin/SkinFileSeal.h\"\n\n"
                                           "SkinFileSeal builtSkinSeal()\n{\n    return { %1, 0x%2u };\n}\n")
                                .arg(seal.size)
                                .arg(seal.sum, 8, 16, QLatin1Char('0'))
                                .toUtf8();
    QFile output(QFile::decodeName(argv[2]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(text) != text.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
