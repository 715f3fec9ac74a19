/*
 * Walks the list of koCore commands and builds one DVD title with each of them inside the test
 * process. The title is parsed once as JSON, but the item is read from it anew for each command
 * and then given that command's name as its key. The lookup has to lead back to the very command
 * the name came from before its vector is built and checked.
 */
#include "commands/base/ConverterCmd.h"
#include "commands/kocore/KoCoreCmdManager.h"
#include "items/DataBase.h"
#include "jobs/JobRegistryOrder.h"
#include "tools/item-json/ItemJson.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every key of the koCore registration list builds a title's vector along argv-inspect's path, in process: the
// item read from JSON, the command found by the item's kind and key in the registry order argv-inspect shares
// with the progress window, and its one-pass build.
TEST(ArgvInspectRegistryRows, EveryKoCoreKeyBuildsADvdTitle)
{
    QTemporaryDir dir;
    const QString disc = dir.filePath(QStringLiteral("DISC"));
    ASSERT_TRUE(QDir().mkpath(disc));
    // The two-argument arg() fills both places in one pass, so a path that happens to contain "%2"
    // is not substituted again.
    const QJsonObject title = QJsonDocument::fromJson(QStringLiteral(R"({"Type": "DVDTitle", "Title": 0,
        "DvdData": {"DiscInfo": {"m_DiscPath": "%1", "m_Titles": [{"m_TitleNo": 1, "m_Checked": true,
            "m_Video": [{"m_Width": 720, "m_Height": 576, "m_AspectRatio": "16:9"}],
            "m_Audio": [{"m_Language": "English"}]}]}},
        "Target": {"OutputFile": "%2", "Framerate": "25", "VideoBitrate": "1500", "AspectRate": "16x9",
            "Resolution": "640x480", "SampleRate": "44100", "Channel": "2", "AudioBitrates": "128",
            "BitrateModel": "CBR"},
        "VideoEditInfo": {"AudioTrack": {"Enable": true}}})")
                                                          .arg(disc, dir.filePath(QStringLiteral("out/Movie.mp4")))
                                                          .toUtf8())
                                  .object();
    ASSERT_FALSE(title.isEmpty());

    const auto& commands = ConverterCmd::GetKoCoreCmdManager()->Commands();
    // Pins the size of the registration list: adding or removing a command means changing this
    // number.
    ASSERT_EQ(commands.size(), 324u);
    for (const auto& registered : commands) {
        const QString key = registered->GetName();
        SCOPED_TRACE(key.toStdString());
        ItemJson::ReadContext context;
        const auto item = ItemJson::ReadItem(context, title);
        ASSERT_NE(item, nullptr) << context.error().toStdString();
        item->Target.ArgvAssembler = key;

        ConverterCmd::TConverterCmd* cmd
            = JobRegistryOrder::FindCommand(item->GetType(), item->Target.ArgvAssembler, false).cmd;
        // Compares pointers, not names: if another command answered to the same key first, the
        // lookup would return that one and the test would stop here.
        ASSERT_EQ(cmd, registered.get());
        EXPECT_TRUE(cmd->BuildCommand(*item));
        const QList<QByteArray>& args = cmd->GetArgs();
        // value(0) gives an empty entry for an empty vector, so a build that left nothing fails
        // the comparison and does not read out of range.
        EXPECT_EQ(args.value(0), QByteArrayLiteral("Mencoder"));
        EXPECT_TRUE(args.contains(QByteArrayLiteral("-o")));
    }
}
