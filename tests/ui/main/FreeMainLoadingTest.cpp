// Adding loaded items: real files dropped and probed, the loading window and the profile chooser of the
// running program, disc items from the holiday fixture.
#include "ui/main/FreeMain.h"

#include "DialogTestSupport.h"
#include "MainWindowRows.h"
#include "MainWindowTestSupport.h"
#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyScrollBar.h"
#include "itemlist/DataManager.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/MediaFileInfo.h"
#include "items/MergeData.h"
#include "items/OnlineVideoInfo.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "profiles/Profile.h"
#include "support/NonUtf8Name.h"
#include "support/TestDisc.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "ui/dialogs/LoadingProgressUnit.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/joblist/JobListMessages.h"
#include "ui/main/MainSources.h"
#include "ui/profiles/ProfileUnit.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace MainWindowTest;
using namespace TVideoConverter;

namespace {

QStringList rowPaths(const TFreeMain& window)
{
    QStringList paths;
    for (const TCustomBarList* row : window.JobList->Rows)
        paths << (row->MediaInfo ? row->MediaInfo->m_FilePath : QString());
    return paths;
}

// The files of the merge members the rows show, in row order.
QStringList memberRowPaths(const TFreeMain& window)
{
    QStringList paths;
    for (const TCustomBarList* row : window.JobList->Rows) {
        if (row->Kind == rkMergeMember)
            paths << row->MediaInfo->m_FilePath;
    }
    return paths;
}

// The main window with the long-lived windows that adding items uses, handed over as the start-up does.
struct ProgramWindowsFixture {
    TFreeMain window { nullptr };
    PeerWindows peers { window };
    TLoadingProgressForm& loading = peers.loading;
    TProfileForm& chooser = peers.chooser;
};

} // namespace

TEST(FreeMainLoading, ADropProbesTheAcceptedFilesInOneRunInDropOrder)
{
    const QStringList clips = twoClips();
    ASSERT_FALSE(clips.contains(QString()));
    TFreeMain window(nullptr);
    dropFiles(window, { clips[1], QStringLiteral("/nowhere/notes.txt"), clips[0] });
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.JobList->Rows.size() == 2; })) << "rows " << rowPaths(window);
    EXPECT_EQ(rowPaths(window), (QStringList { clips[1], clips[0] }));
    EXPECT_EQ(window.Sources->CurrentSource, window.ButtonVideo);
    EXPECT_TRUE(window.Sources->ListWasEmpty);
    // After the last file the first row is selected and current.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.CurrentRow == window.JobList->Rows[0]; }))
        << "rows " << rowPaths(window) << ", selected " << window.JobList->Rows[0]->Selected;
    EXPECT_TRUE(window.JobList->Rows[0]->Selected);
}

// A dropped file whose name is no UTF-8 reaches the program as a name with a replacement mark, which names no
// file or another one: it is named as such at once, nothing of it is read, and the other files load.
TEST(FreeMainLoading, ADroppedNameThatIsNoUtf8IsNamedAtOnceAndTheOthersLoad)
{
    const QStringList clips = twoClips();
    ASSERT_FALSE(clips.contains(QString()));
    QTemporaryDir folder;
    const QString lost = NonUtf8Name::copy(clips[0], folder.path(), "caf\xe9.mp4");
    ASSERT_FALSE(lost.isEmpty());
    TFreeMain window(nullptr);
    DialogTest::ModalAnswerer notes;
    QList<int> rowsAtNote;
    notes.onWindow = [&](TVariableForm&) { rowsAtNote.append(int(window.JobList->Rows.size())); };

    dropAddresses(window,
        { QUrl::fromEncoded("file://" + QFile::encodeName(folder.path()) + "/caf%E9.mp4"),
            QUrl::fromLocalFile(clips[1]) });
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.JobList->Rows.size() == 1 && !notes.seen().isEmpty(); }))
        << "rows " << rowPaths(window) << ", notes " << notes.seen();
    EXPECT_EQ(notes.seen(),
        QStringList { QStringLiteral(
                          "These names are not UTF-8 text, so the program cannot open them. Rename them to use them:\n")
            + lost });
    EXPECT_EQ(rowsAtNote, QList<int> { 0 });
    EXPECT_EQ(rowPaths(window), QStringList { clips[1] });
}

TEST(FreeMainLoading, AnEmptyListAsksForTheProfileOnceAfterTheLastFileAndAFilledListNever)
{
    const QStringList clips = twoClips();
    ProgramWindowsFixture program;
    TFreeMain& window = program.window;
    ChooserAnswerer answer(program.chooser, "C_VIDEO");
    dropFiles(window, clips);
    ASSERT_TRUE(TestSupport::waitFor([&] { return answer.Shown == 1 && !program.chooser.isVisible(); }))
        << "the chooser was shown " << answer.Shown << " times, rows " << window.JobList->Rows.size();
    ASSERT_EQ(window.JobList->Rows.size(), 2u);
    EXPECT_FALSE(answer.CancelWasVisible);
    EXPECT_FALSE(program.chooser.MyButtonCancel->isHidden());
    TProfile* chosen = program.chooser.CurrentProfile;
    ASSERT_NE(chosen, nullptr);
    for (const TCustomBarList* row : window.JobList->Rows) {
        EXPECT_EQ(row->Profile, chosen);
        EXPECT_EQ(row->Item->Target.FileFormat, QString::fromUtf8(chosen->FileFormat));
        EXPECT_EQ(row->Item->Target.ArgvAssembler, QString::fromUtf8(chosen->ArgvAssembler));
    }

    dropFiles(window, { clips[0] });
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.JobList->Rows.size() == 3; })) << "rows " << rowPaths(window);
    TestSupport::waitFor([&] { return !program.loading.isVisible(); });
    settle();
    EXPECT_EQ(answer.Shown, 1);
    EXPECT_FALSE(window.Sources->ListWasEmpty);
    // The new row got the chooser's own target record.
    EXPECT_EQ(window.JobList->Rows[2]->Item->Target.VideoCodec, program.chooser.Target.VideoCodec);
}

// A single file is the quickest add: its item comes right before the end of loading, and still the
// chooser asks, the row takes the profile and the list's add picture goes.
TEST(FreeMainLoading, OneFileIntoAnEmptyListIsAskedForItsProfileToo)
{
    const QStringList clips = twoClips();
    ProgramWindowsFixture program;
    TFreeMain& window = program.window;
    ChooserAnswerer answer(program.chooser, "C_VIDEO");
    for (int add = 0; add < 3; ++add) {
        SCOPED_TRACE(add);
        window.Sources->EmptyLists();
        window.Sources->UpdateListEmptyFlag();
        window.ItemList->AddFiles({ clips[0] });
        ASSERT_TRUE(TestSupport::waitFor([&] { return answer.Shown == add + 1 && !program.chooser.isVisible(); }))
            << "the chooser was shown " << answer.Shown << " times, rows " << window.JobList->Rows.size();
        ASSERT_TRUE(TestSupport::waitFor([&] { return !program.loading.isVisible(); })) << "the loading window stayed";
        ASSERT_EQ(window.JobList->Rows.size(), 1u);
        const TCustomBarList* row = window.JobList->Rows[0];
        EXPECT_EQ(row->Profile, program.chooser.CurrentProfile);
        EXPECT_EQ(row->Item->Target.ArgvAssembler, QString::fromUtf8(program.chooser.CurrentProfile->ArgvAssembler));
        EXPECT_TRUE(window.ListHost->CenterVideoButton->isHidden());
    }
}

// The row's profile badge: the row shows the new profile's title and its output name takes the profile's
// extension; the other row keeps its own.
TEST(FreeMainLoading, TheRowsProfileButtonChangesThatRowAlone)
{
    const QStringList clips = twoClips();
    ProgramWindowsFixture program;
    TFreeMain& window = program.window;
    {
        ChooserAnswerer answer(program.chooser, "C_VIDEO");
        dropFiles(window, clips);
        ASSERT_TRUE(TestSupport::waitFor([&] { return answer.Shown == 1 && !program.chooser.isVisible(); }))
            << "the chooser was shown " << answer.Shown << " times, rows " << window.JobList->Rows.size();
    }
    window.show();
    settle();
    ASSERT_EQ(window.JobList->Rows.size(), 2u);
    const TCustomBarList* kept = window.JobList->Rows[0];
    TCustomBarList* changed = window.JobList->Rows[1];
    TProfile* first = kept->Profile;
    const QString keptName = kept->OutputName;
    {
        ChooserAnswerer answer(program.chooser, "C_AUDIO");
        postWindowMessage(&window, JobListMessage::ChooseProfile, QVariant::fromValue(changed->RowId));
        ASSERT_TRUE(TestSupport::waitFor([&] { return answer.Shown == 1 && !program.chooser.isVisible(); }))
            << "the chooser was shown " << answer.Shown << " times, rows " << window.JobList->Rows.size();
    }
    settle();
    TProfile* second = changed->Profile;
    ASSERT_NE(second, first);
    EXPECT_EQ(changed->ProfileTitle, QString::fromUtf8(second->Title));
    EXPECT_TRUE(changed->OutputName.endsWith(u'.' + QString::fromLocal8Bit(second->FileNameSuffix)))
        << changed->OutputName.toStdString();
    EXPECT_EQ(changed->Item->Target.ArgvAssembler, QString::fromUtf8(second->ArgvAssembler));
    EXPECT_EQ(kept->Profile, first);
    EXPECT_EQ(kept->ProfileTitle, QString::fromUtf8(first->Title));
    EXPECT_EQ(kept->OutputName, keptName);
    EXPECT_EQ(kept->Item->Target.ArgvAssembler, QString::fromUtf8(first->ArgvAssembler));
}

TEST(FreeMainLoading, VideosArrivingWhileMergeIsTickedJoinOneMerge)
{
    TFreeMain window(nullptr);
    addVideo(window, QStringLiteral("a.mp4"));
    window.MergeCheckBox->SetChecked(true);
    TVideoData* b = addVideo(window, QStringLiteral("b.mp4"));
    settle();
    ASSERT_EQ(window.ItemList->Count(), 1);
    auto* merge = dynamic_cast<TMergeData*>((*window.ItemList)[0]);
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->MergeList.Count(), 2);
    TVideoData* c = addVideo(window, QStringLiteral("c.mp4"));
    settle();
    EXPECT_EQ(window.ItemList->Count(), 1);
    ASSERT_EQ(merge->MergeList.Count(), 3);
    EXPECT_EQ(merge->MergeList[1], b);
    EXPECT_EQ(merge->MergeList[2], c);
    std::vector<int> kinds;
    for (const TCustomBarList* row : window.JobList->Rows)
        kinds.push_back(row->Kind);
    EXPECT_EQ(kinds, (std::vector<int> { rkMergeGroup, rkMergeMember, rkMergeMember, rkMergeMember }));
}

// Files probed ahead come back to back: each is listed, and its message posted, before the message of the
// one before it is handled. Every one of them still joins the one merge, in the order they came.
TEST(FreeMainLoading, VideosListedBackToBackWhileMergeIsTickedAllJoinOneMergeInOrder)
{
    struct Case {
        int shownBefore; // videos already in the list, each with its row
        int backToBack;
    };
    const Case cases[] = { { 0, 2 }, { 0, 3 }, { 0, 10 }, { 1, 2 }, { 2, 5 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shownBefore << " shown, then " << c.backToBack << " back to back");
        TFreeMain window(nullptr);
        QStringList order;
        for (int i = 0; i < c.shownBefore; ++i)
            order << addVideo(window, QStringLiteral("shown%1.mp4").arg(i))->VideoFile->m_FilePath;
        window.MergeCheckBox->SetChecked(true);
        for (int i = 0; i < c.backToBack; ++i) {
            std::unique_ptr<MediaFileInfo> info = std::move(videoItem(QStringLiteral("%1.mp4").arg(i))->VideoFile);
            order << info->m_FilePath;
            window.ItemList->OnMediaInfo(std::move(info));
        }
        settle();
        EXPECT_EQ(memberRowPaths(window), order);
        ASSERT_EQ(window.ItemList->Count(), 1);
        const auto* merge = dynamic_cast<const TMergeData*>((*window.ItemList)[0]);
        ASSERT_NE(merge, nullptr);
        QStringList members;
        for (const TDataBase* member : merge->MergeList)
            members << static_cast<const TVideoData*>(member)->VideoFile->m_FilePath;
        EXPECT_EQ(members, order);
        EXPECT_EQ(window.JobList->Rows.size(), size_t(order.size() + 1));
        EXPECT_EQ(window.JobList->Rows.front()->Kind, rkMergeGroup);
    }
}

// Files that join a merge in a later add come back to back, as the probe hands them over, and the list asks for
// no profile then: each of them still takes the chosen profile, not only the last, so that none is left with a
// target no conversion could be built from.
TEST(FreeMainLoading, VideosJoiningAMergeBackToBackInALaterAddEachTakeTheChosenProfile)
{
    const QStringList clips = twoClips();
    ProgramWindowsFixture program;
    TFreeMain& window = program.window;
    window.MergeCheckBox->SetChecked(true);
    {
        ChooserAnswerer answer(program.chooser, "C_VIDEO");
        dropFiles(window, clips);
        ASSERT_TRUE(TestSupport::waitFor([&] { return answer.Shown == 1 && !program.chooser.isVisible(); }))
            << "the chooser was shown " << answer.Shown << " times, rows " << window.JobList->Rows.size();
    }
    settle();
    const TProfile* chosen = program.chooser.CurrentProfile;
    ASSERT_NE(chosen, nullptr);
    for (int i = 0; i < 3; ++i)
        window.ItemList->OnMediaInfo(std::move(videoItem(QStringLiteral("later%1.mp4").arg(i))->VideoFile));
    settle();

    ASSERT_EQ(memberRowPaths(window).size(), 5);
    for (const TCustomBarList* row : window.JobList->Rows) {
        if (row->Kind != rkMergeMember)
            continue;
        SCOPED_TRACE(row->MediaInfo->m_FilePath.toStdString());
        EXPECT_EQ(row->Profile, chosen);
        EXPECT_EQ(row->Item->Target.ArgvAssembler, QString::fromUtf8(chosen->ArgvAssembler));
        EXPECT_EQ(row->Item->Target.VideoCodec, QString::fromUtf8(chosen->VideoCodec.DefaultValue));
    }
}

// Real files dropped while Merge is ticked: the probe reads ahead, so their items come close together, and
// every file still joins the merge in drop order.
TEST(FreeMainLoading, ManyFilesDroppedWhileMergeIsTickedJoinOneMergeInDropOrder)
{
    constexpr int Files = 12;
    const QStringList clips = twoClips();
    ASSERT_FALSE(clips.contains(QString()));
    QTemporaryDir folder;
    QStringList dropped;
    // Named so that their names sort the other way round.
    for (int i = 0; i < Files; ++i) {
        const QString clip = clips[i % 2];
        dropped << folder.filePath(
            QStringLiteral("%1-%2").arg(Files - i, 2, 10, QLatin1Char('0')).arg(QFileInfo(clip).fileName()));
        ASSERT_TRUE(QFile::copy(clip, dropped.back()));
    }
    TFreeMain window(nullptr);
    window.MergeCheckBox->SetChecked(true);
    bool loaded = false;
    QObject::connect(&window, &TFreeMain::LoadingClosed, [&loaded] { loaded = true; });
    dropFiles(window, dropped);
    ASSERT_TRUE(TestSupport::waitFor([&] { return loaded; })) << "loading went on";
    // The merge's rows come with its last message, right behind the end of loading.
    settle();
    EXPECT_EQ(memberRowPaths(window), dropped);
    EXPECT_EQ(window.ItemList->Count(), 1);
}

// A drop adds videos to a list of any source. A merge's rows take the place of every row, so with Merge
// ticked the videos merge only in a list of video files: a photo folder, a disc or an online video keeps its
// rows, and each video arrives on a row of its own.
TEST(FreeMainLoading, VideosArrivingWhileMergeIsTickedLeaveAnotherSourceItsRows)
{
    QTemporaryDir photos;
    ASSERT_TRUE(writePhotoFolder(photos.path()));
    struct Case {
        const char* source;
        std::function<void(TFreeMain&)> add;
    };
    const Case cases[] = {
        { "photo folder", [&](TFreeMain& window) { window.ItemList->AddImageFolder(photos.path()); } },
        { "disc", [](TFreeMain& window) { MainWindowRows::addDvd(window); } },
        { "online video",
            [](TFreeMain& window) {
                auto online = std::make_shared<TYoutubeData>();
                online->Record = std::make_shared<TOnlineVideoInfo>();
                online->OnlineVideo = online->Record.get();
                window.ItemList->AddOnlineVideo(online);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TFreeMain window(nullptr);
        c.add(window);
        settle();
        ASSERT_EQ(window.ItemList->Count(), 1);
        const TDataBase* source = (*window.ItemList)[0];
        std::vector<int> kinds;
        for (const TCustomBarList* row : window.JobList->Rows)
            kinds.push_back(row->Kind);
        ASSERT_FALSE(kinds.empty());
        window.MergeCheckBox->SetChecked(true);
        for (const char* name : { "a.mp4", "b.mp4" })
            window.ItemList->OnMediaInfo(std::move(videoItem(QString::fromLatin1(name))->VideoFile));
        settle();
        ASSERT_EQ(window.ItemList->Count(), 3);
        EXPECT_EQ((*window.ItemList)[0], source);
        kinds.insert(kinds.end(), { rkVideo, rkVideo });
        std::vector<int> shown;
        for (const TCustomBarList* row : window.JobList->Rows)
            shown.push_back(row->Kind);
        EXPECT_EQ(shown, kinds);
        EXPECT_EQ(window.JobList->Rows.front()->Item.get(), source);
    }
}

TEST(FreeMainLoading, ADiscScrollsItsMainTitleIntoTheMiddle)
{
    const TestDisc::HolidayDisc& disc = TestDisc::holidayDisc();
    ASSERT_TRUE(disc.isValid());
    TFreeMain window(nullptr);
    // Rows above the disc push its titles below the visible part.
    for (int i = 0; i < 6; ++i)
        addVideo(window, QStringLiteral("before%1.mp4").arg(i));
    window.ListHost->ProgressMyScrollBar->SetPosition(0);
    ASSERT_TRUE(window.ItemList->AddDVDFolder(disc.folder));
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.Sources->CurrentSource == window.ButtonDvd; }))
        << "items " << window.ItemList->Count();
    const auto* dvd = dynamic_cast<const TDvdData*>((*window.ItemList)[6]);
    ASSERT_NE(dvd, nullptr);
    const TCustomBarList* mainTitle = nullptr;
    for (const TCustomBarList* row : window.JobList->Rows) {
        if (row->Kind == rkDvdTitle && row->MediaInfo == &dvd->DiscInfo->m_Titles[size_t(dvd->DiscInfo->m_MainTitle)])
            mainTitle = row;
    }
    ASSERT_NE(mainTitle, nullptr);
    const int content = window.JobList->GetContentHeight();
    const int panel = window.ListHost->BarPanel->height();
    ASSERT_GT(content, panel);
    const int barHeight = window.ListHost->ProgressMyScrollBar->height();
    const int top = mainTitle->y() + window.JobList->ScrollOffset;
    const int target = barHeight + top < content ? top - panel / 2 : content - panel;
    EXPECT_EQ(
        window.ListHost->ProgressMyScrollBar->GetPosition(), std::clamp(target * 100 / (content - barHeight), 0, 100));
}

TEST(FreeMainLoading, AFailedDiscEmptiesTheListAndSaysSo)
{
    TFreeMain window(nullptr);
    addVideo(window, QStringLiteral("a.mp4"));
    DialogTest::ModalAnswerer answer;
    window.Sources->OnMediaLoaded(0);
    EXPECT_EQ(answer.seen(), QStringList { QStringLiteral("This is a damaged DVD video.") });
    EXPECT_TRUE(window.JobList->Rows.empty());
    EXPECT_EQ(window.ItemList->Count(), 0);
}

// Files that are no videos the program can read are named in one message once loading ends, before the empty
// list asks for its profile; the others become rows. A later load of such files alone names them and adds
// nothing.
TEST(FreeMainLoading, UnreadableFilesAreNamedInOneMessageAndTheOthersLoad)
{
    const QStringList clips = twoClips();
    QTemporaryDir folder;
    const QStringList unreadable = TestMedia::unreadableVideos(folder.path());
    ASSERT_EQ(unreadable.size(), 3);
    ProgramWindowsFixture program;
    TFreeMain& window = program.window;
    ChooserAnswerer answer(program.chooser, "C_VIDEO");
    DialogTest::ModalAnswerer notes;
    QList<int> promptsBeforeNote;
    QSize noteSize;
    notes.onWindow = [&](TVariableForm& box) {
        promptsBeforeNote.append(answer.Shown);
        noteSize = box.size();
    };
    const QString expected
        = QStringLiteral("These files are not videos the program can read and were not added:\nnoise.mp4\nnotes.mp4\n"
                         "cut.mp4");

    dropFiles(window, { clips[0], unreadable[0], unreadable[1], clips[1], unreadable[2] });
    ASSERT_TRUE(TestSupport::waitFor([&] { return answer.Shown == 1 && !program.chooser.isVisible(); }))
        << "the chooser was shown " << answer.Shown << " times, rows " << window.JobList->Rows.size();
    EXPECT_EQ(rowPaths(window), clips);
    EXPECT_EQ(notes.seen(), QStringList { expected });
    EXPECT_EQ(promptsBeforeNote, QList<int> { 0 });
    // The names stand one under the other, and the box grew to hold them above its OK.
    EXPECT_GT(noteSize.height(), 135);

    dropFiles(window, unreadable);
    ASSERT_TRUE(TestSupport::waitFor([&] { return notes.seen().size() == 2; })) << "notes " << notes.seen();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !program.loading.isVisible(); })) << "the loading window stayed";
    settle();
    EXPECT_EQ(notes.seen().back(), expected);
    EXPECT_EQ(rowPaths(window), clips);
    EXPECT_EQ(answer.Shown, 1);
}
