// A photo folder from the program's start-up function to its video, driven as a user would: the folder
// chosen, the first-profile prompt answered, the slideshow editor opened from the row (pictures sorted,
// interval, music), Run.
#include "ui/main/FreeMain.h"

#include "DialogTestSupport.h"
#include "MainWindowDialogs.h"
#include "MainWindowTestSupport.h"
#include "controls/MyChangeButton.h"
#include "controls/MyEdit.h"
#include "foundation/FolderOpener.h"
#include "foundation/GlobalOption.h"
#include "foundation/SystemFunctions.h"
#include "foundation/widgets/FileDialogs.h"
#include "items/ImageData.h"
#include "support/LogCapture.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "ui/dialogs/LoadingProgressUnit.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/Startup.h"
#include "ui/profiles/ProfileUnit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace MainWindowTest;

namespace {

// The entry of the list chosen as a user chooses it.
void choose(QComboBox* list, const QString& entry)
{
    const int index = list->findText(entry, Qt::MatchExactly);
    ASSERT_GE(index, 0) << entry.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

double durationOf(const QString& video)
{
    QByteArray output;
    if (!TestSupport::runProgram(QStringLiteral("ffprobe"),
            { "-v", "error", "-of", "json", "-show_entries", "format=duration", video }, TestSupport::HangTimeoutMs,
            &output))
        return -1;
    const QJsonObject format = QJsonDocument::fromJson(output).object().value(QStringLiteral("format")).toObject();
    return format.value(QStringLiteral("duration")).toString().toDouble();
}

// The colour in the middle of the video's frame at the second.
QColor colourAt(const QString& video, double seconds, const QString& folder)
{
    const QString png = folder + QStringLiteral("/frame-%1.png").arg(seconds);
    if (!TestMedia::runFfmpeg({ "-ss", QString::number(seconds), "-i", video, "-frames:v", "1", png }))
        return {};
    const QImage frame(png);
    return frame.isNull() ? QColor() : frame.pixelColor(frame.width() / 2, frame.height() / 2);
}

bool near(const QColor& seen, const QColor& wanted)
{
    return seen.isValid() && std::abs(seen.red() - wanted.red()) < 60 && std::abs(seen.green() - wanted.green()) < 60
        && std::abs(seen.blue() - wanted.blue()) < 60;
}

} // namespace

TEST(SlideshowEndToEnd, ThePicturesSortedInTheEditorRunInThatOrderWithTheChosenIntervalAndMusic)
{
    // Made in an order that is neither the names' order nor its reverse, so no other key gives the order
    // "File Name" ASC (greatest first) gives: c, b, a.
    QTemporaryDir pictures;
    const std::pair<const char*, QColor> made[]
        = { { "b.png", Qt::green }, { "c.png", Qt::blue }, { "a.png", Qt::red } };
    // Each picture is made again until its creation stamp comes after the one made before it.
    const auto createdAt = [](const QString& path) {
        const QFileInfo info(path);
        return info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    };
    QDateTime previous;
    for (const auto& [name, colour] : made) {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = pictures.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(TestSupport::waitFor([&] {
            QFile::remove(path);
            return picture.save(path) && createdAt(path) > previous;
        }));
        previous = createdAt(path);
    }
    const QString music = TestMedia::mp3Tone(20);
    ASSERT_FALSE(music.isEmpty());
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    FolderOpener::setOpener([](const QString&, bool) {});
    SystemSuspend::setRequest([](QString&) { return std::unique_ptr<SystemSuspend::Refusal>(); });
    FileDialogs::setFolderChooser([&pictures](QWidget*) { return pictures.path(); });

    bool listed = false;
    QStringList sorted;
    QString videoLength;
    QString log;
    QTimer::singleShot(0, [&] {
        TFreeMain& window = *programWindow<TFreeMain>();
        TProfileForm* const chooser = programWindow<TProfileForm>();
        const TLoadingProgressForm* const loading = programWindow<TLoadingProgressForm>();
        TestSupport::LogCapture capture;
        ChooserAnswerer answer(*chooser, "C_VIDEO");
        DialogTest::ModalAnswerer boxes;
        TGlobalOption::Instance()->VideoFolder = out.path() + u'/';
        window.ListHost->OutputEdit->SetEditText(out.path() + u'/');

        window.Sources->ButtonPhotoClick();
        listed = TestSupport::waitFor([&] {
            return answer.Shown == 1 && !chooser->isVisible() && !loading->isVisible()
                && window.JobList->Rows.size() == 1;
        });
        if (listed) {
            TCustomBarList* row = window.JobList->Rows[0];
            MainWindowDialogs::AnswerWindow<TPictureInfoForm> editor([&](TPictureInfoForm& form) {
                form.OpenMusicFiles = [&music](QWidget*, const QString&) { return QStringList { music }; };
                // The editor's controls by the names they carry, as the window shows them.
                const auto named
                    = [&form](const char* name) { return form.findChild<QWidget*>(QString::fromLatin1(name)); };
                choose(qobject_cast<QComboBox*>(named("SortComboBox")), QStringLiteral("File Name"));
                DialogTest::click(named("AscButton"));
                choose(qobject_cast<QComboBox*>(named("IntervalComboBox")), QStringLiteral("2.00"));
                DialogTest::click(named("AddMusicButton"));
                for (const auto* picture : form.Item->ImageList)
                    sorted.append(picture->Name);
                videoLength = qobject_cast<QLabel*>(named("VideoDurationLabel"))->text();
                DialogTest::click(named("ChangeButtonClose"));
            });
            const QPoint edit = row->Rects->Edit.center();
            row->RowMouseEnter();
            row->RowMouseMove(edit);
            row->RowMouseDown(Qt::LeftButton, {}, edit);
            row->RowMouseUp(edit);
            TestSupport::waitFor([&] { return editor.shown && !QApplication::activeModalWidget(); });
            settle();
            window.Run->ButtonRunClick();
            log = capture.text();
        }
        window.close();
    });
    EXPECT_EQ(RunProgram({ QCoreApplication::applicationFilePath() }), 0);
    FolderOpener::setOpener({});
    SystemSuspend::setRequest({});
    FileDialogs::setFolderChooser({});

    ASSERT_TRUE(listed);
    EXPECT_EQ(sorted, QStringList({ "c.png", "b.png", "a.png" }));
    EXPECT_EQ(videoLength, QStringLiteral("00:00:08"));
    // The engine's vector cuts the music where the pictures end.
    EXPECT_TRUE(log.contains(QStringLiteral(" -t 8 "))) << log.toStdString();
    const QFileInfoList outputs = QDir(out.path()).entryInfoList(QDir::Files);
    ASSERT_EQ(outputs.size(), 1);
    const QString video = outputs[0].filePath();
    // Three pictures of 2 seconds with a second of transition after each but the last; the 20 seconds of
    // music are cut there.
    EXPECT_NEAR(durationOf(video), 8.0, 0.2);
    QTemporaryDir frames;
    const std::pair<double, QColor> turns[] = { { 1.0, Qt::blue }, { 4.0, Qt::green }, { 7.0, Qt::red } };
    for (const auto& [second, colour] : turns) {
        const QColor seen = colourAt(video, second, frames.path());
        EXPECT_TRUE(near(seen, colour)) << second << "s: " << seen.name().toStdString();
    }
}
