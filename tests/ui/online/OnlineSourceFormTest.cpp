// The online source against a loopback server, with the program folder's downloader and yt-dlp.
#include "OnlineWindowSupport.h"

#include "ui/dialogs/DialogTestSupport.h"

#include "controls/MyChangeButton.h"
#include "items/OnlineVideoInfo.h"
#include "items/YoutubeData.h"
#include "online/DownloadTask.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "ui/online/OnlineSourceForm.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Encodes a short H.264 and AAC clip and returns its bytes. `-shortest` ends the file with the
// shorter of the two streams. If the file can't be opened the result is empty, and the test using
// it then fails while waiting for formats.
QByteArray clipBytes()
{
    QFile file(TestMedia::ffmpegFixture(QStringLiteral("online-source-clip.mp4"),
        TestMedia::videoInput(2) + TestMedia::toneInput(2) + TestMedia::h264Options()
            + QStringList { "-c:a", "aac", "-shortest", "-f", "mp4" }));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Goes the whole way of a user: address, reading, list, Add. The loopback server plays the site,
// and the record in `Result` is then compared with what was typed and listed.
TEST(OnlineSourceForm, ListsTheFormatsOfAnAddressAndAddsTheChosenOne)
{
    ScriptedHttpServer server;
    server.serveFile("/holiday.mp4", clipBytes(), "video/mp4");
    TOnlineSourceForm form(nullptr);
    form.show();
    form.AddressEdit->setText(QString::fromUtf8(server.address() + "/holiday.mp4"));
    DialogTest::click(form.ButtonGetFormats);
    // Checked before anything waits, because the reading goes on in the background and the button
    // comes back when it ends.
    EXPECT_FALSE(form.ButtonGetFormats->GetEnabled());
    // The first row in the list is the sign that the reading succeeded. On a timeout the status
    // text is printed, as it says what the form made of the address.
    ASSERT_TRUE(TestSupport::waitFor([&] { return form.FormatList->topLevelItemCount() > 0; }))
        << form.LabelStatus->text().toStdString();
    // The title of a bare media file is its name without the extension: /holiday.mp4 gives
    // "holiday".
    EXPECT_EQ(form.LabelTitle->text(), QStringLiteral("holiday"));
    EXPECT_TRUE(form.ButtonAdd->GetEnabled());
    DialogTest::saveToGallery(DialogTest::renderWindow(&form), QStringLiteral("online-source.png"));

    DialogTest::click(form.ButtonAdd);
    // The next line dereferences `Result`, so the test has to stop here when Add made none.
    ASSERT_TRUE(form.Result);
    const TOnlineVideoInfo& record = *form.Result->OnlineVideo;
    EXPECT_EQ(record.Title, QStringLiteral("holiday"));
    EXPECT_EQ(record.Downloader->Address, QString::fromUtf8(server.address() + "/holiday.mp4"));
    EXPECT_EQ(record.Downloader->Description->Site, QStringLiteral("generic"));
    // The path the form holds must reach the task, which would otherwise start another downloader
    // than the one that read the formats.
    EXPECT_EQ(record.Downloader->DownloaderPath, form.DownloaderPath);
    EXPECT_EQ(form.result(), ModalResult::Ok);
}

TEST(OnlineSourceForm, AnAddressWithoutVideoSaysSoAndCancelStopsAReading)
{
    ScriptedHttpServer server;
    // A slow reply keeps the reading under way long enough for Cancel to meet it.
    server.serveFile("/slow.mp4", QByteArray(20000, 'x'), "video/mp4", 200, 1000);
    TOnlineSourceForm form(nullptr);
    form.show();
    // A file address ends with the same message as a page without video, and Add stays disabled.
    form.AddressEdit->setText(QStringLiteral("file:///etc/passwd"));
    DialogTest::click(form.ButtonGetFormats);
    ASSERT_TRUE(TestSupport::waitFor([&] { return form.ButtonGetFormats->GetEnabled(); }))
        << "the button stayed disabled";
    EXPECT_EQ(form.LabelStatus->text(), QStringLiteral("No video was found at this address."));
    EXPECT_FALSE(form.ButtonAdd->GetEnabled());

    form.AddressEdit->setText(QString::fromUtf8(server.address() + "/slow.mp4"));
    DialogTest::click(form.ButtonGetFormats);
    // Cancel is to stop a reading that has reached the server, so the click waits for the first
    // request. Clicked earlier, it could pass without testing that.
    ASSERT_TRUE(TestSupport::waitFor([&] { return server.requestCount("/slow.mp4") > 0; }))
        << server.requests().size() << " other requests";
    DialogTest::click(form.ButtonCancel);
    EXPECT_EQ(form.result(), ModalResult::Cancel);
    // An empty `Result` goes with the Cancel result, so no item is made from the interrupted
    // reading.
    EXPECT_FALSE(form.Result);
}
