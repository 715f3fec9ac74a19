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

    const QStringList outputs = user.filesInHome(QStringLiteral("/holiday.mp4"));
    ASSERT_EQ(outputs.size(), 1) << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
    const MediaCheck::Probed probed = MediaCheck::probe(outputs.front());
    EXPECT_TRUE(probed.container.contains(QStringLiteral("mp4")));
    EXPECT_EQ(probed.codecs, (QStringList { QStringLiteral("mpeg4"), QStringLiteral("aac") }));
    EXPECT_NEAR(probed.duration, 3.0, 0.2);
    EXPECT_TRUE(user.quit());
}
