// Writes COUNT keys "<PREFIX><n>" into the section "convert" of the INI file at PATH, one write each, so
// that a test can run two of these against one file at the same time.
#include "platform/WinIniFile.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: ini-writer PATH PREFIX COUNT\n");
        return 2;
    }
    WinIniFile ini(QString::fromLocal8Bit(argv[1]));
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);
    for (int n = 0; n < count; ++n) {
        if (!ini.writeInteger(QStringLiteral("convert"), prefix + QString::number(n), n))
            return 1;
    }
    return 0;
}
