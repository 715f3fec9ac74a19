// argv-inspect: builds the engine argument vector of one item described as JSON, without running an
// engine, and prints {"result": ..., "argv": [...]}. Errors in the description or the options go to
// standard error with exit status 2. With --every-profile it prints the vector of each shipped profile for
// the item, with --probe a media file's description instead, with --disc a disc's, with --play the preview
// player's vector.

#include "tools/item-json/ItemJson.h"
#include "tools/vector-tool/Builds.h"
#include "tools/vector-tool/Disc.h"
#include "tools/vector-tool/Play.h"
#include "tools/vector-tool/Probe.h"
#include "tools/vector-tool/ProfileOption.h"

#include "commands/base/ConverterCmd.h"
#include "items/DataBase.h"
#include "jobs/JobRegistryOrder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// Differs from the status 1 that PrintProbe and PrintDisc return when the medium itself cannot be
// read.
constexpr int UsageError = 2;

// Returns the exit status, so that a caller can report and leave in one step with "return
// fail(...)".
int fail(const QString& message)
{
    std::fprintf(stderr, "argv-inspect: %s\n", qPrintable(message));
    return UsageError;
}

// Several rows may share a name, so a repeated one is dropped and the order of first appearance
// kept. The help text and the unknown-build error both use this list.
QStringList buildNames()
{
    QStringList names;
    for (const ArgvInspect::Build& build : ArgvInspect::Builds()) {
        const QString name = QLatin1String(build.name);
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

// The rows registered under the build's name, in order.
std::vector<const ArgvInspect::Build*> buildsNamed(const QString& name)
{
    // The pointers refer to elements of the vector that Builds() returns by reference, so they
    // hold only while that vector is unchanged.
    std::vector<const ArgvInspect::Build*> rows;
    for (const ArgvInspect::Build& build : ArgvInspect::Builds()) {
        if (name == QLatin1String(build.name))
            rows.push_back(&build);
    }
    return rows;
}

bool readInput(const QString& fileName, QByteArray& data, QString& error)
{
    QFile file(fileName);
    // Opening from stdin ignores the name given to QFile, so "-" is not looked up on disk; a file
    // of that name has to be given as "./-".
    const bool fromStandardInput = fileName.isEmpty() || fileName == u"-";
    const bool opened = fromStandardInput ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        error = QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString());
        return false;
    }
    data = file.readAll();
    return true;
}

// The item that the JSON text describes; false with the error otherwise.
bool parseItem(const QByteArray& data, ItemJson::ReadContext& context,
    std::unique_ptr<TVideoConverter::TDataBase>& item, QString& error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("invalid JSON at offset %1: %2").arg(parseError.offset).arg(parseError.errorString());
        return false;
    }
    if (!document.isObject()) {
        error = QStringLiteral("the JSON must be one item object");
        return false;
    }
    // The context belongs to the caller. The callers here declare it before the item, so that the
    // item is destroyed first.
    item = ItemJson::ReadItem(context, document.object());
    if (!item)
        error = context.error();
    return item != nullptr;
}

// The item described by the JSON file (or standard input); false with the error otherwise.
bool readItem(const QString& fileName, ItemJson::ReadContext& context,
    std::unique_ptr<TVideoConverter::TDataBase>& item, QString& error)
{
    QByteArray data;
    // Parsing runs only after a successful read, so `error` holds the message of the step that
    // failed.
    return readInput(fileName, data, error) && parseItem(data, context, item, error);
}

// `result` is what the build itself returned, not whether one ran: a build that returns false
// still has its vector printed, and the exit status stays 0.
struct Built {
    bool result = false;
    QList<QByteArray> argv;
};

// Builds with the command of name key `key` (for the item's kind, or any kind without an item): the first
// of `builds` that the command's base offers runs. False with the error when no command or build fits.
bool build(const QString& key, TVideoConverter::TDataBase* item, const std::vector<const ArgvInspect::Build*>& builds,
    const QStringList& paths, Built& built, QString& error)
{
    // A null item gives an empty kind, which also selects the shorter of the two error messages
    // below.
    const QString kind = item ? item->GetType() : QString();
    ConverterCmd::TConverterCmd* cmd = JobRegistryOrder::FindCommand(kind, key, false).cmd;
    if (!cmd) {
        error = kind.isEmpty()
            ? QStringLiteral("no command registry knows the key \"%1\"").arg(key)
            : QStringLiteral("no command registry asked for \"%1\" items knows the key \"%2\"").arg(kind, key);
        return false;
    }
    for (const ArgvInspect::Build* row : builds) {
        // An empty optional means that the row is for another command base, so the next row is
        // tried. An optional holding false means that the build ran and returned false, which ends
        // the search like true does.
        if (const std::optional<bool> result = row->run(*cmd, item, paths)) {
            built = { *result, cmd->GetArgs() };
            return true;
        }
    }
    // All rows in `builds` share one name, so the first can stand for them. The list must not be
    // empty; main refuses an unknown build name before it gets here.
    error = QStringLiteral("the command \"%1\" has no build %2").arg(key, QLatin1String(builds.front()->name));
    return false;
}

// Builds the item once for each profile of the shipped catalogue of its kind, each time as a newly added
// item gets that profile, and prints {"<ID>": {"result": ..., "argv": [...]}, ...}: one process for the
// whole catalogue.
int printEveryProfile(const QString& fileName, const std::vector<const ArgvInspect::Build*>& builds)
{
    QByteArray data;
    QString error;
    ItemJson::ReadContext firstContext;
    std::unique_ptr<TVideoConverter::TDataBase> first;
    // Standard input can be read only once, so the text is kept and parsed again for each profile.
    // This first parse supplies the item kind for the catalogue and reports a bad description
    // before any profile is tried.
    if (!readInput(fileName, data, error) || !parseItem(data, firstContext, first, error))
        return fail(error);
    const ArgvInspect::ShippedProfiles catalogue(first->GetType());
    QJsonObject printed;
    for (const QString& id : catalogue.Ids()) {
        // Each profile gets a newly parsed item, so nothing that an earlier profile or build wrote
        // into the target carries over.
        ItemJson::ReadContext context;
        std::unique_ptr<TVideoConverter::TDataBase> item;
        Built built;
        // The order matters: the item exists only once parseItem succeeds, and the command key is
        // read from the target after Apply has filled it. One failing profile ends the run, and
        // since printing waits until after the loop, no partial object reaches standard output.
        if (!parseItem(data, context, item, error) || !catalogue.Apply(id, *item, error)
            || !build(item->Target.ArgvAssembler, item.get(), builds, {}, built, error))
            return fail(QStringLiteral("profile %1: %2").arg(id, error));
        QJsonArray argv;
        for (const QByteArray& entry : built.argv)
            argv.append(QString::fromUtf8(entry));
        // QJsonObject keeps its keys sorted, so here "argv" comes before "result", unlike in
        // printVector.
        printed.insert(
            id, QJsonObject { { QStringLiteral("result"), built.result }, { QStringLiteral("argv"), argv } });
    }
    std::fputs(QJsonDocument(printed).toJson().constData(), stdout);
    return 0;
}

// Written by hand so that "result" comes first and each entry has a line of its own.
void printVector(bool result, const QList<QByteArray>& args)
{
    QByteArray text = QByteArrayLiteral("{\n    \"result\": ") + (result ? "true" : "false") + ",\n    \"argv\": [";
    for (qsizetype i = 0; i < args.size(); ++i) {
        // A JSON document needs an array or object at the top, so the text is wrapped in a
        // one-element array to get it escaped, and the brackets are then cut off. For -i the
        // document is ["-i"], 6 bytes, and mid(1, 4) leaves "-i" with its quotes.
        const QByteArray quoted
            = QJsonDocument(QJsonArray { QString::fromUtf8(args[i]) }).toJson(QJsonDocument::Compact);
        // The comma goes in front of each entry but the first, so none trails after the last.
        text += (i ? ",\n        " : "\n        ") + quoted.mid(1, quoted.size() - 2);
    }
    // An empty list closes on the same line, as "argv": [].
    text += args.isEmpty() ? "]\n}\n" : "\n    ]\n}\n";
    std::fputs(text.constData(), stdout);
}

} // namespace

// Picks one mode and returns from it: the disc description, the probe, the preview vector, and
// otherwise an engine build for one profile or for each. The modes are tested in that order, so a
// later check can rely on the earlier options being absent.
int main(int argc, char** argv)
{
    // Must exist before PrintDisc, which may run an event loop to wait for the disc reader.
    QCoreApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Builds the engine argument vector of one item described as JSON (FILE, or standard input) and "
                       "prints it as {\"result\": ..., \"argv\": [...]}."));
    parser.addHelpOption();
    const QCommandLineOption keyOption(QStringLiteral("key"),
        QStringLiteral("Command name key to use instead of the item's Target.ArgvAssembler."), QStringLiteral("KEY"));
    const QCommandLineOption buildOption(QStringLiteral("build"),
        QStringLiteral("Build to run: %1 (default BuildCommand).").arg(buildNames().join(u", ")),
        QStringLiteral("NAME"));
    const QCommandLineOption argOption(QStringLiteral("arg"),
        QStringLiteral("A path for builds that take paths, in order; repeat for each."), QStringLiteral("VALUE"));
    const QCommandLineOption probeOption(QStringLiteral("probe"),
        QStringLiteral("Instead of building: probe the media file as the program does and print its description."),
        QStringLiteral("MEDIA"));
    const QCommandLineOption thumbnailsOption(QStringLiteral("thumbnails"),
        QStringLiteral("With --probe: grab the thumbnail in this folder too."), QStringLiteral("FOLDER"));
    const QCommandLineOption profileOption(QStringLiteral("profile"),
        QStringLiteral("Fill the item's target from this shipped profile first, as a newly added item gets it."),
        QStringLiteral("ID"));
    const QCommandLineOption discOption(QStringLiteral("disc"),
        QStringLiteral("Instead of building: read the disc (image, drive or DVD folder) as the program does and "
                       "print its description."),
        QStringLiteral("PATH"));
    const QCommandLineOption everyProfileOption(QStringLiteral("every-profile"),
        QStringLiteral("Build once for each shipped profile of the item's catalogue, as --profile does, and print "
                       "{\"<ID>\": {\"result\": ..., \"argv\": [...]}, ...}."));
    parser.addOptions({ keyOption, buildOption, argOption, probeOption, thumbnailsOption, profileOption,
        everyProfileOption, discOption });
    // Preview player: the play vector instead of an engine vector.
    const QCommandLineOption playOption(QStringLiteral("play"),
        QStringLiteral("Instead of an engine vector: build the preview player's vector for the item."));
    const QCommandLineOption areaOption(QStringLiteral("area"),
        QStringLiteral("With --play: the play area's size (default 365x237)."), QStringLiteral("WxH"));
    const QCommandLineOption keepAspectOption(QStringLiteral("keep-aspect"),
        QStringLiteral("With --play: 1 keeps the picture's aspect (default), 0 does not."), QStringLiteral("0|1"));
    const QCommandLineOption proxyOption(QStringLiteral("proxy"),
        QStringLiteral("With --play: the HTTP proxy of online videos (default none)."), QStringLiteral("HOST:PORT"));
    parser.addOptions({ playOption, areaOption, keepAspectOption, proxyOption });
    parser.addPositionalArgument(
        QStringLiteral("FILE"), QStringLiteral("The item as JSON; - or none: standard input."));
    // parse() rather than process(), which would end the program itself with its own exit status
    // on an error. This is also why --help has to be handled by hand below.
    if (!parser.parse(app.arguments()))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.positionalArguments().size() > 1)
        return fail(QStringLiteral("give at most one FILE"));
    if (parser.isSet(discOption)) {
        // optionNames() lists an option once for each time it was given, so a repeated --disc is
        // refused as well.
        if (parser.optionNames().size() > 1 || !parser.positionalArguments().isEmpty())
            return fail(QStringLiteral("--disc goes alone"));
        return ArgvInspect::PrintDisc(parser.value(discOption));
    }
    if (parser.isSet(probeOption))
        return ArgvInspect::PrintProbe(parser.value(probeOption), parser.value(thumbnailsOption));
    if (parser.isSet(thumbnailsOption))
        return fail(QStringLiteral("--thumbnails goes with --probe"));

    // The three dependent options lead in here too, so that --area without --play is an error
    // instead of being silently ignored.
    if (parser.isSet(playOption) || parser.isSet(areaOption) || parser.isSet(keepAspectOption)
        || parser.isSet(proxyOption)) {
        if (!parser.isSet(playOption))
            return fail(QStringLiteral("--area, --keep-aspect and --proxy go with --play"));
        ArgvInspect::PlayOptions options;
        QString error;
        // value() is empty for an option that was not given, which leaves the default in
        // `options`, such as the area of 365x237.
        if (!ArgvInspect::ReadPlayOptions(
                parser.value(areaOption), parser.value(keepAspectOption), parser.value(proxyOption), options, error))
            return fail(error);
        ItemJson::ReadContext context;
        std::unique_ptr<TVideoConverter::TDataBase> item;
        if (!readItem(parser.positionalArguments().value(0), context, item, error))
            return fail(error);
        const ArgvInspect::PlayVector built = ArgvInspect::BuildPlayVector(*item, options);
        printVector(built.result, built.argv);
        return 0;
    }

    const QString buildName = parser.isSet(buildOption) ? parser.value(buildOption) : QStringLiteral("BuildCommand");
    const std::vector<const ArgvInspect::Build*> builds = buildsNamed(buildName);
    if (builds.empty())
        return fail(
            QStringLiteral("unknown build \"%1\", expected one of: %2").arg(buildName, buildNames().join(u", ")));
    // Only the first row is asked, so rows that share a build name must agree on their path count.
    const int pathCount = builds.front()->pathCount;
    const QStringList paths = parser.values(argOption);
    // The count must match exactly, so a build without paths also refuses a stray --arg. With a
    // count of 2 and one value the message reads "takes 2 --arg value(s), 1 given".
    if (paths.size() != pathCount)
        return fail(
            QStringLiteral("%1 takes %2 --arg value(s), %3 given").arg(buildName).arg(pathCount).arg(paths.size()));

    // value(0) gives an empty string when there is no FILE, which readInput takes as standard
    // input.
    const QString fileName = parser.positionalArguments().value(0);
    if (parser.isSet(everyProfileOption)) {
        // This mode takes both the profile and the command key from the catalogue and passes no
        // paths to the build, so options that set them would conflict.
        if (parser.isSet(profileOption) || parser.isSet(keyOption) || pathCount != 0)
            return fail(QStringLiteral("--every-profile goes without --profile, --key and builds from paths"));
        return printEveryProfile(fileName, builds);
    }

    // An item is needed to build from, or to name the command; builds from paths with --key need none.
    ItemJson::ReadContext context;
    std::unique_ptr<TVideoConverter::TDataBase> item;
    // A path build with --key and no FILE skips the read, so it does not wait on standard input.
    // Giving "-" counts as a FILE and does read it.
    if (pathCount == 0 || !parser.isSet(keyOption) || !fileName.isEmpty()) {
        QString error;
        if (!readItem(fileName, context, item, error))
            return fail(error);
    }
    if (parser.isSet(profileOption)) {
        QString error;
        if (!item)
            return fail(QStringLiteral("--profile needs an item"));
        // Has to come before the key is chosen below, because the key may be read from the target
        // that the profile fills.
        if (!ArgvInspect::ShippedProfiles(item->GetType()).Apply(parser.value(profileOption), *item, error))
            return fail(error);
    }

    // The item is null only when --key was given, so the other branch can dereference it.
    const QString key = parser.isSet(keyOption) ? parser.value(keyOption) : item->Target.ArgvAssembler;
    Built built;
    QString error;
    if (!build(key, item.get(), builds, paths, built, error))
        return fail(error);
    printVector(built.result, built.argv);
    return 0;
}
