#include "ui/main/MainSources.h"

#include <gtest/gtest.h>

#include <QUrl>

TEST(FreeMainVideoExtensions, FilterListsEveryExtensionInTableOrder)
{
    const QString filter = MainSources::VideoFileFilter();
    EXPECT_EQ(MainSources::VideoExtensions().size(), 64);
    EXPECT_TRUE(filter.startsWith(QStringLiteral("video files|*.asf;*.avi;")));
    EXPECT_TRUE(filter.endsWith(QStringLiteral(";*.xvid")));
    EXPECT_FALSE(filter.endsWith(QLatin1Char(';')));
    EXPECT_EQ(filter.count(QLatin1Char(';')), 63);
}

TEST(FreeMainVideoExtensions, CompareIsExactAndCaseSensitive)
{
    EXPECT_TRUE(MainSources::IsVideoExtension(QStringLiteral(".avi")));
    EXPECT_FALSE(MainSources::IsVideoExtension(QStringLiteral(".AVI")));
    EXPECT_FALSE(MainSources::IsVideoExtension(QStringLiteral("avi")));
    EXPECT_FALSE(MainSources::IsVideoExtension(QString()));
}

TEST(FreeMainVideoExtensions, DropKeepsAcceptedLocalFilesInOrder)
{
    struct Case {
        const char* name;
        QList<QUrl> dropped;
        QStringList accepted;
    };
    const QString longName = QStringLiteral("/tmp/") + QString(300, QLatin1Char('x')) + QStringLiteral(".avi");
    const Case cases[] = {
        { "capitals are lowered", { QUrl::fromLocalFile(QStringLiteral("/v/CLIP.AVI")) },
            { QStringLiteral("/v/CLIP.AVI") } },
        { "a name that is only the extension", { QUrl::fromLocalFile(QStringLiteral("/v/.avi")) },
            { QStringLiteral("/v/.avi") } },
        { "a folder", { QUrl::fromLocalFile(QStringLiteral("/v/folder/")) }, {} },
        { "text", { QUrl::fromLocalFile(QStringLiteral("/v/notes.txt")) }, {} },
        { "no extension", { QUrl::fromLocalFile(QStringLiteral("/v/clip")) }, {} },
        { "a dot in the folder only", { QUrl::fromLocalFile(QStringLiteral("/v.mp4/clip")) }, {} },
        { "a remote address", { QUrl(QStringLiteral("https://example.org/a.mp4")) }, {} },
        { "a long path is taken whole", { QUrl::fromLocalFile(longName) }, { longName } },
        { "a mix keeps drop order",
            { QUrl::fromLocalFile(QStringLiteral("/v/b.mkv")), QUrl::fromLocalFile(QStringLiteral("/v/x.txt")),
                QUrl::fromLocalFile(QStringLiteral("/v/a.mp4")) },
            { QStringLiteral("/v/b.mkv"), QStringLiteral("/v/a.mp4") } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainSources::AcceptedDropPaths(c.dropped), c.accepted) << c.name;
}
