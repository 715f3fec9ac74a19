// Row actions that open a window (tags, main-title note) and the removal of the drive a disc was read from.
#include "ui/main/FreeMain.h"

#include "DialogTestSupport.h"
#include "MainWindowTestSupport.h"
#include "controls/MyChangeButton.h"
#include "controls/MyEdit.h"
#include "itemlist/DataManager.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/TitleData.h"
#include "platform/DeviceWatcher.h"
#include "support/TestSupport.h"
#include "ui/dialogs/DvdItemNote.h"
#include "ui/dialogs/InfoUnit.h"
#include "ui/dialogs/SetTagUnit.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/joblist/JobListMessages.h"
#include "ui/main/PictureBox.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace MainWindowTest;
using namespace TVideoConverter;

namespace {

// A disc read from `path` with three titles; the second is the main title and the only candidate.
std::shared_ptr<TDvdData> discItem(const QString& path)
{
    // Built by hand, so no drive is needed. The disc information belongs to the item and the title
    // entries point into it.
    auto dvd = std::make_shared<TDvdData>();
    dvd->DiscInfo = std::make_unique<CompactDiscInfo>();
    CompactDiscInfo& disc = *dvd->DiscInfo;
    disc.m_DiscPath = path;
    disc.m_VolumeName = QStringLiteral("HOLIDAY");
    disc.m_TitleCount = 3;
    // Counts from 0, unlike m_TitleNo, which counts from 1: the main title is the one with number
    // 2.
    disc.m_MainTitle = 1;
    // All three entries are allocated before the loop, because each title item keeps the address
    // of its entry and the array must not move afterwards.
    disc.m_Titles = std::make_unique<MediaFileInfo[]>(3);
    for (int i = 0; i < 3; ++i) {
        MediaFileInfo& title = disc.m_Titles[size_t(i)];
        title.m_TitleNo = i + 1;
        title.m_Duration = 60;
        title.m_IsMainCandidate = i == 1;
        title.m_Checked = i == 1;
        dvd->TitleList.push_back(std::make_unique<TTitleData>(&title, dvd.get()));
    }
    return dvd;
}

// Adds the disc and then reports it as loaded by its id, which is what makes the rows appear. The
// returned pointer is borrowed: the local share ends here, so it is good only while the item list
// keeps the disc.
TDvdData* addDisc(TFreeMain& window, const QString& path)
{
    const std::shared_ptr<TDvdData> dvd = discItem(path);
    window.ItemList->Add(dvd);
    window.Sources->OnMediaLoaded(dvd->Id());
    settle();
    return dvd.get();
}

// Finds a title's row by its number on the disc, counted from 1, because the list also has rows of
// other kinds and positions would shift. Null when there is none.
TCustomBarList* titleRow(const TFreeMain& window, int number)
{
    for (TCustomBarList* row : window.JobList->Rows) {
        if (row->Kind == rkDvdTitle && row->MediaInfo && row->MediaInfo->m_TitleNo == number)
            return row;
    }
    return nullptr;
}

// Answers the next modal window of class T once it shows.
template <typename T> void answerNext(const std::function<void(T&)>& answer)
{
    // Must be called before the action that opens the window: a modal window keeps that call from
    // returning, so only a timer running in the window's own event loop can reach it. Whatever
    // `answer` refers to has to live until then.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget()); window && window->isVisible()) {
            // Stopped before answering, because the answer may run events itself and the timer
            // would otherwise answer the same window again.
            timer->stop();
            timer->deleteLater();
            answer(*window);
        }
    });
    timer->start();
}

} // namespace

TEST(FreeMainRowWindows, TickingATitleAsksOnlyForANonCandidateAndUntickingNeverAsks)
{
    TFreeMain window(nullptr);
    addDisc(window, QStringLiteral("/media/me/HOLIDAY"));
    TCustomBarList* first = titleRow(window, 1);
    TCustomBarList* main = titleRow(window, 2);
    ASSERT_TRUE(first && main);

    QString sentence;
    // First round: the note is declined, so the title has to stay unticked.
    answerNext<TDvdItemNoteForm>([&](TDvdItemNoteForm& note) {
        sentence = note.Label2->text();
        DialogTest::click(note.CancelButton);
    });
    // The check handler takes no row and works on the current one, so that is set first.
    window.CurrentRow = first;
    window.Rows->OnTitleCheck();
    EXPECT_EQ(sentence, MainTitleSentence(1));
    EXPECT_FALSE(first->Checked);

    // Second round: accepting the note ticks the row and also the title's entry in the disc
    // information, and the two have to agree.
    answerNext<TDvdItemNoteForm>([](TDvdItemNoteForm& note) { DialogTest::click(note.OkButton); });
    window.Rows->OnTitleCheck();
    EXPECT_TRUE(first->Checked);
    EXPECT_TRUE(first->MediaInfo->m_Checked);

    // Unticking and ticking a candidate happen at once.
    window.CurrentRow = main;
    // No answer is waiting now. If a note came up for this title, it would hold the test in its
    // modal loop.
    window.Rows->OnTitleCheck();
    EXPECT_FALSE(main->Checked);
    window.Rows->OnTitleCheck();
    EXPECT_TRUE(main->Checked);
}

TEST(FreeMainRowWindows, RowsOfferEditingTagsAndInformation)
{
    TFreeMain window(nullptr);
    addVideo(window, QStringLiteral("clip.mp4"));
    addDisc(window, QStringLiteral("/media/me/HOLIDAY"));
    for (const TCustomBarList* row : window.JobList->Rows)
        EXPECT_TRUE(row->VideoEditAvailable);
    TCustomBarList* video = window.JobList->Rows[0];
    ASSERT_EQ(video->Kind, rkVideo);
    // Works out the button areas anew; an empty rectangle means that the row does not offer that
    // button.
    video->Relayout();
    EXPECT_FALSE(video->Rects->Edit.isEmpty());
    EXPECT_FALSE(video->Rects->Tags.isEmpty());
    EXPECT_FALSE(video->Rects->Info.isEmpty());

    // The row's messages reach their windows.
    bool infoShown = false;
    // Queued before the message is posted, since the information window opens while settle handles
    // that message and blocks until it is closed.
    answerNext<TInfoForm>([&](TInfoForm& form) {
        infoShown = true;
        form.close();
    });
    postWindowMessage(&window, JobListMessage::MediaInformation, video->RowId);
    settle();
    EXPECT_TRUE(infoShown);
    bool tagsShown = false;
    answerNext<TSetTagForm>([&](TSetTagForm& form) {
        tagsShown = true;
        DialogTest::click(form.MyButtonCancel);
    });
    postWindowMessage(&window, JobListMessage::TagWindow, video->RowId);
    settle();
    EXPECT_TRUE(tagsShown);
}

TEST(FreeMainRowWindows, APhotoFolderRowOpensTheSlideshowEditorAndShowsTheCoverItLeaves)
{
    QTemporaryDir folder;
    // The two sides differ so that the size of the cover later tells which picture it came from.
    for (const auto& [name, side] : { std::pair { "big.png", 96 }, std::pair { "small.png", 32 } }) {
        QImage picture(side, side, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(folder.filePath(QString::fromLatin1(name))));
    }
    TFreeMain window(nullptr);
    addVideo(window, QStringLiteral("clip.mp4"));
    ASSERT_TRUE(window.ItemList->AddImageFolder(folder.path()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.JobList->Rows.size() == 2; }))
        << "rows " << window.JobList->Rows.size();
    TCustomBarList* photos = window.JobList->Rows[1];
    ASSERT_EQ(photos->Kind, rkImageFolder);
    auto* item = dynamic_cast<TImageData*>(photos->Item.get());
    ASSERT_TRUE(item);
    // Cleared so that a cover found after the editor closes can only have been written since.
    item->Thumbnail = QImage();
    photos->Relayout();
    ASSERT_FALSE(photos->Rects->Edit.isEmpty());

    int editorsShown = 0;
    answerNext<TPictureInfoForm>([&](TPictureInfoForm& editor) {
        ++editorsShown;
        editor.ChangeButtonCloseClick();
    });
    const QPoint edit = photos->Rects->Edit.center();
    // The whole mouse sequence is played at the centre of the edit button, so the row's own hit
    // testing is covered and not just the handler behind it.
    photos->RowMouseEnter();
    photos->RowMouseMove(edit);
    photos->RowMouseDown(Qt::LeftButton, {}, edit);
    photos->RowMouseUp(edit);
    ASSERT_TRUE(TestSupport::waitFor([&] { return editorsShown == 1; })) << "editors shown " << editorsShown;
    settle();
    // The click on the button also made the row current, which is why the preview below shows its
    // cover.
    EXPECT_EQ(window.CurrentRow, photos);
    // The editor wrote the smallest picture back as the cover; the row and the preview show it.
    ASSERT_FALSE(item->Thumbnail.isNull());
    EXPECT_EQ(item->Thumbnail.size(), QSize(32, 32));
    // The row points to the item's picture and holds no copy, so a new cover reaches the row
    // without being handed over.
    EXPECT_EQ(photos->Thumbnail, &item->Thumbnail);
    EXPECT_EQ(window.Preview->ImageBigScreenshot->Picture(), item->Thumbnail);
}

TEST(FreeMainRowWindows, ADiscsTagsGoToEveryRowWhateverTheScope)
{
    TFreeMain window(nullptr);
    TDvdData* dvd = addDisc(window, QStringLiteral("/media/me/HOLIDAY"));
    answerNext<TSetTagForm>([](TSetTagForm& form) {
        form.NameEdit->SetEditText(QStringLiteral("Summer"));
        form.ArtistEdit->SetEditText(QStringLiteral("Anna"));
        DialogTest::click(form.MyButtonOk);
    });
    // Opened from the first row, yet the tags must arrive in the target of every row and in the
    // disc's own, without the test touching the scope setting.
    window.Rows->OnTargetOptions(window.JobList->Rows[0]);
    for (const TCustomBarList* row : window.JobList->Rows) {
        EXPECT_EQ(row->Item->Target.TagName, QStringLiteral("Summer"));
        EXPECT_EQ(row->Item->Target.TagArtist, QStringLiteral("Anna"));
    }
    EXPECT_EQ(dvd->Target.TagName, QStringLiteral("Summer"));
}

TEST(FreeMainRowWindows, ATagWindowClosedWithCancelLeavesOnlyTheDefaultTags)
{
    TFreeMain window(nullptr);
    addVideo(window, QStringLiteral("my.holiday.mp4"));
    TCustomBarList* row = window.JobList->Rows[0];
    // Sets a known output name, because the default title is derived from it: "my.holiday.mp4"
    // gives "my.holiday", with the inner dot kept.
    row->OutputName = QStringLiteral("my.holiday.mp4");
    QString shownName;
    answerNext<TSetTagForm>([&](TSetTagForm& form) {
        shownName = form.NameEdit->MyText();
        DialogTest::click(form.MyButtonCancel);
    });
    window.Rows->OnTargetOptions(row);
    EXPECT_EQ(shownName, QStringLiteral("my.holiday"));
    // The defaults are written into the target for the window to show, and Cancel does not take
    // them back; it only drops what was typed.
    EXPECT_EQ(row->Item->Target.TagName, QStringLiteral("my.holiday"));
    EXPECT_FALSE(row->Item->Target.TagArtist.isEmpty());
}

TEST(FreeMainRowWindows, DefaultTitleCutsBeforeTheFirstOccurrenceOfTheExtension)
{
    struct Case {
        const char* name;
        const char* title;
    };
    // A folder in front is dropped as well, so "/out/clip.mkv" gives "clip". In "a.mov.b.mov" the
    // extension ".mov" is first found after "a", and everything from there on is cut.
    const Case cases[] = { { "Movie.mp4", "Movie" }, { "my.movie.avi", "my.movie" }, { "a.mov.b.mov", "a" },
        { "Movie", "Movie" }, { "/out/clip.mkv", "clip" }, { "", "" } };
    for (const Case& c : cases)
        EXPECT_EQ(RowWindows::DefaultTitle(QString::fromLatin1(c.name)), QString::fromLatin1(c.title)) << c.name;
}

TEST(FreeMainRowWindows, RemovingTheDiscsVolumeEmptiesBothListsAndOtherVolumesChangeNothing)
{
    TFreeMain window(nullptr);
    addDisc(window, QStringLiteral("/media/me/HOLIDAY"));
    const size_t rows = window.JobList->Rows.size();
    // Neither a sibling volume nor the parent folder of the disc counts as its volume: a shared
    // beginning of the path is not enough.
    window.Sources->OnVolumeRemoved(QStringLiteral("/media/me/OTHER"));
    window.Sources->OnVolumeRemoved(QStringLiteral("/media/me"));
    EXPECT_EQ(window.JobList->Rows.size(), rows);
    EXPECT_EQ(window.ItemList->Count(), 1);
    // The closing slash makes no difference; the path still names the disc's volume, so rows and
    // items both go.
    window.Sources->OnVolumeRemoved(QStringLiteral("/media/me/HOLIDAY/"));
    EXPECT_TRUE(window.JobList->Rows.empty());
    EXPECT_EQ(window.ItemList->Count(), 0);

    // The system's report of the removed volume reaches the same handler.
    addDisc(window, QStringLiteral("/media/me/HOLIDAY"));
    // Takes the route of a real report instead of calling the handler directly; the change takes
    // effect when settle handles the events.
    DeviceWatcher::postChanges({ QStringLiteral("/media/me/HOLIDAY/") }, {});
    settle();
    EXPECT_EQ(window.ItemList->Count(), 0);

    // A DVD folder on the volume has a longer path and stays.
    addDisc(window, QStringLiteral("/media/me/HOLIDAY/Backup"));
    window.Sources->OnVolumeRemoved(QStringLiteral("/media/me/HOLIDAY"));
    EXPECT_EQ(window.ItemList->Count(), 1);
}
