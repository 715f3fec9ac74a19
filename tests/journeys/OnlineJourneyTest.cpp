// An online video: Add URL with the address of a clip on a loopback server, the profile asked for, Run.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/LoopbackHttpServer.h"
#include "support/MediaCheck.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JourneySteps;

TEST(Journey, AnAddressIsDownloadedAndConverted)
{
    QTemporaryDir inputs;
    QFile served(clip(inputs.path(), QStringLiteral("served"), 3));
    ASSERT_TRUE(served.open(QIODevice::ReadOnly));
    ScriptedHttpServer server;
    server.serveFile("/holiday.mp4", served.readAll(), "video/mp4");
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addUrl(user, QString::fromUtf8(server.address() + "/holiday.mp4"));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfile(user, Category::CommonVideo, Mp4Mpeg4Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    // The download, as served (H.264), and its conversion, each named once with its extension.
    const QStringList outputs = user.filesInHome(QStringLiteral("/holiday.mp4"));
    ASSERT_EQ(outputs.size(), 2) << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
    QStringList codecs;
    for (const QString& output : outputs) {
        const MediaCheck::Probed probed = MediaCheck::probe(output);
        EXPECT_TRUE(probed.container.contains(QStringLiteral("mp4"))) << output.toStdString();
        EXPECT_NEAR(probed.duration, 3.0, 0.2) << output.toStdString();
        codecs.append(probed.codecs.join(u' '));
    }
    codecs.sort();
    EXPECT_EQ(codecs, (QStringList { QStringLiteral("h264 aac"), QStringLiteral("mpeg4 aac") }));
    EXPECT_TRUE(user.quit());
}
