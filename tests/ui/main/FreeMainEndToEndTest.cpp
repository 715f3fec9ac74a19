// The program from its start-up function, driven as a user would: two generated clips dropped on the list,
// the first-profile prompt answered with the shipped MP4 profile, Run; then one more clip through the
// file dialog.
#include "ui/main/FreeMain.h"

#include "DialogTestSupport.h"
#include "MainWindowTestSupport.h"
#include "controls/MyEdit.h"
#include "foundation/FolderOpener.h"
#include "foundation/GlobalOption.h"
#include "foundation/SystemFunctions.h"
#include "foundation/widgets/FileDialogs.h"
#include "platform/WinIniFile.h"
#include "profiles/Profile.h"
#include "support/TestSupport.h"
#include "ui/dialogs/LoadingProgressUnit.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/Startup.h"
#include "ui/profiles/ProfileUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace MainWindowTest;

namespace {

// The fields stay empty when ffprobe fails or the file has no such stream, so the comparisons in
// the test then fail.
struct Probed {
    QString format;
    QString video;
    QString audio;
};

Probed probe(const QString& path)
{
    QByteArray output;
    Probed probed;
    if (!TestSupport::runProgram(QStringLiteral("ffprobe"),
            { "-v", "error", "-of", "json", "-show_entries", "format=format_name:stream=codec_type,codec_name", path },
            TestSupport::HangTimeoutMs, &output))
        return probed;
    const QJsonObject root = QJsonDocument::fromJson(output).object();
    probed.format = root.value(QStringLiteral("format")).toObject().value(QStringLiteral("format_name")).toString();
    for (const QJsonValue& stream : root.value(QStringLiteral("streams")).toArray()) {
        const QJsonObject s = stream.toObject();
        // Any stream that is not video is taken as audio. The first codec name of each kind stays,
        // as a later stream finds the field filled.
        QString& codec = s.value(QStringLiteral("codec_type")).toString() == u"video" ? probed.video : probed.audio;
        if (codec.isEmpty())
            codec = s.value(QStringLiteral("codec_name")).toString();
    }
    return probed;
}

// True when ffmpeg decodes the whole file and reports no error.
bool decodesCleanly(const QString& path)
{
    QProcess ffmpeg;
    // The null output decodes every frame and writes nothing, and "-v error" limits stderr to
    // errors.
    ffmpeg.start(QStringLiteral("ffmpeg"), { "-v", "error", "-i", path, "-f", "null", "-" });
    // The exit code is not enough, since ffmpeg can end with 0 after reporting damaged frames;
    // stderr has to be empty as well.
    return ffmpeg.waitForFinished(TestSupport::hangTimeout()) && ffmpeg.exitStatus() == QProcess::NormalExit
        && ffmpeg.exitCode() == 0 && ffmpeg.readAllStandardError().trimmed().isEmpty();
}

} // namespace

TEST(FreeMainEndToEnd, DroppedClipsConvertWithTheFirstProfileAndALaterAddAsksNothing)
{
    const QStringList clips = twoClips();
    ASSERT_FALSE(clips.contains(QString()));
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QStringList opened;
    // Calls to open a path end up in this list, so the test opens nothing on the desktop.
    FolderOpener::setOpener([&opened](const QString& path, bool) { opened << path; });
    SystemSuspend::setRequest([](QString&) { return std::unique_ptr<SystemSuspend::Refusal>(); });
    // Answers at once with the first clip, so ButtonVideoClick needs no real file dialog.
    FileDialogs::setFilesChooser(
        [&clips](QWidget*, const QString&, const QString&) { return QStringList { clips[0] }; });

    int shownBeforeRun = 0;
    // These starting values fail the checks at the end, so a script that stops early cannot pass:
    // -1 and 0 are not the 1 prompt and 3 rows expected.
    int shownAfterAdd = -1;
    QString profileId;
    size_t rowsAfterAdd = 0;
    // RunProgram returns only when the program ends, so the user's part is queued first and runs
    // from the program's own event loop. The locals it captures by reference outlive that call.
    QTimer::singleShot(0, [&] {
        TFreeMain& window = *programWindow<TFreeMain>();
        TProfileForm* const chooser = programWindow<TProfileForm>();
        const TLoadingProgressForm* const loading = programWindow<TLoadingProgressForm>();
        ASSERT_NE(chooser, nullptr);
        ChooserAnswerer answer(*chooser, "C_VIDEO");
        DialogTest::ModalAnswerer boxes;
        // The folder goes into both the option and the edit, so whichever of them is read, the
        // output lands in the temporary folder.
        TGlobalOption::Instance()->VideoFolder = out.path() + u'/';
        window.ListHost->OutputEdit->SetEditText(out.path() + u'/');

        dropFiles(window, clips);
        // Two rows alone are not enough: the prompt must have been answered and both the chooser
        // and the loading window must be gone before Run is clicked.
        const bool loaded = TestSupport::waitFor([&] {
            return answer.Shown == 1 && !chooser->isVisible() && !loading->isVisible()
                && window.JobList->Rows.size() == 2;
        });
        shownBeforeRun = answer.Shown;
        if (loaded && chooser->CurrentProfile) {
            profileId = QString::fromLatin1(chooser->CurrentProfile->ID);
            window.Run->ButtonRunClick();
            window.Sources->ButtonVideoClick();
            TestSupport::waitFor([&] { return window.JobList->Rows.size() == 3 && !loading->isVisible(); });
            settle();
            shownAfterAdd = answer.Shown;
            rowsAfterAdd = window.JobList->Rows.size();
        }
        // Outside the condition, so the program also ends when the clips did not load; otherwise
        // RunProgram would not return.
        window.close();
    });
    EXPECT_EQ(RunProgram({ QCoreApplication::applicationFilePath() }), 0);
    // The hooks are shared by the whole process and two of them refer to locals here, so they are
    // reset before the first ASSERT that could leave the test.
    FolderOpener::setOpener({});
    SystemSuspend::setRequest({});
    FileDialogs::setFilesChooser({});

    EXPECT_EQ(shownBeforeRun, 1);
    ASSERT_EQ(profileId, QStringLiteral("002001001"));
    const QFileInfoList outputs = QDir(out.path()).entryInfoList(QDir::Files, QDir::Name);
    // One file for each dropped clip. The clip added after Run is a third row but must have no
    // output.
    ASSERT_EQ(outputs.size(), 2);
    for (const QFileInfo& output : outputs) {
        EXPECT_EQ(output.suffix(), QStringLiteral("mp4")) << output.fileName().toStdString();
        const Probed probed = probe(output.filePath());
        // ffprobe names a family of formats, such as "mov,mp4,m4a,3gp,3g2,mj2", so the name is
        // searched for and not compared whole.
        EXPECT_TRUE(probed.format.contains(QStringLiteral("mp4"))) << probed.format.toStdString();
        EXPECT_EQ(probed.video, QStringLiteral("h264"));
        EXPECT_EQ(probed.audio, QStringLiteral("aac"));
        EXPECT_TRUE(decodesCleanly(output.filePath())) << output.fileName().toStdString();
    }

    const QString data = TGlobalOption::GetConfigDir();
    const WinIniFile config(data + QStringLiteral("config.ini"));
    EXPECT_EQ(config.readString(QStringLiteral("SysConfig"), QStringLiteral("lastjob"), {}), QStringLiteral("video"));
    const WinIniFile logConfig(TGlobalOption::GetLogConfigFile());
    EXPECT_EQ(logConfig.readString(QStringLiteral("Profile"), QStringLiteral("ID"), {}), profileId);
    // The default is true, so a missing key fails: the program must have written the flag back to
    // false, or the next start could take this run for an abnormal end.
    EXPECT_FALSE(logConfig.readBool(QStringLiteral("status"), QStringLiteral("StartRecord"), true));

    // Still the one prompt from the first drop; the clip added later took its profile without
    // asking.
    EXPECT_EQ(shownAfterAdd, 1);
    EXPECT_EQ(rowsAfterAdd, 3u);
    // The folder of the clip picked in the file dialog is remembered, with a slash at its end.
    EXPECT_EQ(config.readString(QStringLiteral("Global Settings"), QStringLiteral("UserVideoPath"), {}),
        QFileInfo(clips[0]).absolutePath() + u'/');
}
