// Prints what koCoreHD.so runs for one mencoder-style vector, with the stream between its two stages going
// to a file instead of the pipe, so that tools/bench/kocore-bench can run the same stages one after the
// other as its yardstick. The title's facts come from the program folder's disc reader and, for an NTSC
// title, from the film probe, which reads the pictures' flags with that folder's velt-disc-reader, as the
// module's own do; and where the title's files hold its picture and sound and where a trim lands, read by the
// same reader, so that the stages start a trim at the same unit, hold the same pictures and put the same
// silence into the sound as the module's (a sound that needs it leaves mencoder for the second stage).
//
//     build/bench-bin/kocore-stages PROGRAM_FOLDER INTERMEDIATE_FILE VECTOR...
//
// Prints one JSON object: "mencoder" and "second_stage" (the arguments after each program; the second
// empty for a one-stage run) and "output". A vector the module would refuse gives exit status 2.
#include "iforead/DiscStructure.h"
#include "koCoreHD/ArgumentTranslator.h"
#include "koCoreHD/FilmProbe.h"
#include "koCoreHD/TitleContext.h"
#include "platform/DllInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cstdio>
#include <optional>

namespace {

QJsonArray jsonArray(const std::vector<std::string>& arguments)
{
    QJsonArray array;
    for (const std::string& argument : arguments)
        array.append(QString::fromStdString(argument));
    return array;
}

void addTitleFacts(
    const QString& programFolder, const std::vector<std::string>& vector, KoCoreHD::TranslationContext& context)
{
    const KoCoreHD::DiscTitle title = KoCoreHD::discTitleOf(vector);
    if (title.title == 0)
        return;
    TDllInterface reader;
    GetDvdInfoFunction getInfo = nullptr;
    FreeDvdInfoFunction freeInfo = nullptr;
    if (!reader.Load(QDir(programFolder).absoluteFilePath("iforead.so"))
        || !ModuleLoader::resolve(reader.Handle(), "get_dvd_info", getInfo)
        || !ModuleLoader::resolve(reader.Handle(), "free_dvd_info", freeInfo))
        return;
    if (IforeadDisc* info = getInfo(title.disc.c_str())) {
        KoCoreHD::addTitleFacts(*info, title.title, context);
        freeInfo(info);
    }
    const ChildRun::StopSignal neverStopped;
    KoCoreHD::ProbedTitles probed;
    KoCoreHD::addNtscRate(QDir(programFolder).absoluteFilePath(QStringLiteral("velt-disc-reader")).toStdString(), title,
        KoCoreHD::convertedStretch(vector), context, probed, neverStopped, {});
}

// What the program folder's disc reader prints for the arguments after the disc's path; nothing when it fails.
std::optional<std::string> readerAnswer(
    const QString& programFolder, const std::string& disc, const QStringList& arguments)
{
    QProcess reader;
    reader.start(QDir(programFolder).absoluteFilePath(QStringLiteral("velt-disc-reader")),
        QStringList { QString::fromStdString(disc) } + arguments);
    if (!reader.waitForFinished(-1) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return std::nullopt;
    return reader.readAllStandardOutput().toStdString();
}

// Where the title's files hold it, read as the module reads it before a run.
KoCoreHD::HeldReads heldReads(const QString& programFolder, const KoCoreHD::DiscTitle& title)
{
    const QString number = QString::number(title.title);
    return { [=](uint64_t at) -> std::optional<DiscStructure::Landing> {
                const auto answer = readerAnswer(programFolder, title.disc, { number, QString::number(at) });
                return answer ? DiscStructure::parseLanding(*answer) : std::nullopt;
            },
        [=]() -> std::optional<DiscStructure::TitleSpans> {
            const auto answer = readerAnswer(programFolder, title.disc, { number });
            return answer ? DiscStructure::parseSpans(*answer) : std::nullopt;
        } };
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fputs("usage: kocore-stages PROGRAM_FOLDER INTERMEDIATE_FILE VECTOR...\n", stderr);
        return 2;
    }
    const std::vector<std::string> vector(argv + 3, argv + argc);
    KoCoreHD::TranslationContext context = KoCoreHD::machineContext(argv[2]);
    addTitleFacts(QString::fromLocal8Bit(argv[1]), vector, context);
    KoCoreHD::TranslatedRun run = KoCoreHD::translateVector(vector, context);
    if (!run.error.empty()) {
        std::fprintf(stderr, "the module cannot run the vector: %s\n", run.error.c_str());
        return 2;
    }
    KoCoreHD::addHeldFacts(vector, !run.outputIsNullDevice,
        heldReads(QString::fromLocal8Bit(argv[1]), KoCoreHD::discTitleOf(vector)), context);
    if (context.landing || !run.outputIsNullDevice)
        run = KoCoreHD::translateVector(vector, context);
    const QJsonObject stages { { "mencoder", jsonArray(run.firstStage) },
        { "second_stage", jsonArray(run.secondStage) }, { "output", QString::fromStdString(run.output) } };
    std::fputs(QJsonDocument(stages).toJson(QJsonDocument::Compact).append('\n').constData(), stdout);
    return 0;
}
