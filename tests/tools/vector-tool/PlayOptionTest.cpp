/*
 * Runs argv-inspect as a child process with --play and checks the preview vector it prints.
 * inspectPlay sends one item as JSON on standard input and reduces the JSON answer to exit code,
 * result flag and vector. The tests cover an online video behind a proxy, a local path, previews
 * that are turned down with a false result, and malformed options that end with status 2.
 */
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Played {
    int exitCode = -1;
    bool result = false;
    QStringList argv;
};

// Runs argv-inspect with the item JSON on standard input.
Played inspectPlay(const QStringList& arguments, const QByteArray& item)
{
    QProcess process;
    process.start(TestSupport::programFolder() + QStringLiteral("argv-inspect"), arguments);
    process.write(item);
    // Closing the channel gives the child its end of input; a program that reads to the end would
    // otherwise wait until the timeout.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(TestSupport::hangTimeout()));
    const QJsonObject output = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    // Output that is no JSON object parses to an empty one, so it reads as a false result with no
    // arguments, just like a preview that was turned down.
    Played played { process.exitCode(), output.value(QStringLiteral("result")).toBool(), {} };
    for (const QJsonValue& entry : output.value(QStringLiteral("argv")).toArray())
        played.argv.append(entry.toString());
    return played;
}

QByteArray onlineVideo(int formatIndex)
{
    return QByteArrayLiteral(R"({ "Type": "Youtube", "OnlineVideo": { "Formats": [ { "ContainerName": "mp4",
        "Size": 104857600, "Address": "http://media.invalid/v.mp4" } ], "FormatIndex": )")
        + QByteArray::number(formatIndex) + R"(, "Duration": 600 } })";
}

} // namespace

TEST(ArgvInspectPlay, PrintsThePlayVectorWithTheWindowsOptions)
{
    const Played online = inspectPlay(
        { QStringLiteral("--play"), QStringLiteral("--proxy"), QStringLiteral("proxy.invalid:3128") }, onlineVideo(0));
    EXPECT_EQ(online.exitCode, 0);
    EXPECT_TRUE(online.result);
    EXPECT_EQ(online.argv,
        (QStringList { "mplayer.exe", "-cache", "6826", "-vf", "screenshot",
            "http_proxy://proxy.invalid:3128/http://media.invalid/v.mp4", "-osdlevel", "0" }));
    EXPECT_FALSE(inspectPlay({ QStringLiteral("--play") }, onlineVideo(1)).result); // a chosen format outside the list

    QTemporaryDir folder;
    const QByteArray file = QByteArrayLiteral(R"({ "Type": "Video", "VideoFile": { "m_FilePath": ")")
        + folder.path().toUtf8() + R"(", "m_Video": [ {} ] } })";
    const Played video
        = inspectPlay({ QStringLiteral("--play"), QStringLiteral("--keep-aspect"), QStringLiteral("0") }, file);
    EXPECT_TRUE(video.result);
    EXPECT_EQ(video.argv.mid(video.argv.size() - 3), (QStringList { "-nokeepaspect", "-osdlevel", "0" }));
    // A zero-sized area previews no file.
    EXPECT_FALSE(
        inspectPlay({ QStringLiteral("--play"), QStringLiteral("--area"), QStringLiteral("0x0") }, file).result);
}

TEST(ArgvInspectPlay, RefusesMalformedOptions)
{
    // The item is the one the first test plays with success, so status 2 comes from the options:
    // --area without --play, an area without a height, an aspect value of 2, a proxy without a
    // port.
    for (const QStringList& arguments :
        { QStringList { "--area", "365x237" }, QStringList { "--play", "--area", "365" },
            QStringList { "--play", "--keep-aspect", "2" }, QStringList { "--play", "--proxy", "host" } })
        EXPECT_EQ(inspectPlay(arguments, onlineVideo(0)).exitCode, 2) << arguments.join(u' ').toStdString();
}
