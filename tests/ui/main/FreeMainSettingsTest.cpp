/*
 * Tests the main window's settings and start: the stored core choice, the centre button, the
 * scroll bar, the fade-in with its messages, and the output folder. The tests call the window's
 * handlers directly and read the outcome from its controls, from TGlobalOption and from the config
 * file. Timer1Timer starts a fade that goes on in the event loop, so tests that expect a message
 * afterwards wait until Fade no longer runs. The choosers and the opener are shared by the whole
 * process, so a test that replaces them takes its own away at the end.
 */
#include "DialogTestSupport.h"
#include "MainWindowDialogs.h"
#include "MainWindowRows.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyEdit.h"
#include "controls/MyScrollBar.h"
#include "foundation/FolderOpener.h"
#include "foundation/GlobalOption.h"
#include "foundation/SystemFunctions.h"
#include "foundation/widgets/FileDialogs.h"
#include "platform/WinIniFile.h"
#include "support/TestSupport.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/LogUnit.h"
#include "ui/dialogs/MsgUnit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace DialogTest;
using namespace MainWindowRows;

namespace {

const QString GlobalSettings = QStringLiteral("Global Settings");
// The value under this key is an index in the combo box, so choosing the first entry stores 0.
const QString CpuCoreUse = QStringLiteral("CPU Core Use");

} // namespace

TEST(FreeMainSettings, TheStoredCoreChoiceIsReadOnceAndEveryResetShowsTheHighestCount)
{
    // The list offers at most eight choices: 4 processors give 4, and 16 give 8.
    const int count = int(std::min(GetProcessorCount(), 8u));
    // With a single entry the first and the highest choice are the same, and the cases could not
    // be told apart.
    if (count < 2)
        GTEST_SKIP() << "one processor offers one choice";
    struct Case {
        const char* stored; // null: no key
        int chosen;
    };
    // Only a valid index is kept. A missing key, one too large and a negative one all fall back to
    // the last entry: with eight choices, "99" gives index 7.
    const Case cases[] = { { "0", 0 }, { nullptr, count - 1 }, { "99", count - 1 }, { "-1", count - 1 } };
    for (const Case& c : cases) {
        WinIniFile config = TGlobalOption::OpenConfigFile();
        // Clears what an earlier case or test stored, so that the null case really runs without a
        // key.
        config.deleteKey(GlobalSettings, CpuCoreUse);
        if (c.stored)
            config.writeString(GlobalSettings, CpuCoreUse, QString::fromUtf8(c.stored));
        TFreeMain window(nullptr);
        window.ResetView();
        window.Settings->LoadCpuCoreSetting(*window.ThreadNumCombox);
        EXPECT_EQ(window.ThreadNumCombox->count(), count);
        EXPECT_EQ(window.ThreadNumCombox->currentIndex(), c.chosen) << (c.stored ? c.stored : "none");
        // A second reset must return to the highest count even after 0 was loaded, which shows
        // that the reset does not read the stored choice again.
        window.ResetView();
        EXPECT_EQ(window.ThreadNumCombox->currentIndex(), count - 1);
        // Neither the reset nor the reading writes the choice back.
        EXPECT_EQ(config.readString(GlobalSettings, CpuCoreUse, QStringLiteral("none")),
            c.stored ? QString::fromUtf8(c.stored) : QStringLiteral("none"));
    }
}

TEST(FreeMainSettings, ChoosingACoreCountStoresItsIndexAtOnce)
{
    TFreeMain window(nullptr);
    window.ResetView();
    window.ThreadNumCombox->setCurrentIndex(0);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it itself.
    emit window.ThreadNumCombox->activated(0);
    // The default of -5 is no possible index, so a key that was not written cannot pass for a
    // stored 0.
    EXPECT_EQ(TGlobalOption::OpenConfigFile().readInteger(GlobalSettings, CpuCoreUse, -5), 0);
}

TEST(FreeMainSettings, TheCentreButtonShowsOnlyForAnEmptyList)
{
    TFreeMain window(nullptr);
    window.ResetView();
    // The window is never shown here, so isVisible() would be false for every button; isVisibleTo
    // asks only whether the button is hidden within the window.
    EXPECT_TRUE(window.ListHost->CenterVideoButton->isVisibleTo(&window));
    EXPECT_FALSE(window.ListHost->CenterDvdButton->isVisibleTo(&window));
    EXPECT_FALSE(window.ListHost->CenterYoutubeButton->isVisibleTo(&window));
    addVideoRow(window, QStringLiteral("/in/a.avi"));
    window.ResetView();
    EXPECT_FALSE(window.ListHost->CenterVideoButton->isVisibleTo(&window));
    EXPECT_FALSE(window.ListHost->CenterDvdButton->isVisibleTo(&window));
    EXPECT_FALSE(window.ListHost->CenterYoutubeButton->isVisibleTo(&window));
    EXPECT_FALSE(window.Preview->ButtonStop->Enable());
}

TEST(FreeMainSettings, TheBarScrollsOnlyAListLongerThanItsPanel)
{
    TFreeMain window(nullptr);
    addVideoRow(window, QStringLiteral("/in/a.avi"));
    // A single row fits into the panel, so even the end position of the bar must leave the offset
    // at 0.
    window.ListHost->ProgressMyScrollBar->SetPosition(100);
    window.ListHost->ProgressMyScrollBarCurValueChange();
    EXPECT_EQ(window.JobList->ScrollOffset, 0);

    for (int i = 0; i < 12; ++i)
        addVideoRow(window, QStringLiteral("/in/%1.avi").arg(i));
    // The bar's position is a percentage of this overflow. With a content height of 700 and a bar
    // height of 500 it is 200, so position 50 scrolls by 100 and position 100 by 200.
    const int overflow = window.JobList->GetContentHeight() - window.ListHost->ProgressMyScrollBar->height();
    // Guards the setup: should the 13 rows ever fit into the panel, the test stops here instead of
    // checking a list that cannot scroll.
    ASSERT_GT(window.JobList->GetContentHeight(), window.ListHost->BarPanel->height());
    window.ListHost->ProgressMyScrollBar->SetPosition(50);
    window.ListHost->ProgressMyScrollBarCurValueChange();
    EXPECT_EQ(window.JobList->ScrollOffset, overflow / 2);
    window.ListHost->ProgressMyScrollBar->SetPosition(100);
    window.ListHost->ProgressMyScrollBarCurValueChange();
    EXPECT_EQ(window.JobList->ScrollOffset, overflow);
}

TEST(FreeMainSettings, AnAbnormalEndIsReportedOnceAfterTheFadeIn)
{
    for (const int answer : { ModalResult::Ok, ModalResult::Cancel }) {
        WinIniFile logConfig(TGlobalOption::GetLogConfigFile());
        // The flag set to true and a log file, here an empty one, make up the state of an abnormal
        // end. Both are in place before the window is built, and again for the second answer.
        ASSERT_TRUE(logConfig.writeBool(QStringLiteral("status"), QStringLiteral("StartRecord"), true));
        QFile log(TGlobalOption::GetDvdLogFile());
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.close();
        TFreeMain window(nullptr);
        QSize size;
        bool cancel = false, secondLine = true;
        int left = 0;
        // The box is measured inside the callback, while it is still open; the value returned is
        // the answer given to it.
        ModalAnswerer answerer([&](TMsgForm& box) {
            size = box.size();
            cancel = box.CancelButton->isVisibleTo(&box);
            secondLine = box.Label2->isVisibleTo(&box);
            left = box.Label1->x();
            return answer;
        });
        // Closes the log viewer as soon as it opens; without this the OK round would wait for a
        // user.
        MainWindowDialogs::AnswerWindow<TLogForm> viewer([](TLogForm& form) { form.done(ModalResult::Cancel); });
        window.Timer1Timer();
        ASSERT_TRUE(TestSupport::waitFor([&] { return !window.Fade->Running(); })) << "the fade runs on";
        // OK opens the log viewer; Cancel skips it.
        EXPECT_EQ(viewer.shown, answer == ModalResult::Ok);
        EXPECT_TRUE(window.FadedIn);
        EXPECT_EQ(window.windowOpacity(), 1.0);
        ASSERT_EQ(answerer.seen().size(), 1);
        EXPECT_TRUE(answerer.seen()[0].startsWith(
            QStringLiteral("Our program detects abnormal end in your previous conversion.\n \nWould you please")));
        EXPECT_EQ(size, QSize(470, 150));
        EXPECT_TRUE(cancel);
        EXPECT_FALSE(secondLine);
        EXPECT_EQ(left, 40);
        // Reading with a default of true makes a missing key fail too: the flag must have been
        // stored as false.
        EXPECT_FALSE(logConfig.readBool(QStringLiteral("status"), QStringLiteral("StartRecord"), true));
        // Later ticks and the next start show nothing.
        window.Timer1Timer();
        window.CheckAbnormalEnd();
        EXPECT_EQ(answerer.seen().size(), 1);
    }
}

TEST(FreeMainSettings, AMissingOutputFolderIsToldOnceAfterTheFadeIn)
{
    TGlobalOption* options = TGlobalOption::Instance();
    // The folder in use at the moment; the message must name it next to the missing one.
    const QString standIn = options->VideoFolder;
    // The second round has no missing folder and must pass without a message.
    for (const QString& missing : { QStringLiteral("/media/usb/Films/"), QString() }) {
        SCOPED_TRACE(missing.toStdString());
        options->MissingVideoFolder = missing;
        TFreeMain window(nullptr);
        ModalAnswerer answerer;
        window.Timer1Timer();
        ASSERT_TRUE(TestSupport::waitFor([&] { return !window.Fade->Running(); })) << "the fade runs on";
        // One more tick after the fade must not repeat the message, so the list below has at most
        // one entry.
        window.Timer1Timer();
        EXPECT_EQ(answerer.seen(),
            missing.isEmpty()
                ? QStringList()
                : QStringList { QStringLiteral("The output folder %1 is not available.\nThis run saves to %2 instead.")
                                    .arg(missing, standIn) });
    }
    EXPECT_EQ(options->VideoFolder, standIn);
}

TEST(FreeMainSettings, TheFadeInStepsComeFromTheEventLoopWhichKeepsHandlingTheWindowsEvents)
{
    TFreeMain window(nullptr);
    ModalAnswerer answerer;
    window.Timer1Timer();
    // The first step is taken at once; the rest come one tick apart, not from inside the tick.
    EXPECT_DOUBLE_EQ(window.windowOpacity(), FadeIn::Step / double(FadeIn::Opaque));
    ASSERT_TRUE(window.Fade->Running());
    QList<double> seen;
    QTimer sampler;
    // A timer with interval 0 fires whenever the event loop has nothing else to do, so it looks in
    // between the fade steps. Only changes of opacity are recorded.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (seen.isEmpty() || seen.last() != window.windowOpacity())
            seen.append(window.windowOpacity());
    });
    sampler.start(0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !window.Fade->Running(); })) << "the fade runs on";
    sampler.stop();
    // Events posted while the window fades in were handled before the fade ended.
    ASSERT_FALSE(seen.isEmpty());
    // A value below 1.0 can be seen only if the loop handled the sampler before the fade ended; a
    // fade done within one call would show just the final value.
    EXPECT_LT(seen.first(), 1.0);
    EXPECT_EQ(seen.last(), 1.0);
    EXPECT_EQ(window.windowOpacity(), 1.0);
}

TEST(FreeMainSettings, RestoringAfterMinimiseShowsTheWindowAtOnceWithoutASecondFade)
{
    TFreeMain window(nullptr);
    window.show();
    window.Timer1Timer();
    window.ButtonMinClick();
    EXPECT_EQ(window.windowOpacity(), 0.0);
    // This tick must go from 0 straight to 1.0. No event loop runs in this test, so a stepwise
    // fade would still be at its first step when the opacity is read.
    window.Timer1Timer();
    EXPECT_EQ(window.windowOpacity(), 1.0);
    EXPECT_FALSE(window.Timer1->isActive());
}

TEST(FreeMainSettings, TheOutputFolderIsPickedStoredAndOpened)
{
    QTemporaryDir dir;
    const QString before = TGlobalOption::Instance()->VideoFolder;
    TFreeMain window(nullptr);
    // An empty path is what a cancelled picker returns; the edit and the option must both keep the
    // old folder.
    FileDialogs::setFolderChooser([](QWidget*) { return QString(); });
    window.ListHost->MyButtonDestBrowseClick();
    EXPECT_EQ(window.ListHost->OutputEdit->MyText(), before);
    EXPECT_EQ(TGlobalOption::Instance()->VideoFolder, before);

    FileDialogs::setFolderChooser([&](QWidget*) { return dir.path(); });
    window.ListHost->MyButtonDestBrowseClick();
    // The chooser refers to the local dir, so it must be taken away before the test ends.
    FileDialogs::setFolderChooser({});
    // The picker returns the path without a final slash. The window adds one, and the same text
    // must reach the edit, the option and the config file.
    EXPECT_EQ(window.ListHost->OutputEdit->MyText(), dir.path() + u'/');
    EXPECT_EQ(TGlobalOption::Instance()->VideoFolder, dir.path() + u'/');
    EXPECT_EQ(TGlobalOption::OpenConfigFile().readString(GlobalSettings, QStringLiteral("Video Folder"), QString()),
        dir.path() + u'/');

    QStringList opened;
    // Records the path instead of opening a file manager on the machine.
    FolderOpener::setOpener([&](const QString& path, bool) { opened.append(path); });
    window.ListHost->MyButtonDestOpenClick();
    FolderOpener::setOpener({});
    EXPECT_EQ(opened, QStringList { dir.path() + u'/' });
    TGlobalOption::Instance()->VideoFolder = before;
}

// A folder picked with Browse that cannot be saved is said so, as Options does, and holds for the run.
TEST(FreeMainSettings, BrowseTellsWhenTheFolderCannotBeSaved)
{
    const QString before = TGlobalOption::Instance()->VideoFolder;
    const QString config = TGlobalOption::GetConfigDir() + QStringLiteral("config.ini");
    QTemporaryDir dir;
    FileDialogs::setFolderChooser([&](QWidget*) { return dir.path(); });
    for (const bool writable : { true, false }) {
        SCOPED_TRACE(writable ? "writable" : "a folder in the way of config.ini");
        QFile::remove(config);
        if (!writable) {
            // A folder named config.ini cannot be opened as a file, so saving fails even for a
            // user whom file permissions would not stop.
            ASSERT_TRUE(QDir().mkpath(config));
        }
        // The first round leaves the picked folder in the option, so it is set back; otherwise the
        // second could pass without Browse setting anything.
        TGlobalOption::Instance()->VideoFolder = before;
        TFreeMain window(nullptr);
        ModalAnswerer answerer;
        window.ListHost->MyButtonDestBrowseClick();
        EXPECT_EQ(answerer.seen(),
            writable
                ? QStringList()
                : QStringList { QStringLiteral("The settings cannot be saved to %1.\nThey hold until the program ends.")
                                    .arg(config) });
        // Holds in both rounds: when saving fails, the picked folder still goes into the edit and
        // the option for this run.
        EXPECT_EQ(window.ListHost->OutputEdit->MyText(), dir.path() + u'/');
        EXPECT_EQ(TGlobalOption::Instance()->VideoFolder, dir.path() + u'/');
        // Takes away the blocking folder, which QFile::remove could not do and which would keep
        // later tests from saving. In the writable round the path is a file and this call does
        // nothing.
        QDir(config).removeRecursively();
    }
    FileDialogs::setFolderChooser({});
    TGlobalOption::Instance()->VideoFolder = before;
}
