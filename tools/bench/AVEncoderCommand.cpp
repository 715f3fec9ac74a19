// Prints the ffmpeg command AVEncoder.so runs for one ffmpeg-style vector of the command builders, made by
// the module's own translation with this machine's ffmpeg and encoders, so that tools/bench/avencoder-bench
// runs the same command directly as its yardstick.
//
//     build/bench-bin/avencoder-command VECTOR...
//
// Prints one JSON array: the ffmpeg program's path, then its arguments. A vector the module would refuse,
// or no ffmpeg on PATH, gives exit status 2.
#include "AVEncoder/MachineContext.h"
#include "ChildRun/ChildProcess.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: avencoder-command VECTOR...\n", stderr);
        return 2;
    }
    const std::string ffmpeg = ChildRun::findProgram("ffmpeg");
    if (ffmpeg.empty()) {
        std::fputs("no ffmpeg program on PATH\n", stderr);
        return 2;
    }
    const AVEncoder::Translation translation
        = AVEncoder::translateArguments({ argv + 1, argv + argc }, AVEncoder::machineContext(ffmpeg, {}));
    if (!translation.error.empty()) {
        std::fprintf(stderr, "the module cannot run the vector: %s\n", translation.error.c_str());
        return 2;
    }
    QJsonArray command;
    for (const std::string& argument : translation.arguments)
        command.append(QString::fromStdString(argument));
    std::fputs(QJsonDocument(command).toJson(QJsonDocument::Compact).append('\n').constData(), stdout);
    return 0;
}
