/*
 * Tests how the source buttons, the Merge box and Clear change the main window's list. ItemList
 * holds the items and JobList the rows that show them, so most tests check that both changed
 * together or both stayed. Choosing another kind of source goes through EmptyForNewSource, which
 * may open a modal warning; WarningAnswerer clicks it from a timer, since the calling code waits
 * meanwhile. DialogAnswers stands in for the file and folder pickers. Both helpers must be built
 * before the handler is called and live until it returns.
 */
#include "DialogTestSupport.h"
#include "MainWindowRows.h"
#include "MainWindowTestSupport.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "foundation/GlobalOption.h"
#include "foundation/widgets/FileDialogs.h"
#include "items/ImageData.h"
#include "ui/main/PictureBox.h"
#include "ui/main/WarningUnit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace DialogTest;
using namespace MainWindowRows;

namespace {

// Answers each warning window as it comes up, counting them.
class WarningAnswerer {
public:
    // The warning button to click. Continue alone lets the list be emptied; Cancel and Close both
    // keep it.
    enum Answer { Continue, Cancel, Close };
    explicit WarningAnswerer(Answer answer)
        : m_answer(answer)
    {
        // The timer is a member, so the connection ends with the object and the captured this
        // cannot be used after it.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Null when no modal window is open and also when it is of another type; such ticks
            // are skipped.
            auto* warning = qobject_cast<TWarningForm*>(QApplication::activeModalWidget());
            // A warning may still be the active window on the next tick while it closes; m_last
            // keeps it from being clicked and counted twice.
            if (!warning || warning == m_last || !warning->isVisible())
                return;
            // Noted and counted before the click, because the click may close the window and let
            // the waiting code run on.
            m_last = warning;
            ++shown;
            // The buttons are of different types, so each is cast to QWidget to give the
            // conditional expression one type.
            click(m_answer == Continue   ? static_cast<QWidget*>(warning->ChangeContinue)
                    : m_answer == Cancel ? static_cast<QWidget*>(warning->ButtonCancel)
                                         : static_cast<QWidget*>(warning->ButtonClose));
        });
        m_timer.start(10);
    }
    int shown = 0;

private:
    Answer m_answer;
    QTimer m_timer;
    // A QPointer turns null when its window is destroyed, so a later warning created at the same
    // address is still taken as a new one.
    QPointer<QWidget> m_last;
};

// Answers the file dialog and the folder picker for the life of the object, recording the folder asked.
class DialogAnswers {
public:
    // An empty file list or folder stands for a dialog the user cancelled. The lambdas keep their
    // own copies of both values, but the files chooser also writes to this object.
    DialogAnswers(QStringList files, QString folder)
    {
        FileDialogs::setFilesChooser([this, files](QWidget*, const QString& start, const QString& filter) {
            askedFolders.append(start);
            askedFilter = filter;
            return files;
        });
        FileDialogs::setFolderChooser([folder](QWidget*) { return folder; });
    }
    // Removes both choosers, as one of them refers to this object. Two objects must not overlap:
    // the first to go would take away the choosers of the other as well.
    ~DialogAnswers()
    {
        FileDialogs::setFilesChooser({});
        FileDialogs::setFolderChooser({});
    }
    // The installed chooser holds the address of this object, and a copy's destructor would remove
    // the choosers while the original still needs them.
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    // One entry for each time the file dialog was asked for, in order; askedFilter keeps only the
    // latest filter.
    QStringList askedFolders;
    QString askedFilter;
};

} // namespace

TEST(FreeMainSources, TheWarningIsAskedOnlyForAnotherKindOfSourceOrAnyDvd)
{
    enum ListKind { Empty, Videos, Photos, Dvd };
    struct Case {
        const char* name;
        ListKind list;
        TMyButton* TFreeMain::*button;
        bool asked;
    };
    // Adding to a list of the same kind asks nothing, except for a DVD, where even a second DVD
    // asks first. An empty list takes any kind without asking.
    const Case cases[] = {
        { "empty list, video", Empty, &TFreeMain::ButtonVideo, false },
        { "empty list, DVD", Empty, &TFreeMain::ButtonDvd, false },
        { "empty list, photo", Empty, &TFreeMain::ButtonPhoto, false },
        { "videos, more videos", Videos, &TFreeMain::ButtonVideo, false },
        { "videos, photo", Videos, &TFreeMain::ButtonPhoto, true },
        { "videos, DVD", Videos, &TFreeMain::ButtonDvd, true },
        { "photos, photo", Photos, &TFreeMain::ButtonPhoto, false },
        { "photos, video", Photos, &TFreeMain::ButtonVideo, true },
        { "DVD, another DVD", Dvd, &TFreeMain::ButtonDvd, true },
        { "DVD, video", Dvd, &TFreeMain::ButtonVideo, true },
    };
    for (const WarningAnswerer::Answer answer :
        { WarningAnswerer::Continue, WarningAnswerer::Cancel, WarningAnswerer::Close }) {
        for (const Case& c : cases) {
            TFreeMain window(nullptr);
            if (c.list == Videos || c.list == Photos)
                addVideoRow(window, QStringLiteral("/in/a.avi"));
            // The row is still a video; only CurrentSource says photos. The kind of the list is
            // therefore judged by the last source and not by its items.
            if (c.list == Photos)
                window.Sources->CurrentSource = window.ButtonPhoto;
            if (c.list == Dvd)
                addDvd(window);
            const size_t rows = window.JobList->Rows.size();
            WarningAnswerer answerer(answer);
            const bool proceed = window.Sources->EmptyForNewSource(window.*c.button);
            EXPECT_EQ(answerer.shown, c.asked ? 1 : 0) << c.name;
            const bool emptied = c.asked && answer == WarningAnswerer::Continue;
            // The caller may go on when nothing was asked or the answer was Continue. For photos
            // added to videos, Continue gives true and no rows, while Cancel gives false and keeps
            // them.
            EXPECT_EQ(proceed, !c.asked || emptied) << c.name << " answer " << answer;
            EXPECT_EQ(window.JobList->Rows.size(), emptied ? 0u : rows) << c.name << " answer " << answer;
            // Each filled list was given a single item, and a DVD counts as one whatever number of
            // titles it shows.
            EXPECT_EQ(window.ItemList->Count(), emptied ? 0 : (c.list == Empty ? 0 : 1)) << c.name;
            // The list becomes of a new kind only when items arrive.
            if (emptied) {
                EXPECT_NE(window.Sources->CurrentSource, nullptr) << c.name;
            }
        }
    }
}

TEST(FreeMainSources, ContinueThenCancelInTheFileDialogLeavesAnEmptyList)
{
    TFreeMain window(nullptr);
    addDvd(window);
    // Needed besides the warning's answer, because after Continue the same click goes on to the
    // file dialog.
    DialogAnswers answers({}, QString());
    WarningAnswerer answerer(WarningAnswerer::Continue);
    window.Sources->ButtonVideoClick();
    EXPECT_EQ(answerer.shown, 1);
    EXPECT_TRUE(window.JobList->Rows.empty());
    EXPECT_EQ(window.ItemList->Count(), 0);
    EXPECT_TRUE(window.MergeCheckBox->CEnabled());
    EXPECT_TRUE(window.Sources->ListWasEmpty);
    // The filter is recorded only when the dialog is asked for, so this also shows that the click
    // got as far as the dialog.
    EXPECT_EQ(answers.askedFilter, MainSources::VideoFileFilter());
}

TEST(FreeMainSources, TheFileDialogOpensWhereTheLastFilesWereChosenAlsoInALaterRun)
{
    QTemporaryDir dir;
    // The file is never created; only the folder part of its path matters for this test.
    const QString chosen = dir.filePath(QStringLiteral("clips/a.avi"));
    {
        const QString first = TGlobalOption::Instance()->GetUserVideoPath();
        TFreeMain window(nullptr);
        DialogAnswers answers({ chosen }, QString());
        window.Sources->ButtonVideoClick();
        // The button in the centre of the list shares the remembered folder with the one above:
        // its dialog must start in clips/, where the first click chose a file.
        window.Sources->CenterVideoButtonClick();
        ASSERT_EQ(answers.askedFolders.size(), 2);
        EXPECT_EQ(answers.askedFolders[0], first);
        EXPECT_EQ(answers.askedFolders[1], dir.filePath(QStringLiteral("clips/")));
    }
    TFreeMain later(nullptr);
    DialogAnswers answers({}, QString());
    // A separate options object stands for a later run: it can know the folder only if it was
    // stored, not just kept in the running instance.
    TGlobalOption reloaded;
    EXPECT_EQ(reloaded.UserVideoPath, dir.filePath(QStringLiteral("clips/")));
    later.Sources->ButtonVideoClick();
    EXPECT_EQ(answers.askedFolders, QStringList { dir.filePath(QStringLiteral("clips/")) });
}

TEST(FreeMainSources, APhotoFolderIsHandedOverWithoutItsTrailingSlash)
{
    QTemporaryDir dir;
    TFreeMain window(nullptr);
    {
        // Two slashes at the end, so removing just one would not be enough. The inner block ends
        // the object before the next one installs its choosers.
        DialogAnswers answers({}, dir.path() + QStringLiteral("//"));
        window.Sources->ButtonPhotoClick();
    }
    ASSERT_EQ(window.ItemList->Count(), 1);
    const auto* photos = dynamic_cast<const TVideoConverter::TImageData*>((*window.ItemList)[0]);
    ASSERT_NE(photos, nullptr);
    ASSERT_EQ(photos->RootFolder.Folders.size(), 1u);
    EXPECT_EQ(photos->RootFolder.Folders.front()->Path, dir.path());

    // A cancelled folder picker must add no second item.
    DialogAnswers cancelled({}, QString());
    window.Sources->ButtonPhotoClick();
    EXPECT_EQ(window.ItemList->Count(), 1);
}

TEST(FreeMainSources, MergeJoinsAllVideosInListOrderButNeedsTwo)
{
    TFreeMain window(nullptr);
    TCustomBarList* only = addVideoRow(window, QStringLiteral("/in/one.avi"));
    window.MergeCheckBox->SetChecked(true);
    // The handler is called by hand. A single video is not enough to merge, so the same item stays
    // in the list and the box stays ticked.
    window.Sources->MergeCheckBoxChecked(true);
    EXPECT_EQ(window.ItemList->Count(), 1);
    EXPECT_EQ((*window.ItemList)[0], only->Item.get());
    EXPECT_TRUE(window.MergeCheckBox->Checked());

    addVideoRow(window, QStringLiteral("/in/two.avi"));
    addVideoRow(window, QStringLiteral("/in/three.avi"));
    // Remembers the items' addresses in list order before the merge. They are only compared later,
    // which shows that the merge took over the same objects and did not copy them.
    std::vector<TVideoConverter::TDataBase*> videos;
    for (const TCustomBarList* row : window.JobList->Rows)
        videos.push_back(row->Item.get());
    window.Sources->MergeCheckBoxChecked(true);
    ASSERT_EQ(window.ItemList->Count(), 1);
    const auto* merge = dynamic_cast<const TVideoConverter::TMergeData*>((*window.ItemList)[0]);
    ASSERT_NE(merge, nullptr);
    ASSERT_EQ(merge->MergeList.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(merge->MergeList[i], videos[size_t(i)]);
    // Equal cache keys mean that both pictures share the same data, so the preview shows the logo
    // again; no pixels need comparing.
    EXPECT_EQ(window.Preview->ImageBigScreenshot->Picture().cacheKey(), window.Preview->LogoPicture.cacheKey());
}

// A photo folder leaves Merge as it was, and a drop adds videos beside it. A merge takes video files only and
// its rows take the place of every row, so ticking Merge in such a list changes nothing: no empty merge is
// listed, and no row is lost.
TEST(FreeMainSources, TickingMergeInAListWithAPhotoFolderChangesNothing)
{
    QTemporaryDir photos;
    ASSERT_TRUE(MainWindowTest::writePhotoFolder(photos.path()));
    // Covers a list of photo folders alone, a folder before a video, and a folder between two
    // videos. The middle case has one video and the last has two, which would be enough for a
    // merge.
    const QStringList cases[] = { { QStringLiteral("photos"), QStringLiteral("photos") },
        { QStringLiteral("photos"), QStringLiteral("/in/one.avi") },
        { QStringLiteral("/in/one.avi"), QStringLiteral("photos"), QStringLiteral("/in/two.avi") } };
    for (const QStringList& sources : cases) {
        SCOPED_TRACE(sources.join(u' ').toStdString());
        TFreeMain window(nullptr);
        for (const QString& source : sources) {
            if (source == u"photos") {
                ASSERT_TRUE(window.ItemList->AddImageFolder(photos.path()));
                // The row for a photo folder may come later than its item, so the test waits until
                // both lists have the same length before adding the next source.
                ASSERT_TRUE(TestSupport::waitFor(
                    [&] { return window.JobList->Rows.size() == size_t(window.ItemList->Count()); }));
            } else {
                addVideoRow(window, source);
            }
        }
        // Pointers in list order: the check after the tick finds a replaced item as well as a lost
        // or moved one.
        const std::vector<TVideoConverter::TDataBase*> items(window.ItemList->begin(), window.ItemList->end());
        window.MergeCheckBox->SetChecked(true);
        window.Sources->MergeCheckBoxChecked(true);
        // Gives changes that are still pending time to happen, so that a row removed late would
        // also be noticed.
        MainWindowTest::settle();
        EXPECT_EQ(std::vector<TVideoConverter::TDataBase*>(window.ItemList->begin(), window.ItemList->end()), items);
        ASSERT_EQ(window.JobList->Rows.size(), items.size());
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(window.JobList->Rows[i]->Item.get(), items[i]);
    }
}

TEST(FreeMainSources, UntickingMergeWithoutAGroupDoesNothing)
{
    TFreeMain window(nullptr);
    addVideoRow(window, QStringLiteral("/in/one.avi"));
    addVideoRow(window, QStringLiteral("/in/two.avi"));
    // There is no group to take apart, so both videos must stay as they are.
    window.Sources->MergeCheckBoxChecked(false);
    EXPECT_EQ(window.JobList->Rows.size(), 2u);
    EXPECT_EQ(window.ItemList->Count(), 2);
}

TEST(FreeMainSources, ClearAsksNothingAndLeavesTheMergeBoxAsItWas)
{
    // Clear must keep the box's tick in both rounds and must neither enable nor disable it.
    for (const bool enabled : { true, false }) {
        TFreeMain window(nullptr);
        addMerge(window, { QStringLiteral("/in/a.avi"), QStringLiteral("/in/b.avi") }, QStringLiteral("mp4"));
        window.MergeCheckBox->SetChecked(true);
        window.MergeCheckBox->SetEnalbed(enabled);
        // Points at a row that Clear is about to remove; the check for null below makes sure that
        // no dangling pointer is left.
        window.CurrentRow = window.JobList->Rows.back();
        // If Clear did ask, this answer would keep the list, and both the count and the row checks
        // would fail.
        WarningAnswerer answerer(WarningAnswerer::Cancel);
        window.Sources->ButtonClearClick();
        EXPECT_EQ(answerer.shown, 0);
        EXPECT_TRUE(window.JobList->Rows.empty());
        EXPECT_EQ(window.ItemList->Count(), 0);
        EXPECT_EQ(window.CurrentRow, nullptr);
        // After Clear the source is the video button rather than null, and the matching centre
        // button is back without a ResetView from the test.
        EXPECT_EQ(window.Sources->CurrentSource, window.ButtonVideo);
        EXPECT_TRUE(window.MergeCheckBox->Checked());
        EXPECT_EQ(window.MergeCheckBox->CEnabled(), enabled);
        EXPECT_TRUE(window.ListHost->CenterVideoButton->isVisibleTo(&window));
    }
}
