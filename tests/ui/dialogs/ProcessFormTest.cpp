/*
 * Runs job lists through the progress window and checks what it shows, asks, reports and does at
 * the end. Most tests use a scripted engine: the fixture adds it to the registry order, the
 * window's runner starts a ScriptedJob for each item, and the job takes its codes, its progress
 * and its permission to finish from the shared Script. A few tests convert real clips instead. Run
 * blocks in an event loop, so checks during a run come from timers or from the ModalAnswerer that
 * closes the boxes. Opening folders, shutting down and refusing sleep are recorded instead of
 * done.
 */
#include "DialogTestSupport.h"
#include "jobs/JobTestSupport.h"

#include "commands/base/ConverterCmd.h"
#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyProgressBar.h"
#include "foundation/FolderOpener.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "foundation/SystemFunctions.h"
#include "items/DataList.h"
#include "items/DvdData.h"
#include "items/OnlineVideoInfo.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "jobs/DownloaderScript.h"
#include "jobs/JobRegistryOrder.h"
#include "online/DownloadTask.h"
#include "readers/MediaProbe.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/dialogs/ProcessForm.h"
#include "ui/dialogs/ProcressErrorForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <limits>

#include <gtest/gtest.h>

using namespace DialogTest;
using namespace TVideoConverter;

namespace {

// What the scripted engine does: each engine run returns the next code (0 when they run out) and reports
// the progress record. Runs from `released` on wait until released or stopped (a stopped run returns 5);
// with `slowStop` a stopped run too waits until released, as an engine that takes its time to end.
struct Script {
    // Indexed by the run number, not by the item: with { 3, 0 } the first run returns 3, the
    // second 0, and so does any later one.
    QList<int> codes;
    TConverterProcess progress;
    // Compared with the run number, which starts at 0. The largest int holds no run, 0 holds the
    // first one, and 1 lets the first pass and holds the second.
    std::atomic<int> released = std::numeric_limits<int>::max();
    std::atomic<bool> slowStop = false;
    // Atomic because the job's thread counts it up while the test waits on it. It counts runs that
    // have begun, not runs that have ended.
    std::atomic<int> runs = 0;
    // Pictures each run names as a slideshow names those it could not read.
    QStringList unreadable;
    // Guards progress, which a test may replace during a run. The codes and the pictures are set
    // before a run starts.
    QMutex mutex;

    void setProgress(const TConverterProcess& value)
    {
        QMutexLocker lock(&mutex);
        progress = value;
    }
};

// The jobs are created by the registry rows and get no reference to the test, so they reach its
// script through this pointer. It is valid from SetUp to TearDown.
Script* script = nullptr;

class ScriptedCmd : public ConverterCmd::TConverterCmd {
public:
    explicit ScriptedCmd(QString name)
        : m_name(std::move(name))
    {
    }
    // Reports success without building anything, since the scripted job never looks at a command.
    bool BuildCommand(TDataBase&) override { return true; }
    QString GetName() const override { return m_name; }

private:
    QString m_name;
};

class ScriptedJob : public TConverterControl {
public:
    using TConverterControl::TConverterControl;
    // Waits for the thread here, while this class's part still exists: ConvertItem may still be
    // running on it.
    ~ScriptedJob() override { wait(); }

    void GetProgress(TConverterProcess& process) override
    {
        // Called while the engine run may be in progress; the lock keeps it from copying a record
        // that setProgress has half replaced.
        QMutexLocker lock(&script->mutex);
        process = script->progress;
    }

protected:
    bool LoadEngine() override { return true; }
    void FreeEngine() override { }
    int ConvertItem(ConverterCmd::TConverterCmd*, TDataBase*) override
    {
        // Takes this run's number and counts it at once. A test that sees runs == 1 therefore
        // knows that the first run has begun and may be waiting in the loop below.
        const int run = script->runs++;
        // With released at 0, run 0 waits until the number is raised or the job is stopped. With
        // slowStop set, the stop alone does not end the wait, which keeps a stopped job alive for
        // as long as a test needs.
        while (run >= script->released && (!Stopped || script->slowStop))
            QThread::msleep(5);
        // Comes before the pictures and the codes, so a stopped run reports no picture and uses
        // none of the listed codes.
        if (Stopped)
            return 5;
        QMutexLocker lock(&script->mutex);
        // Posted in each run, whatever code it returns, so an item can succeed and still have
        // something to report.
        for (const QString& picture : script->unreadable)
            Post(JobMessage::PictureUnreadable, picture);
        return run < script->codes.size() ? script->codes[run] : 0;
    }
};

// A scripted engine joins the registry order for one test: key "Scripted" for videos (FPS), key
// "ScriptedDisc" for discs (sectors). The seams of the end of a run are recorded.
class ProcessFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before the rows are added, because any job they create reads it.
        script = &m_script;
        // Builds a registry row around a command of this fixture. The row keeps only the plain
        // pointer, so it must be removed before the fixture is destroyed.
        const auto row = [](const char* name, const QString& kind, JobRegistryOrder::EngineLabel label,
                             ConverterCmd::TConverterCmd* cmd) {
            // Answers for its own key alone and returns null for others, so the registered engines
            // stay reachable for the tests that convert real clips.
            return JobRegistryOrder::Row { QString::fromLatin1(name), { kind },
                [cmd](const QString& key) { return key == cmd->GetName() ? cmd : nullptr; },
                [](QObject* window) -> std::unique_ptr<TConverterControl> {
                    return std::make_unique<ScriptedJob>(window);
                },
                label };
        };
        // Video items with the key "Scripted" are taken by this row; its label makes the window
        // show frames per second.
        JobRegistryOrder::AppendRow(
            row("scripted", QStringLiteral("Video"), JobRegistryOrder::EngineLabel::Fps, &m_cmd));
        JobRegistryOrder::AppendRow(
            row("scripted-disc", QStringLiteral("DVD"), JobRegistryOrder::EngineLabel::Sectors, &m_discCmd));
        FolderOpener::setOpener([this](const QString& path, bool) { opened.append(path); });
        // Counts the request and reports it as accepted, so the window goes on as if the system
        // were shutting down.
        SystemShutdown::setRequest([this](QString&) {
            ++shutdowns;
            return true;
        });
        // The refusal lasts as long as the returned object, so the window allows sleep again by
        // destroying it.
        SystemSuspend::setRequest([this](QString&) -> std::unique_ptr<SystemSuspend::Refusal> {
            events.append(QStringLiteral("refuse sleep"));
            return std::make_unique<Refusal>(*this);
        });
        TGlobalOption* options = TGlobalOption::Instance();
        // Filled by position: the order must match the members of m_savedOptions.
        m_savedOptions = { options->VideoFolder, options->YouTubeSaveToPath, options->OpenFolderWhenDone,
            options->ShutDownWhenDone };
        // The trailing slash is part of the value, and the tests expect the opened folder to carry
        // it too.
        options->VideoFolder = m_folder.path() + QStringLiteral("/");
        options->YouTubeSaveToPath = m_folder.filePath(QStringLiteral("downloads/"));
        // Opening the folder is switched on and shutting down off, whatever the options held
        // before. A test that wants the shutdown sets it itself.
        options->OpenFolderWhenDone = true;
        options->ShutDownWhenDone = false;
    }

    void TearDown() override
    {
        // The options are shared by every test of this program.
        TGlobalOption* options = TGlobalOption::Instance();
        options->VideoFolder = m_savedOptions.videoFolder;
        options->YouTubeSaveToPath = m_savedOptions.youTubeSaveToPath;
        options->OpenFolderWhenDone = m_savedOptions.openFolderWhenDone;
        options->ShutDownWhenDone = m_savedOptions.shutDownWhenDone;
        // The rows and the functions below point into this fixture, so they have to go before its
        // members do.
        JobRegistryOrder::RemoveRow(QStringLiteral("scripted"));
        JobRegistryOrder::RemoveRow(QStringLiteral("scripted-disc"));
        FolderOpener::setOpener({});
        SystemShutdown::setRequest({});
        SystemSuspend::setRequest({});
        // Cleared last, after the rows that create jobs reading it are gone.
        script = nullptr;
    }

    // Stands for one refusal of sleep. Creating it raises the count and destroying it lowers the
    // count and records "allow sleep", so the count shows whether sleep is refused now, and the
    // events show when that ended.
    struct Refusal : SystemSuspend::Refusal {
        explicit Refusal(ProcessFormTest& test)
            : test(test)
        {
            ++test.sleepRefusals;
        }
        ~Refusal() override
        {
            --test.sleepRefusals;
            test.events.append(QStringLiteral("allow sleep"));
        }
        ProcessFormTest& test;
    };

    // Adds an item without probing anything: the scripted job never opens the source, so the path
    // need not exist. The list shares ownership of the item, and the returned pointer is valid
    // while the item stays in it.
    TVideoData* addVideo(const QString& source, const QString& key)
    {
        auto video = std::make_shared<TVideoData>();
        video->VideoFile = std::make_unique<MediaFileInfo>();
        video->VideoFile->m_FilePath = source;
        video->VideoFile->m_Duration = 2;
        // Numbered by the items already in the list: the first gets out0.mp4, the second out1.mp4,
        // so no two items of a list share an output.
        video->Target.OutputFile = m_folder.filePath(QStringLiteral("out%1.mp4").arg(items.Count()));
        video->Target.ArgvAssembler = key;
        items.Add(video);
        return video.get();
    }

    // Adds a disc with a single checked title, whose number is 2. Failures are listed under the
    // title's own output file, Title2.mp4, not under the disc's.
    TDvdData* addDisc(uint32_t duration)
    {
        auto disc = std::make_shared<TDvdData>();
        disc->DiscInfo = std::make_unique<CompactDiscInfo>();
        disc->DiscInfo->m_TitleCount = 1;
        disc->DiscInfo->m_Titles = std::make_unique<MediaFileInfo[]>(1);
        MediaFileInfo& title = disc->DiscInfo->m_Titles[0];
        title.m_TitleNo = 2;
        title.m_Checked = true;
        title.m_Duration = duration;
        // The title item is given plain pointers to the title record and to the disc. Both belong
        // to the disc, as does the item itself, so they live equally long.
        auto titleItem = std::make_unique<TTitleData>(&title, disc.get());
        titleItem->Target.OutputFile = m_folder.filePath(QStringLiteral("Title2.mp4"));
        disc->TitleList.push_back(std::move(titleItem));
        disc->Target.OutputFile = m_folder.filePath(QStringLiteral("disc.mp4"));
        disc->Target.ArgvAssembler = QStringLiteral("ScriptedDisc");
        items.Add(disc);
        return disc.get();
    }

    // Runs the list in the window; `during` runs once the window shows.
    int run(TProcessForm& form, const std::function<void()>& during = {})
    {
        // Run blocks, so the callback is queued first and is called from the event loop inside
        // Run. With the form as context, it is dropped if the form goes first.
        if (during)
            QTimer::singleShot(0, &form, during);
        return form.Run(&items);
    }

    QString folder() const { return m_folder.path(); }

    TDataList items;
    QStringList opened;
    int shutdowns = 0;
    int sleepRefusals = 0;
    QStringList events;

private:
    QTemporaryDir m_folder;
    struct {
        QString videoFolder;
        QString youTubeSaveToPath;
        bool openFolderWhenDone = false;
        bool shutDownWhenDone = false;
    } m_savedOptions;
    Script m_script;
    ScriptedCmd m_cmd { QStringLiteral("Scripted") };
    ScriptedCmd m_discCmd { QStringLiteral("ScriptedDisc") };
};

// The line the error window shows for a failed item: the item's name, four blanks, then the text
// with the code.
QString failureLine(const QString& key, int code)
{
    return key + QStringLiteral("    Abnormal termination, Error Code:") + QString::number(code);
}

} // namespace

TEST_F(ProcessFormTest, RunsTwoClipsThroughTheEngineAndReportsCompletion)
{
    const QString sources[]
        = { JobTest::clip(QStringLiteral("dialogs-clip-a.mp4")), JobTest::clip(QStringLiteral("dialogs-clip-b.mp4")) };
    for (const QString& source : sources) {
        ASSERT_FALSE(source.isEmpty());
        auto video = JobTest::videoItem(source, folder() + QStringLiteral("/out-") + QFileInfo(source).fileName());
        ASSERT_TRUE(video);
        // This key belongs to a real engine; the scripted rows do not answer for it, so these
        // clips are really converted.
        video->Target.ArgvAssembler = QStringLiteral("Video_To_H264_With_AVEncoder");
        items.Add(std::move(video));
    }

    TProcessForm form(nullptr);
    // Polled more often than once a second, so that the short conversions show progress.
    form.Runner->setPollInterval(std::chrono::milliseconds(50));
    QSet<QString> names;
    bool stopEnabled = false, heldWhileConverting = true;
    int largestBar = 0;
    QTimer sampler;
    // Samples the window from outside while Run blocks. Each value is gathered over the whole run,
    // because a single look could fall between two updates.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (!form.isVisible())
            return;
        if (!form.LabelCurTitle->text().isEmpty()) {
            // Long names are shortened on screen; the whole name is the label's tool tip.
            names << form.LabelCurTitle->toolTip() << form.LabeDestinationName->toolTip();
            // Once false, it stays false: a single sample below 100 percent without exactly one
            // refusal fails the test. Samples at 100 percent are exempt.
            heldWhileConverting
                = heldWhileConverting && (sleepRefusals == 1 || form.ConvertProgressBar->Position() == 100);
        }
        stopEnabled = stopEnabled || form.ButtonStop->Enable();
        largestBar = std::max(largestBar, form.ConvertProgressBar->Position());
    });
    sampler.start(10);
    ModalAnswerer answerer;
    answerer.onWindow = [&](TVariableForm&) { events.append(QStringLiteral("box")); };

    // Run returns Cancel after a complete run too, so the result does not tell success from a
    // stop; the box and the files do.
    EXPECT_EQ(run(form), ModalResult::Cancel);

    EXPECT_EQ(answerer.seen(), QStringList { QStringLiteral("All jobs have been completed") });
    // The completion is told over the window, which still refuses sleep.
    EXPECT_EQ(events, (QStringList { "refuse sleep", "box", "allow sleep" }));
    EXPECT_TRUE(heldWhileConverting);
    EXPECT_EQ(sleepRefusals, 0);
    EXPECT_EQ(largestBar, 100);
    EXPECT_TRUE(stopEnabled);
    QSet<QString> expected;
    for (const QString& source : sources)
        expected << QFileInfo(source).fileName() << QStringLiteral("out-") + QFileInfo(source).fileName();
    EXPECT_EQ(names, expected);
    // One entry for two clips: the folder is opened once per run, not once per file.
    EXPECT_EQ(opened, QStringList { folder() + QStringLiteral("/") });
    EXPECT_EQ(shutdowns, 0);
    for (const QString& source : sources)
        EXPECT_EQ(JobTest::mediaSeconds(folder() + QStringLiteral("/out-") + QFileInfo(source).fileName()), 2);
    EXPECT_FALSE(form.isVisible());
}

// A destination taken by a file of the user's: the job writes beside it under a free name, and the
// window names the file written, not the one that was taken.
TEST_F(ProcessFormTest, NamesTheDestinationTheJobWritesWhenTheNameWasTaken)
{
    const QString source = JobTest::clip(QStringLiteral("dialogs-clip-a.mp4"));
    ASSERT_FALSE(source.isEmpty());
    const QString taken = folder() + QStringLiteral("/ten_minutes_tiny.mp4");
    ASSERT_TRUE(TestMedia::writeFile(taken, "the user's own file\n"));
    auto video = JobTest::videoItem(source, taken);
    ASSERT_TRUE(video);
    video->Target.ArgvAssembler = QStringLiteral("Video_To_H264_With_AVEncoder");
    items.Add(std::move(video));

    TProcessForm form(nullptr);
    form.Runner->setPollInterval(std::chrono::milliseconds(50));
    QStringList shown;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const QString name = form.LabeDestinationName->toolTip();
        // Adds a name only when it differs from the last, so the list keeps the order of changes
        // and ends with the name shown last.
        if (form.isVisible() && !name.isEmpty() && (shown.isEmpty() || shown.back() != name))
            shown << name;
    });
    sampler.start(5);
    ModalAnswerer answerer;

    EXPECT_EQ(run(form), ModalResult::Cancel);

    EXPECT_EQ(answerer.seen(), QStringList { QStringLiteral("All jobs have been completed") });
    ASSERT_FALSE(shown.isEmpty());
    // Only the last name is compared, since the taken name may show until the job has chosen a
    // free one.
    EXPECT_EQ(shown.back(), QStringLiteral("ten_minutes_tiny_1.mp4")) << shown.join(u' ').toStdString();
    EXPECT_EQ(JobTest::mediaSeconds(folder() + QStringLiteral("/ten_minutes_tiny_1.mp4")), 2);
    // The user's file must keep its exact bytes; a job that wrote to the taken name first would
    // change them.
    QFile kept(taken);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the user's own file\n"));
}

TEST_F(ProcessFormTest, ListsASourceTheEngineCannotRead)
{
    // A clip's description with a thumbnail, on a file that is no media: the engine run itself fails.
    const QString source = folder() + QStringLiteral("/thumbnails.txt");
    ASSERT_TRUE(TestMedia::writeFile(source, "not a video at all\n"));
    auto video = JobTest::videoItem(
        JobTest::clip(QStringLiteral("dialogs-clip-a.mp4")), folder() + QStringLiteral("/out.mp4"));
    ASSERT_TRUE(video);
    video->Target.ArgvAssembler = QStringLiteral("Video_To_H264_With_AVEncoder");
    // The item is made from a readable clip, and only then is its path pointed at the text file.
    video->VideoFile->m_FilePath = source;
    items.Add(std::move(video));
    TProcessForm form(nullptr);
    ModalAnswerer answerer;
    run(form);
    EXPECT_EQ(answerer.seen(), QStringList { QStringLiteral("TProcressErrorForm") });
    EXPECT_EQ(answerer.errorList(), failureLine(source, -1));
    // A failed item does not keep the folder from being opened.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ProcessFormTest, ListsEachFailedItemOnceWithItsLastCodeAndSkipsTheShutdown)
{
    addVideo(QStringLiteral("/videos/a=b.mp4"), QStringLiteral("Scripted"));
    addVideo(QStringLiteral("/videos/fine.mp4"), QStringLiteral("Scripted"));
    addVideo(QStringLiteral("/videos/a=b.mp4"), QStringLiteral("Scripted"));
    addDisc(60);
    // In list order: a=b.mp4 gets 3, fine.mp4 gets 0, a=b.mp4 again gets 7, and the disc's title
    // gets 9. The repeated source is listed once, with 7. Its name holds an equals sign, which
    // must not cut the name short.
    script->codes = { 3, 0, 7, 9 };
    TGlobalOption::Instance()->ShutDownWhenDone = true;
    TProcessForm form(nullptr);
    ModalAnswerer answerer;
    run(form);
    EXPECT_EQ(answerer.errorList(),
        failureLine(QStringLiteral("/videos/a=b.mp4"), 7) + QStringLiteral("\n")
            + failureLine(folder() + QStringLiteral("/Title2.mp4"), 9));
    // The shutdown is asked for in the options but left out because items failed, and the folder
    // is opened instead.
    EXPECT_EQ(shutdowns, 0);
    EXPECT_EQ(opened.size(), 1);

    // Without a failure: no box, one shutdown request, no folder.
    script->runs = 0;
    // Without codes each run returns 0. The run number starts again at 0 as well, since it is the
    // index into this list.
    script->codes = {};
    opened.clear();
    ModalAnswerer quiet;
    run(form);
    EXPECT_TRUE(quiet.seen().isEmpty());
    EXPECT_EQ(shutdowns, 1);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ProcessFormTest, NamesAPhotoASlideshowLeftOutInTheUsersLanguage)
{
    addVideo(QStringLiteral("/videos/fine.mp4"), QStringLiteral("Scripted"));
    // The engine run itself returns 0, so this note alone must bring up the error window in place
    // of the completion box.
    script->unreadable = { QStringLiteral("/photos/IMG 2041.jpg") };
    TProcessForm form(nullptr);
    ModalAnswerer answerer;
    run(form);
    EXPECT_EQ(answerer.seen(), QStringList { QStringLiteral("TProcressErrorForm") });
    EXPECT_EQ(answerer.errorList(),
        QStringLiteral("/photos/IMG 2041.jpg    This photo cannot be read; the video was made without it."));
}

// A DVD title is named as the job list names it, in the user's language, not as the job names its step.
TEST_F(ProcessFormTest, NamesADvdTitleInTheUsersLanguage)
{
    addDisc(60);
    ASSERT_TRUE(TLanguage::Instance()->SetLanguage(LanguageIdOf(QStringLiteral("pl"))));
    // The language is shared by the whole program, so the guard puts English back even when an
    // assertion leaves the test early.
    const auto english = qScopeGuard([] { TLanguage::Instance()->SetLanguage(LanguageIdOf(QStringLiteral("en"))); });
    TProcessForm form(nullptr);
    ModalAnswerer answerer;
    QStringList shown;
    answerer.onWindow = [&](TVariableForm&) {
        // Read while the box at the end of the run is open: the window behind it still shows the
        // last title, which has the number 2.
        shown << form.Label4->text() << form.LabelCurTitle->text() << form.LabelCurTitle->toolTip();
    };
    run(form);
    EXPECT_EQ(answerer.seen().size(), 1);
    EXPECT_EQ(
        shown, (QStringList { QStringLiteral("Bieżący tytuł:"), QStringLiteral("Tytuł2"), QStringLiteral("Tytuł2") }));
}

TEST_F(ProcessFormTest, ShowsTheProgressOfEachEngineKind)
{
    addDisc(60);
    addVideo(QStringLiteral("/videos/next.mp4"), QStringLiteral("Scripted"));
    // Holds the disc's run from its start, so the figures on screen change only as the test feeds
    // them in.
    script->released = 0;
    TProcessForm form(nullptr);
    ModalAnswerer answerer;
    // Puts a record in place and polls by hand, so each check sees exactly this record and need
    // not wait for the timer.
    const auto poll = [&](const TConverterProcess& progress) {
        script->setProgress(progress);
        form.Runner->poll();
    };
    // The message is only queued for the runner; processing events delivers it before the next
    // check.
    const auto post = [&](unsigned message) {
        postWindowMessage(form.Runner, message);
        QCoreApplication::processEvents();
    };
    run(form, [&] {
        ASSERT_TRUE(TestSupport::waitFor([&] { return script->runs == 1; })) << "runs " << script->runs;
        QCoreApplication::processEvents();
        EXPECT_EQ(form.Label16->text(), QStringLiteral("Sector:"));
        EXPECT_EQ(form.LabelCurTitle->text(), QStringLiteral("Title2"));
        // The disc's title is 60 seconds long.
        EXPECT_EQ(form.LabelEndTime->text(), QStringLiteral("00:01:00"));
        TConverterProcess progress;
        progress.Copied = 1234;
        // Ten hours, the longest remaining time that is still shown as a time; one second more,
        // below, gives dashes.
        progress.RemainingSeconds = 36000;
        progress.Percent = 40;
        poll(progress);
        EXPECT_EQ(form.LabelFPS->text(), QStringLiteral("1234"));
        EXPECT_EQ(form.LabelRemainTime->text(), QStringLiteral("10:00:00"));
        EXPECT_EQ(form.ConvertProgressBar->Position(), 40);
        progress.RemainingSeconds = 36001;
        // Less than the 40 shown before: within a job the bar does not go back, so it stays at 40.
        progress.Percent = 30;
        poll(progress);
        EXPECT_EQ(form.LabelRemainTime->text(), QStringLiteral("--:--:--"));
        EXPECT_EQ(form.ConvertProgressBar->Position(), 40);

        // A download borrows the captions for length, time and speed. The figures under them then
        // come from the text fields of the record, not from its counters.
        post(JobMessage::DownloadBegins);
        EXPECT_EQ(form.Label12->text(), QStringLiteral("Size:"));
        EXPECT_EQ(form.Label14->text(), QStringLiteral("Elapsed Time:"));
        EXPECT_EQ(form.Label16->text(), QStringLiteral("Speed:"));
        // The download's own figures, under the captions they belong to.
        progress.SizeText = QStringLiteral("3 MiB");
        progress.SpeedText = QStringLiteral("2 MiB/s");
        progress.TimeLeftText = QStringLiteral("00:02");
        progress.CurrentSeconds = 4;
        progress.Percent = 55;
        poll(progress);
        EXPECT_EQ(form.LabelDuration->text(), QStringLiteral("3 MiB"));
        EXPECT_EQ(form.LabelFPS->text(), QStringLiteral("2 MiB/s"));
        EXPECT_EQ(form.LabelRemainTime->text(), QStringLiteral("00:02"));
        EXPECT_EQ(form.LabelCurTime->text(), QStringLiteral("00:00:04"));
        EXPECT_EQ(form.ConvertProgressBar->Position(), 55);
        // The captions return to those of a conversion, the length is the title's own again, and
        // the bar starts from 0 for the second step.
        post(JobMessage::DownloadEnds);
        EXPECT_EQ(form.Label12->text(), QStringLiteral("Duration:"));
        EXPECT_EQ(form.Label14->text(), QStringLiteral("Current Time:"));
        EXPECT_EQ(form.Label16->text(), QStringLiteral("FPS:"));
        EXPECT_EQ(form.LabelDuration->text(), QStringLiteral("00:01:00"));
        EXPECT_EQ(form.ConvertProgressBar->Position(), 0);

        // Lets run 0 finish and holds run 1, so the switch from the disc's engine to the video's
        // can be seen while the second job waits.
        script->released = 1;
        ASSERT_TRUE(TestSupport::waitFor([&] { return script->runs == 2; })) << "runs " << script->runs;
        QCoreApplication::processEvents();
        EXPECT_EQ(form.Label16->text(), QStringLiteral("FPS:"));
        // Starts from an empty record, so none of the download's texts are carried into the
        // video's figures.
        progress = {};
        progress.Fps = 25;
        poll(progress);
        EXPECT_EQ(form.LabelFPS->text(), QStringLiteral("25"));
        // Run 1 may end now; as no third item follows, the list is then complete.
        script->released = 2;
    });
    EXPECT_EQ(answerer.seen(), QStringList { QStringLiteral("All jobs have been completed") });
}

// An online video whose site tells no length, converted after its download through the real engine: the window
// names the file the row names and the conversion writes, shows the download's figures while it runs, then the
// length the downloaded file has.
TEST_F(ProcessFormTest, ShowsAnOnlineVideoUnderItsOutputsNameWithTheDownloadsFiguresAndTheFilesLength)
{
    const QString source = JobTest::clip(QStringLiteral("dialogs-online-clip.mp4"), 3);
    ASSERT_FALSE(source.isEmpty());
    ASSERT_TRUE(QDir().mkpath(folder() + QStringLiteral("/downloads")));
    const QString release = folder() + QStringLiteral("/release");
    const QString downloader = folder() + QStringLiteral("/downloader");
    // Reports half of 3 MiB, waits for the release file, then puts the prepared clip where the
    // downloaded one belongs and names it. No network is used.
    ASSERT_TRUE(writeDownloaderScript(downloader,
        QStringLiteral("say '[download]  50.0% of 3.00MiB at 1.50MiB/s ETA 00:01'\n"
                       "while [ ! -e '%1' ]; do sleep 0.05; done\n"
                       "cp '%2' \"$folder/sports_day.f18.mp4\"\n"
                       "say '[download] Destination: sports_day.f18.mp4'\n")
            .arg(release, source)));
    auto record = std::make_shared<TOnlineVideoInfo>();
    record->Title = QStringLiteral("Sports day");
    record->ConvertAfterDownload = true;
    record->Picture = QImage(16, 9, QImage::Format_RGB32);
    record->Downloader = std::make_shared<TDownloadTask>();
    record->Downloader->DownloaderPath = downloader;
    record->Downloader->Address = QStringLiteral("https://video.invalid/watch?v=sports");
    record->Downloader->Description = std::make_unique<BaseItem>();
    record->Downloader->Description->Formats.push_back(std::make_unique<FileItem>());
    FileItem* format = record->Downloader->Description->Formats.back().get();
    format->FormatId = QStringLiteral("18");
    format->Extension = QStringLiteral("mp4");
    record->Formats.push_back({ QStringLiteral("MP4"), format, 0, "https://video.invalid/stream/18" });
    auto video = std::make_shared<TYoutubeData>();
    // Borrows the target of an ordinary video item, so the conversion gets a complete set of
    // output settings.
    video->Target = JobTest::videoItem(source, folder() + QStringLiteral("/sports_day.m4v"))->Target;
    video->Target.ArgvAssembler = QStringLiteral("Video_To_H264_With_AVEncoder");
    // A plain pointer to the record; the shared Record on the next line keeps that record alive as
    // long as the item.
    video->OnlineVideo = record.get();
    video->Record = record;
    items.Add(video);

    TProcessForm form(nullptr);
    form.Runner->setPollInterval(std::chrono::milliseconds(50));
    QSet<QString> destinations;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (form.isVisible() && !form.LabeDestinationName->toolTip().isEmpty())
            destinations.insert(form.LabeDestinationName->toolTip());
    });
    sampler.start(5);
    ModalAnswerer answerer;
    QStringList afterDownload;

    EXPECT_EQ(
        run(form,
            [&] {
                // The wait processes events, so the window goes on updating. At 50 percent the
                // download's line has reached the screen and the figures below can be compared.
                ASSERT_TRUE(TestSupport::waitFor([&] { return form.ConvertProgressBar->Position() == 50; }))
                    << "the download's half was not shown";
                EXPECT_EQ(form.Label12->text(), QStringLiteral("Size:"));
                EXPECT_EQ(form.LabelDuration->text(), QStringLiteral("3 MiB"));
                EXPECT_EQ(form.Label16->text(), QStringLiteral("Speed:"));
                // The downloader said 1.50MiB/s, and the window shows whole units, so 2 is
                // expected; 3.00MiB likewise becomes 3 MiB.
                EXPECT_EQ(form.LabelFPS->text(), QStringLiteral("2 MiB/s"));
                EXPECT_EQ(form.LabelRemainTime->text(), QStringLiteral("00:01"));
                EXPECT_TRUE(saveToGallery(renderWindow(&form), QStringLiteral("progress-download.png")));
                // Creating the file ends the downloader's wait, so the copy and then the
                // conversion can follow.
                ASSERT_TRUE(TestMedia::writeFile(release, ""));
                ASSERT_TRUE(TestSupport::waitFor([&] { return form.Label12->text() == QStringLiteral("Duration:"); }))
                    << "the download did not end";
                // Kept as soon as the caption changes back. The record names no length, so the 3
                // seconds must come from the downloaded file.
                afterDownload = { form.LabelEndTime->text(), form.LabelDuration->text() };
            }),
        ModalResult::Cancel);

    EXPECT_EQ(answerer.seen(), QStringList { QStringLiteral("All jobs have been completed") });
    // A set with one name: no sample saw another destination, such as the downloaded file
    // sports_day.f18.mp4.
    EXPECT_EQ(destinations, QSet<QString> { QStringLiteral("sports_day.m4v") });
    EXPECT_EQ(afterDownload, QStringList({ QStringLiteral("00:00:03"), QStringLiteral("00:00:03") }));
    EXPECT_EQ(JobTest::mediaSeconds(folder() + QStringLiteral("/sports_day.m4v")), 3);
}

TEST_F(ProcessFormTest, StopAsksAndOkEndsTheRunWithNothingMoreShown)
{
    addVideo(QStringLiteral("/videos/long.mp4"), QStringLiteral("Scripted"));
    addVideo(QStringLiteral("/videos/never.mp4"), QStringLiteral("Scripted"));
    script->released = 0;
    TProcessForm form(nullptr);
    bool cancel = true;
    // Reads the flag when a box shows, so the first question is answered with Cancel and the
    // second, after the flag is changed, with OK.
    ModalAnswerer answerer([&](TMsgForm&) { return cancel ? ModalResult::Cancel : ModalResult::Ok; });
    // The stopped job never ends by itself: a stop that is lost holds the run for ever.
    const TestSupport::Watchdog watchdog("a run whose job was stopped");
    run(form, [&] {
        ASSERT_TRUE(TestSupport::waitFor([&] { return script->runs == 1; })) << "runs " << script->runs;
        TConverterProcess progress;
        progress.Percent = 10;
        script->setProgress(progress);
        form.Runner->poll();
        ASSERT_TRUE(form.ButtonStop->Enable());
        // Neither Escape nor closing the window may end the run or ask anything. The list of boxes
        // below holds only the two questions from the Stop button.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&form, &escape);
        form.close();
        EXPECT_TRUE(form.isVisible());

        click(form.ButtonStop);
        EXPECT_TRUE(form.isVisible());
        // After Cancel the run goes on as before, still with its one refusal of sleep.
        EXPECT_EQ(sleepRefusals, 1);
        cancel = false;
        click(form.ButtonStop);
    });
    EXPECT_FALSE(form.isVisible());
    // No box follows the stop: neither a summary nor the name of the stopped job.
    EXPECT_EQ(
        answerer.seen(), (QStringList { "Do you want to stop the process?", "Do you want to stop the process?" }));
    // The second video was never started, so the stop ended the whole list and not just the
    // current job.
    EXPECT_EQ(script->runs, 1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(sleepRefusals, 0);
}

// The question holds nothing up: the job it was asked about ends while it is open, the next one starts,
// and OK stops the one running at that moment.
TEST_F(ProcessFormTest, AJobEndsAndTheNextStartsWhileTheStopQuestionIsOpen)
{
    addVideo(QStringLiteral("/videos/first.mp4"), QStringLiteral("Scripted"));
    addVideo(QStringLiteral("/videos/second.mp4"), QStringLiteral("Scripted"));
    addVideo(QStringLiteral("/videos/never.mp4"), QStringLiteral("Scripted"));
    script->released = 0;
    TProcessForm form(nullptr);
    bool nextStartedMeanwhile = false;
    ModalAnswerer answerer([&](TMsgForm&) {
        // Runs while the question is open: it lets run 0 finish and holds run 1, so the second job
        // is still running when OK is given.
        script->released = 1;
        nextStartedMeanwhile = TestSupport::waitFor([&] {
            // Waits for the window as well as for the engine: the title changes only when the
            // window has handled the start of the second job.
            return script->runs == 2 && form.Runner->isJobRunning()
                && form.LabelCurTitle->text() == QStringLiteral("second.mp4");
        });
        return int(ModalResult::Ok);
    });
    const TestSupport::Watchdog watchdog("a run stopped in its second job");
    run(form, [&] {
        ASSERT_TRUE(TestSupport::waitFor([&] { return script->runs == 1 && form.Runner->isJobRunning(); }))
            << "runs " << script->runs << ", running " << form.Runner->isJobRunning();
        click(form.ButtonStop);
    });
    EXPECT_TRUE(nextStartedMeanwhile);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(answerer.seen(), QStringList { "Do you want to stop the process?" });
    EXPECT_EQ(script->runs, 2);
    // A job stopped by the user is not counted as a failure, although its run returned 5.
    EXPECT_TRUE(form.Runner->errors().IsEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

// The run ends while the question is open: the question goes with it, so that nothing is left asking about a
// run that is over once the window has closed, and only the run's summary is shown.
TEST_F(ProcessFormTest, ARunThatEndsUnderTheStopQuestionClosesIt)
{
    addVideo(QStringLiteral("/videos/first.mp4"), QStringLiteral("Scripted"));
    addVideo(QStringLiteral("/videos/second.mp4"), QStringLiteral("Scripted"));
    script->released = 0;
    TProcessForm form(nullptr);
    // The user leaves the question open until the run has ended under it, then answers whatever is still
    // shown: the summary, and the question again if it outlived the run.
    QStringList seen;
    QPointer<TMsgForm> question;
    bool questionOutlivedTheRun = false;
    QTimer user;
    user.setInterval(20);
    // Stands in for the user in place of a ModalAnswerer, because the question has to be left open
    // while the run goes on under it.
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* box = qobject_cast<TMsgForm*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (!question) {
            question = box;
            seen.append(box->Label1->text());
            // Releases both runs while the question is still open, so that the list ends
            // underneath it.
            script->released = std::numeric_limits<int>::max();
            return;
        }
        if (box == question) {
            // The question is left unanswered while the window shows. If it is still there after
            // the window has hidden, the flag is set and the box is clicked away, so the test
            // fails instead of hanging.
            if (form.isVisible())
                return;
            questionOutlivedTheRun = true;
        } else {
            seen.append(box->Label1->text());
        }
        click(box->OkButton);
    });
    user.start();
    const TestSupport::Watchdog watchdog("a run that ended under the stop question");
    run(form, [&] {
        ASSERT_TRUE(TestSupport::waitFor([&] { return script->runs == 1 && form.Runner->isJobRunning(); }))
            << "runs " << script->runs << ", running " << form.Runner->isJobRunning();
        click(form.ButtonStop);
    });
    EXPECT_FALSE(questionOutlivedTheRun);
    EXPECT_EQ(seen, (QStringList { "Do you want to stop the process?", "All jobs have been completed" }));
    EXPECT_EQ(script->runs, 2);
}

// An engine can be long in telling its first progress (a download waiting for its server, music being
// prepared) or never tell any; Stop works from the job's start.
TEST_F(ProcessFormTest, StopBeforeTheEnginesFirstProgressStopsTheJob)
{
    addVideo(QStringLiteral("/videos/silent.mp4"), QStringLiteral("Scripted"));
    addVideo(QStringLiteral("/videos/never.mp4"), QStringLiteral("Scripted"));
    script->released = 0;
    TProcessForm form(nullptr);
    ModalAnswerer answerer;
    bool enabledBeforeProgress = false;
    run(form, [&] {
        ASSERT_TRUE(TestSupport::waitFor([&] { return script->runs == 1; })) << "runs " << script->runs;
        QCoreApplication::processEvents();
        // The engine has told nothing: the poll sees only zeros.
        form.Runner->poll();
        // Read before the click, since the stop that follows may change the button.
        enabledBeforeProgress = form.ButtonStop->Enable();
        click(form.ButtonStop);
        // A click that asked nothing leaves the job running: it is let go, so that the run ends.
        if (answerer.seen().isEmpty())
            script->released = std::numeric_limits<int>::max();
    });
    EXPECT_TRUE(enabledBeforeProgress);
    EXPECT_EQ(answerer.seen(), QStringList { "Do you want to stop the process?" });
    EXPECT_EQ(script->runs, 1);
    EXPECT_TRUE(opened.isEmpty());
}

// The system may not sleep while the window shows: not after a stop, while the stopped job is still ending,
// nor while a box tells why the run ended. Only the window's hiding lets it sleep.
TEST_F(ProcessFormTest, SleepIsRefusedUntilTheWindowHides)
{
    // Two ways to end a run early, both tried against a job that ends late: the Stop button with
    // its question, and the stop for quitting.
    const struct {
        const char* name;
        std::function<void(TProcessForm& form)> stop;
    } cases[] = {
        { "Stop answered OK", [](TProcessForm& form) { click(form.ButtonStop); } },
        { "stopped for quitting", [](TProcessForm& form) { EXPECT_TRUE(form.StopRunForQuit()); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        items.Clear();
        events.clear();
        addVideo(QStringLiteral("/videos/long.mp4"), QStringLiteral("Scripted"));
        // The script is shared by both cases, so the run number and the hold are set anew for
        // each.
        script->runs = 0;
        script->released = 0;
        // Without this the stopped run would return within a few milliseconds, and the time
        // between the stop and the job's end could not be observed.
        script->slowStop = true;
        TProcessForm form(nullptr);
        ModalAnswerer answerer([](TMsgForm&) { return int(ModalResult::Ok); });
        bool refusedWhileEnding = false;
        const TestSupport::Watchdog watchdog("a run whose stopped job ends late");
        run(form, [&] {
            ASSERT_TRUE(TestSupport::waitFor([&] { return script->runs == 1 && form.Runner->isJobRunning(); }))
                << "runs " << script->runs;
            c.stop(form);
            // Evaluated right after the stop, while slowStop still keeps the job running: window,
            // job and refusal must all still be there.
            refusedWhileEnding = form.isVisible() && form.Runner->isJobRunning() && sleepRefusals == 1;
            // Lets the stopped run return at last; the window can then hide and drop its refusal.
            script->released = std::numeric_limits<int>::max();
        });
        EXPECT_TRUE(refusedWhileEnding);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(sleepRefusals, 0);
        EXPECT_EQ(events, (QStringList { "refuse sleep", "allow sleep" }));
    }

    // No job could start: the box that says so shows over the window, which refuses sleep.
    items.Clear();
    events.clear();
    // No registered row answers for this key, so the run ends before any job starts.
    addVideo(QStringLiteral("/videos/a.mp4"), QStringLiteral("NoSuchKey"));
    TProcessForm form(nullptr);
    ModalAnswerer answerer;
    answerer.onWindow = [&](TVariableForm&) { events.append(QStringLiteral("box")); };
    run(form);
    EXPECT_EQ(answerer.seen(), QStringList { "Abnormal termination, Error Code:0xFFFFFFFF" });
    // The order is the point: the box appears while sleep is still refused, and the refusal is
    // dropped only afterwards.
    EXPECT_EQ(events, (QStringList { "refuse sleep", "box", "allow sleep" }));
}

TEST_F(ProcessFormTest, AnEmptyRunReturnsAtOnce)
{
    TProcessForm form(nullptr);
    ModalAnswerer answerer;
    // A null list and an empty one are treated alike: Cancel comes back without a window, a box or
    // a refusal of sleep.
    EXPECT_EQ(form.Run(nullptr), ModalResult::Cancel);
    EXPECT_EQ(form.Run(&items), ModalResult::Cancel);
    // Handles what may still be queued, so a window or box that would come up late is noticed too.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(answerer.seen().isEmpty());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ProcessFormTest, AnUnknownKeyEndsTheRunWithItsCode)
{
    struct Case {
        QStringList keys;
        QList<int> codes;
        QString shown;
        int runs;
        // The total up to and including this case, because opened is not cleared between cases;
        // the run number, in contrast, starts at 0 each time.
        int opens;
    };
    // A key without an engine ends the list. As the first item it gives 0xFFFFFFFF and nothing
    // runs; after a job that failed with 3 it gives 2, the third item is not run, and the earlier
    // failure is not listed.
    const Case cases[] = {
        { { "NoSuchKey", "Scripted" }, {}, "Abnormal termination, Error Code:0xFFFFFFFF", 0, 0 },
        { { "Scripted", "NoSuchKey", "Scripted" }, { 3 }, "Abnormal termination, Error Code:2", 1, 0 },
        // The failure of the run before is not listed by the next run.
        { { "Scripted" }, {}, "All jobs have been completed", 1, 1 },
    };
    // One window serves all the cases, so anything left over from one run would show in the next.
    TProcessForm form(nullptr);
    for (const Case& c : cases) {
        items.Clear();
        for (const QString& key : c.keys)
            addVideo(QStringLiteral("/videos/a.mp4"), key);
        script->runs = 0;
        script->codes = c.codes;
        ModalAnswerer answerer;
        run(form);
        EXPECT_EQ(answerer.seen(), QStringList { c.shown });
        EXPECT_EQ(script->runs, c.runs);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(opened.size(), c.opens);
    }
}
