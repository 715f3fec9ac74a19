/*
 * Builds the shell script that takes the downloader's place in tests, from a fixed argument parser
 * and the test's own commands.
 */
#include "DownloaderScript.h"

#include <QFile>

bool writeDownloaderScript(const QString& path, const QString& body)
{
    // An option with a value shifts twice, once in its case and once after it; other arguments are
    // skipped singly. A repeated option keeps its last value.
    const QString prelude = QStringLiteral("#!/bin/sh\n"
                                           "while [ $# -gt 0 ]; do\n"
                                           "  case \"$1\" in\n"
                                           "    -o) folder=\"$2\"; shift ;;\n"
                                           "    -f) formats=\"$2\"; shift ;;\n"
                                           "    -i) address=\"$2\"; shift ;;\n"
                                           "  esac\n"
                                           "  shift\n"
                                           "done\n"
                                           "say() { printf '%s\\r\\n' \"$1\"; }\n");
    QFile file(path);
    // The chain ends at the first step that fails. Without the owner's execute bit the script
    // could not be started as a program.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write((prelude + body).toUtf8()) > 0
        && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
